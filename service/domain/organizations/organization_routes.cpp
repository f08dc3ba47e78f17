#include "domain/organizations/organization_routes.h"

#include "app/app.h"
#include "domain/organizations/organizations.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

void create(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  const std::string name = checked_name(body.text("name"), "Nama usaha");
  const std::string timezone = body.text("timezone");
  if (!is_supported_zone(timezone)) {
    throw ApiError::invalid("Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura.");
  }
  Database& db = ctx.db();
  Transaction tx(db);
  const NewOrganization org = create_organization(db, ctx.app.clock(), ctx.principal().user_id, name, timezone);
  ctx.send_json(201, {{"organization", organization_record(db, org.id)}});
  tx.commit();
}

}  // namespace

void add_organization_routes(Router& router) {
  router.add("POST", "/api/organizations", Access::signed_in(), create);
  router.add("GET", "/api/organizations/current", Access::member(),
             [](RequestContext& ctx) { ctx.send_json(200, organization_record(ctx.db(), ctx.organization_id())); });
}

}  // namespace wirasta
