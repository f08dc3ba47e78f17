#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The optional narrowing of a report. Ids are checked to belong to the
// organization before a report is built; a filter a kind cannot use is ignored.
struct ReportFilters {
  std::optional<std::string> employee_id;
  std::optional<std::string> branch_id;
  std::optional<std::string> role_id;
  std::optional<std::string> job_status;
  std::optional<std::string> attendance_status;
  std::optional<std::string> payment_type;
};

struct ReportQuery {
  std::string organization_id;
  std::string kind;
  std::string from;
  std::string to;
  std::string today;
  std::string zone;  // the organization's
  const Clock* clock = nullptr;  // the service's
  ReportFilters filters;
};

struct ReportKind {
  std::string_view key;
  std::string_view label;  // "Transaksi"; the export's file name uses `file_word`
  std::string_view file_word;
};

// The kinds in display order.
const std::vector<ReportKind>& report_kinds();
const ReportKind* find_report_kind(std::string_view key);

// {kind, from, to, today, totals, series?, employees}; reads only.
nlohmann::json build_report(Database& db, const ReportQuery& query);

}  // namespace wirasta
