/*
 * Turns a bearer token into a Principal. It finds an unrevoked, unexpired session by the token's
 * digest and records the session's activity at most once per kSessionTouchInterval. It then picks
 * the active membership and attaches its role and employee record. Permissions and modules are
 * loaded only when the account is not disabled.
 */
#include "domain/principal/principal.h"

#include <algorithm>

#include "domain/access/catalogue.h"
#include "domain/auth/secrets.h"

namespace wirasta {

bool Principal::holds(std::string_view permission) const { return permissions.contains(std::string(permission)); }

bool Principal::has_module(std::string_view module) const {
  return std::find(modules.begin(), modules.end(), module) != modules.end();
}

std::optional<Principal> load_principal(Database& db, const Clock& clock, std::string_view token) {
  // An empty token is refused before any query runs.
  if (token.empty()) return std::nullopt;
  const Instant now = clock.now();
  const std::string now_text = format_instant(now);
  auto session = db.query_one(
      "SELECT s.id, s.last_active_at, u.id, u.disabled, u.platform_owner, u.active_organization_id"
      " FROM session s JOIN user u ON u.id = s.user_id"
      " WHERE s.token_hash = ? AND s.revoked_at IS NULL AND s.expires_at > ?",
      {token_digest(token), now_text});
  if (!session) return std::nullopt;

  Principal p;
  p.session_id = session->text(0);
  p.user_id = session->text(2);
  p.disabled = session->integer(3) != 0;
  p.platform_owner = session->integer(4) != 0;

  const auto last_active = parse_instant(session->text(1));
  // A missing or unparsable time counts as stale. With a one-minute interval, a session last
  // active at 10:00:30 is not written at 10:01:29 but is written at 10:01:30.
  if (!last_active || now - *last_active >= kSessionTouchInterval) {
    db.run("UPDATE session SET last_active_at = ? WHERE id = ?", {now_text, p.session_id});
  }

  // The stored choice wins while it is still a working membership; otherwise
  // the oldest working one is the active one. A membership switched off by
  // its business (a deactivated employee) leaves the account disabled only
  // when no other business still has it.
  auto membership = db.query_one(
      "SELECT m.organization_id, r.id, r.slug, r.name, m.disabled FROM members m JOIN roles r ON r.id = m.role_id"
      " WHERE m.user_id = ? ORDER BY m.disabled, (m.organization_id = ?) DESC, m.created_at, m.id LIMIT 1",
      {p.user_id, nullable(session->optional_text(5))});
  // A user with no membership gets a principal with no organization, role, permissions or modules.
  if (!membership) return p;
  if (membership->integer(4) != 0) p.disabled = true;

  p.organization_id = membership->text(0);
  p.role = PrincipalRole{membership->text(1), membership->text(2), membership->text(3)};
  if (auto e = db.query_one(
          "SELECT id, branch_id, status, attendance_required FROM employees WHERE organization_id = ? AND user_id = ?",
          {*p.organization_id, p.user_id})) {
    p.employee = PrincipalEmployee{e->text(0), e->optional_text(1), e->text(2), e->integer(3)};
  }
  // Returning here leaves a disabled account with empty permissions and modules, while its role
  // and employee stay filled for /api/me.
  if (p.disabled) return p;

  for (const Row& r : db.query("SELECT permission_key FROM role_permissions WHERE role_id = ?", {p.role->id})) {
    p.permissions.insert(r.text(0));
  }
  std::set<std::string> open;
  for (const Row& r : db.query("SELECT module_key FROM role_modules WHERE role_id = ?", {p.role->id})) {
    open.insert(r.text(0));
  }
  // Walking module_keys() orders modules as the catalogue does and drops any stored key the
  // catalogue lacks.
  for (const std::string& key : module_keys()) {
    if (open.contains(key)) p.modules.push_back(key);
  }
  return p;
}

}  // namespace wirasta
