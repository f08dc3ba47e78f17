/*
 * Builds each answer through the callback and reuses it for the same key until the database write
 * mark changes, which empties the whole map.
 */
#include "http/kept_answers.h"

namespace wirasta {

std::shared_ptr<const std::string> KeptAnswers::get(Database& db, const std::string& key,
                                                     const std::function<std::string()>& build) {
  if (const auto mark = db.write_mark(); mark != mark_) {
    answers_.clear();
    mark_ = mark;
  } else if (auto found = answers_.find(key); found != answers_.end()) {
    return found->second;
  }
  auto answer = std::make_shared<const std::string>(build());
  // At the cap the map is emptied outright rather than trimmed.
  if (answers_.size() >= kMaxEntries) answers_.clear();
  answers_[key] = answer;
  return answer;
}

}  // namespace wirasta
