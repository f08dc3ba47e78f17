/*
 * Resolves a bearer token to a principal, keyed by the token's digest, and keeps it until the
 * database write mark changes or the entry's time window ends. A token that resolves but has no
 * parsable session times is returned uncached.
 */
#include "http/principal_cache.h"

#include <algorithm>

#include "domain/auth/secrets.h"

namespace wirasta {

std::shared_ptr<const Principal> PrincipalCache::find(Database& db, const Clock& clock, std::string_view token) {
  if (token.empty()) return nullptr;
  const Instant now = clock.now();
  const std::string key = token_digest(token);
  if (db.write_mark() != mark_) {
    entries_.clear();
  } else if (auto found = entries_.find(key); found != entries_.end()) {
    const Entry& entry = found->second;
    // The window also rejects a clock moved back before the load time.
    if (now >= entry.loaded_at && now < entry.valid_until) return entry.principal;
    entries_.erase(found);
  }

  auto loaded = load_principal(db, clock, token);
  if (!loaded) return nullptr;
  auto principal = std::make_shared<const Principal>(std::move(*loaded));
  auto session = db.query_one("SELECT expires_at, last_active_at FROM session WHERE id = ?", {principal->session_id});
  const auto expires = session ? parse_instant(session->text(0)) : std::nullopt;
  const auto last_active = session ? parse_instant(session->text(1)) : std::nullopt;
  mark_ = db.write_mark();
  // A missing session row or unparsable times leave the principal uncached.
  if (expires && last_active) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    // Example: expiry 18:00 and last activity 12:00 end the entry at 12:00 plus
    // kSessionTouchInterval, if that comes before 18:00.
    entries_[key] = Entry{principal, now, std::min(*expires, *last_active + kSessionTouchInterval)};
  }
  return principal;
}

}  // namespace wirasta
