#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"

namespace wirasta {

// A filtered list read: the filter is built once and used both for the page
// and for the counts and totals, which always cover the whole filter rather
// than the returned page. Values are bound; SQL text comes from code only.
class ListQuery {
 public:
  // `from_where` is written by code, e.g. "FROM jobs WHERE organization_id = ?".
  ListQuery(std::string from_where, std::vector<SqlValue> params);

  // Adds `condition` (code-written, with one `?`) bound to `value`.
  ListQuery& where(std::string_view condition, SqlValue value);
  // Adds `condition` (code-written, one `?` per value) bound to `values`.
  ListQuery& where_all(std::string_view condition, std::vector<SqlValue> values);
  // Adds `column = ?` when `value` is given; a value outside `allowed` is a 400.
  ListQuery& where_one_of(std::string_view column, const std::optional<std::string>& value,
                          std::initializer_list<std::string_view> allowed);

  // The page: `select` columns, `order_by` (code-written), at most `limit` rows.
  std::vector<Row> page(Database& db, std::string_view select, std::string_view order_by, int limit) const;
  // One row of aggregates over the whole filter, e.g. "COUNT(*), COALESCE(SUM(amount), 0)".
  Row totals(Database& db, std::string_view aggregates) const;

  // The `limit` query parameter: absent → `fallback`; clamped to 1..`max`;
  // anything but a whole number is a 400.
  static int clamp_limit(const std::optional<std::string>& raw, int fallback, int max);

 private:
  std::string sql_;
  std::vector<SqlValue> params_;
};

}  // namespace wirasta
