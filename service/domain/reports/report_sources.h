#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "domain/reports/reports.h"

namespace wirasta {

// Conditions written by code, each with its bound value, appended to a query
// after its own parameters.
struct SqlFilter {
  std::string sql;
  std::vector<SqlValue> params;

  void add(std::string_view condition, const std::optional<std::string>& value) {
    if (!value) return;
    sql += " AND ";
    sql += condition;
    params.emplace_back(*value);
  }
  std::vector<SqlValue> after(std::vector<SqlValue> leading) const {
    leading.insert(leading.end(), params.begin(), params.end());
    return leading;
  }
};

// What one kind adds to a report.
struct KindFigures {
  nlohmann::json totals = nlohmann::json::object();
  nlohmann::json employees = nlohmann::json::array();
  nlohmann::json series;  // null when the kind has none
};

KindFigures attendance_figures(Database& db, const ReportQuery& query);
KindFigures transaction_figures(Database& db, const ReportQuery& query);
KindFigures operational_figures(Database& db, const ReportQuery& query);
KindFigures job_figures(Database& db, const ReportQuery& query);
KindFigures kasbon_figures(Database& db, const ReportQuery& query);
KindFigures payroll_figures(Database& db, const ReportQuery& query);
// Σ net of the payroll periods marked paid on a day of the range.
std::int64_t net_salary_paid(Database& db, const ReportQuery& query);

}  // namespace wirasta
