/*
 * Builds the JSON record of the signed-in caller: account, profile, every membership, active
 * organization, role, permissions, modules and employee record. The route accepts disabled
 * accounts too. The rendered text is obtained through the app's me_answers store, keyed by session
 * id, with a builder that renders me_record.
 */
#include "domain/principal/me_routes.h"

#include <nlohmann/json.hpp>

#include "app/app.h"

namespace wirasta {

namespace {

nlohmann::json me_record(Database& db, const Principal& p) {
  auto user = db.query_one("SELECT id, name, email, display_name, has_avatar FROM user WHERE id = ?", {p.user_id});
  nlohmann::json memberships = nlohmann::json::array();
  // Every membership is listed, disabled ones included, oldest first with ties broken by id.
  for (const Row& m : db.query(
           "SELECT m.organization_id, r.name, o.name, o.timezone FROM members m"
           " JOIN roles r ON r.id = m.role_id JOIN organizations o ON o.id = m.organization_id"
           " WHERE m.user_id = ? ORDER BY m.created_at, m.id",
           {p.user_id})) {
    memberships.push_back({{"organizationId", m.text(0)},
                           {"roleName", m.text(1)},
                           {"organization", {{"name", m.text(2)}, {"timezone", m.text(3)}}}});
  }
  // Stays null when the caller has no employee record in the active organization, so clients can
  // tell that case apart from an empty object.
  nlohmann::json employee = nullptr;
  if (p.employee) {
    employee = {{"id", p.employee->id},
                {"branchId", p.employee->branch_id ? nlohmann::json(*p.employee->branch_id) : nlohmann::json()},
                {"status", p.employee->status},
                {"attendanceRequired", p.employee->attendance_required}};
  }
  nlohmann::json role = nullptr;
  if (p.role) role = {{"slug", p.role->slug}, {"name", p.role->name}};
  return {
      {"user", {{"id", user->text(0)}, {"name", user->text(1)}, {"email", user->text(2)}}},
      {"profile", {{"displayName", user->text(3)}, {"hasAvatar", user->integer(4) != 0}}},
      {"disabled", p.disabled},
      {"platformOwner", p.platform_owner},
      {"activeOrganizationId", p.organization_id ? nlohmann::json(*p.organization_id) : nlohmann::json()},
      {"memberships", memberships},
      {"role", role},
      {"permissions", p.permissions},
      {"modules", p.modules},
      {"employee", employee},
  };
}

}  // namespace

void add_me_routes(Router& router) {
  router.add("GET", "/api/me", Access::signed_in().even_if_disabled(),
             [](RequestContext& ctx) {
               const Principal& p = ctx.principal();
               const auto answer = ctx.app.me_answers().get(ctx.db(), p.session_id,
                                                            [&] { return json_text(me_record(ctx.db(), p)); });
               ctx.release_db();
               ctx.send_json_text(200, *answer);
             });
}

}  // namespace wirasta
