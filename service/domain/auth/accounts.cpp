/*
 * Inserts and looks up rows in the user table. create_account stores the caller's hash as given,
 * and find_account_id matches the e-mail exactly, so callers normalize the address first.
 */
#include "domain/auth/accounts.h"

#include "domain/auth/secrets.h"

namespace wirasta {

std::string create_account(Database& db, const Clock& clock, const NewAccount& account) {
  const std::string id = new_id();
  const std::string now = format_instant(clock.now());
  // The flags are stored as 0 or 1, and created_at and updated_at share one instant.
  db.run(
      "INSERT INTO user (id, name, email, password_hash, display_name, disabled, platform_owner, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, account.name, account.email, account.password_hash, account.name,
       static_cast<std::int64_t>(account.disabled), static_cast<std::int64_t>(account.platform_owner), now, now});
  return id;
}

std::optional<std::string> find_account_id(Database& db, const std::string& email) {
  auto row = db.query_one("SELECT id FROM user WHERE email = ?", {email});
  if (!row) return std::nullopt;
  return row->text(0);
}

}  // namespace wirasta
