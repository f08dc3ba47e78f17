#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "db/database.h"

namespace wirasta {

// Column `i` of a row as JSON text, or null where the column is NULL.
inline nlohmann::json text_or_null(const Row& row, std::size_t i) {
  return row.is_null(i) ? nlohmann::json() : nlohmann::json(row.text(i));
}

}  // namespace wirasta
