#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace wirasta {

struct JobRate {
  std::string name;
  int company_share_percent = 0;
  bool operator==(const JobRate&) const = default;
};

// What an employee is paid from one day on.
struct PayScheme {
  std::string type;  // fixed, percentage, hybrid
  std::int64_t base_salary = 0;
  int company_share_percent = 0;
  std::vector<JobRate> job_rates;
  // Same pay: the dates are left out of the comparison.
  bool same_pay(const PayScheme& other) const {
    return type == other.type && base_salary == other.base_salary &&
           company_share_percent == other.company_share_percent && job_rates == other.job_rates;
  }
};

inline constexpr std::int64_t kMaxRupiahAmount = 100'000'000;
inline constexpr std::size_t kMaxJobRates = 5;

// The `compensation` object of a create or edit body, checked whole (400 in
// Indonesian); `effectiveFrom` is answered apart, absent when not sent.
struct SchemeInput {
  PayScheme scheme;
  std::optional<std::string> effective_from;
};
SchemeInput read_scheme(const nlohmann::json& value);

// Stores `scheme` from `from` on for the employee and answers whether
// anything changed:
//  - a period starting on `from` gets the new pay;
//  - otherwise the period holding `from` ends the day before, and the new
//    one runs to the day before the next later period (open-ended if none);
//  - later periods stay;
//  - when the period holding `from` already pays the same, nothing changes.
bool replace_scheme(Database& db, const std::string& now, const std::string& organization_id,
                    const std::string& employee_id, const PayScheme& scheme, const std::string& from);

// The scheme in force on `today`, else the earliest one starting later
// (a hire who starts next week), else null.
nlohmann::json compensation_json(Database& db, const std::string& employee_id, const std::string& today);
// Every period, newest first.
nlohmann::json compensation_history_json(Database& db, const std::string& employee_id);

}  // namespace wirasta
