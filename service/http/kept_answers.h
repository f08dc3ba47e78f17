#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "db/database.h"

namespace wirasta {

// Answers already written as JSON text, kept by key while nothing at all has
// been written to the database (the rule of the principal cache): any write
// drops every one, so the next request builds its answer again. Used under
// the database lock.
class KeptAnswers {
 public:
  // The kept answer for `key`, or the one `build` writes now, then kept.
  std::shared_ptr<const std::string> get(Database& db, const std::string& key,
                                         const std::function<std::string()>& build);

 private:
  static constexpr std::size_t kMaxEntries = 4096;

  Database::WriteMark mark_;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> answers_;
};

}  // namespace wirasta
