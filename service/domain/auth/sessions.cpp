/*
 * Creates and revokes rows in the session table; open_session hands back the plain token and
 * stores only its digest.
 */
#include "domain/auth/sessions.h"

#include "domain/auth/secrets.h"

namespace wirasta {

std::string open_session(Database& db, const Clock& clock, const std::string& user_id, const SessionOrigin& origin) {
  const Instant now = clock.now();
  const std::string token = new_token();
  // A new session counts as last active now and expires kSessionLifetime (30 days) later.
  db.run(
      "INSERT INTO session (id, user_id, token_hash, user_agent, ip_address, created_at, last_active_at, expires_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {new_id(), user_id, token_digest(token), nullable(origin.user_agent), nullable(origin.ip_address),
       format_instant(now), format_instant(now), format_instant(now + kSessionLifetime)});
  return token;
}

void revoke_session(Database& db, const Clock& clock, const std::string& session_id) {
  // The IS NULL guard keeps the first revocation time; an unknown or already revoked id changes no
  // row.
  db.run("UPDATE session SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL",
         {format_instant(clock.now()), session_id});
}

}  // namespace wirasta
