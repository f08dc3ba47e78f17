/*
 * Registers the organization endpoints. Creating an organization checks the name and time zone,
 * then builds it in one transaction. Reading the current organization needs membership. Renaming
 * it needs `organization.manage` and writes an audit entry with the old and new name in the same
 * transaction as the update.
 */
#include "domain/organizations/organization_routes.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/organizations/organizations.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

void create(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  const std::string name = checked_name(body, "name", "Nama usaha", 2, 100);
  const std::string timezone = body.text("timezone");
  if (!is_supported_zone(timezone)) {
    throw ApiError::invalid("Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura.");
  }
  Database& db = ctx.db();
  // The organization and its roles are created and read back inside this transaction. Here the 201
  // is sent before commit.
  Transaction tx(db);
  const NewOrganization org = create_organization(db, ctx.app.clock(), ctx.principal().user_id, name, timezone);
  ctx.send_json(201, {{"organization", organization_record(db, org.id)}});
  tx.commit();
}

void rename_organization(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // Rename accepts only `name` in the body.
  body.refuse_unknown({"name"});
  const std::string name = checked_name(body, "name", "Nama usaha", 2, 100);
  Database& db = ctx.db();
  Transaction tx(db);
  // The old name is read before the update so the audit entry can carry both values.
  const std::string before = db.query_one("SELECT name FROM organizations WHERE id = ?", {ctx.organization_id()})->text(0);
  db.run("UPDATE organizations SET name = ?, updated_at = ? WHERE id = ?",
         {name, format_instant(ctx.app.clock().now()), ctx.organization_id()});
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "organization.update", "organization",
               ctx.organization_id(), std::nullopt, {{"name", before}}, {{"name", name}}, nullptr});
  const nlohmann::json organization = organization_record(db, ctx.organization_id());
  tx.commit();
  ctx.send_json(200, {{"organization", organization}});
}

}  // namespace

void add_organization_routes(Router& router) {
  // This route needs only a signed-in user, not a membership, because the caller may belong to no
  // organization yet.
  router.add("POST", "/api/organizations", Access::signed_in(), create);
  router.add("GET", "/api/organizations/current", Access::member(),
             [](RequestContext& ctx) { ctx.send_json(200, organization_record(ctx.db(), ctx.organization_id())); });
  router.add("PATCH", "/api/organizations/current", Access::member().any_of({"organization.manage"}),
             rename_organization);
}

}  // namespace wirasta
