#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace wirasta {

// The month a set of pay lines covers.
struct PayMonth {
  std::string organization_id;
  std::string period_id;  // monthly bonuses are kept per period
  std::string from;       // first day, YYYY-MM-DD
  std::string to;         // last day
  std::string today;      // the organization's day now: rates are read up to it
};

// The pay lines of a month as they stand now, one per employee active in the
// month or with pay data in it, by name; each in its full client form (days,
// jobs, attendance and kasbon items included). `only_employee` limits the
// work to one employee. The rules are in service/README.md ("Payroll").
std::vector<nlohmann::json> compute_pay_lines(Database& db, const PayMonth& month,
                                              const std::optional<std::string>& only_employee = std::nullopt);

// The same lines for every month of the organization that is neither paid
// nor cancelled and that `wanted` accepts, by period id, in one pass over
// those months oldest first: each month's kasbon plan carries into the next
// instead of every month planning its earlier ones again.
std::map<std::string, std::vector<nlohmann::json>> compute_unpaid_pay_lines(
    Database& db, const std::string& organization_id, const std::string& today,
    const std::function<bool(const PayMonth&)>& wanted, const std::optional<std::string>& only_employee);

// A line without its per-day, job, attendance and kasbon lists.
nlohmann::json summary_line(nlohmann::json line);

}  // namespace wirasta
