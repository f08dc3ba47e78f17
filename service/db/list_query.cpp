/*
 * Builds list SQL by appending AND conditions to a code-written FROM…WHERE fragment, collecting
 * the bound values in the same order. page and totals both start from that fragment and its
 * parameter list, so the page rows and the aggregate row always apply identical filters. page only
 * adds ORDER BY and a bound LIMIT.
 */
#include "db/list_query.h"

#include <algorithm>
#include <charconv>

#include "http/api_error.h"

namespace wirasta {

ListQuery::ListQuery(std::string from_where, std::vector<SqlValue> params)
    : sql_(std::move(from_where)), params_(std::move(params)) {}

ListQuery& ListQuery::where(std::string_view condition, SqlValue value) {
  sql_.append(" AND ").append(condition);
  params_.push_back(std::move(value));
  return *this;
}

// The condition holds one ? per value, in order, e.g. "branch_id IN (?, ?)" with two values.
ListQuery& ListQuery::where_all(std::string_view condition, std::vector<SqlValue> values) {
  sql_ += " AND ";
  sql_ += condition;
  for (SqlValue& value : values) params_.push_back(std::move(value));
  return *this;
}

ListQuery& ListQuery::where_one_of(std::string_view column, const std::optional<std::string>& value,
                                   std::initializer_list<std::string_view> allowed) {
  if (!value) return *this;
  // The value is checked against allowed before it is bound. For example, "foo" against
  // {"open","done"} throws a 400 that names the column.
  if (std::find(allowed.begin(), allowed.end(), *value) == allowed.end()) {
    throw ApiError::invalid("Filter " + std::string(column) + " tidak dikenal.");
  }
  return where(std::string(column) + " = ?", *value);
}

std::vector<Row> ListQuery::page(Database& db, std::string_view select, std::string_view order_by, int limit) const {
  std::string sql = "SELECT " + std::string(select) + " " + sql_ + " ORDER BY " + std::string(order_by) + " LIMIT ?";
  auto params = params_;
  // LIMIT is the last placeholder, so its value goes after the filter values; the copy keeps the
  // query reusable.
  params.emplace_back(static_cast<std::int64_t>(limit));
  return db.query(sql, params);
}

Row ListQuery::totals(Database& db, std::string_view aggregates) const {
  auto row = db.query_one("SELECT " + std::string(aggregates) + " " + sql_, params_);
  return std::move(*row);  // an aggregate query always yields one row
}

// Only a whole number is accepted: "abc", "10x" and "" throw. Otherwise "0" gives 1, "500" with
// max 100 gives 100, and huge values are clamped before the int cast.
int ListQuery::clamp_limit(const std::optional<std::string>& raw, int fallback, int max) {
  if (!raw) return fallback;
  long long value = 0;
  const char* end = raw->data() + raw->size();
  auto [ptr, ec] = std::from_chars(raw->data(), end, value);
  if (raw->empty() || ec != std::errc() || ptr != end) throw ApiError::invalid("Nilai limit harus bilangan bulat.");
  return static_cast<int>(std::clamp<long long>(value, 1, max));
}

}  // namespace wirasta
