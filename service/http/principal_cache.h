#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/database.h"
#include "domain/clock.h"
#include "domain/principal/principal.h"

namespace wirasta {

// Principals by session token, kept only while nothing at all has been
// written to the database: any write (a sign-out, a revoked session, a
// disabled account, a changed role, a new membership...) drops every entry,
// so the next request reads it again. An entry also ends when its session
// expires or is due to record its use again. Used under the database lock.
class PrincipalCache {
 public:
  // The principal behind `token`, or null when the token is unknown, revoked or expired.
  std::shared_ptr<const Principal> find(Database& db, const Clock& clock, std::string_view token);

 private:
  struct Entry {
    std::shared_ptr<const Principal> principal;
    Instant loaded_at;
    Instant valid_until;
  };
  static constexpr std::size_t kMaxEntries = 4096;

  Database::WriteMark mark_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace wirasta
