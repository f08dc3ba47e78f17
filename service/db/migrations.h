#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

struct Migration {
  std::string name;
  std::string sql;
};

// The schema's history, oldest first. A migration, once shipped, never
// changes: a later change of the schema is a new entry at the end.
const std::vector<Migration>& migrations();

// Applies every migration of `list` not yet recorded in `schema_migrations`,
// in order, each in its own transaction. Answers how many were applied.
int migrate(Database& db, const Clock& clock, const std::vector<Migration>& list = migrations());

}  // namespace wirasta
