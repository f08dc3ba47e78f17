#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace wirasta {

// Checks of the fields of job requests; each failure is a 400 in Indonesian.

inline constexpr std::int64_t kMaxJobFee = 1'000'000'000'000;  // keeps every sum an exact integer in the client
inline constexpr std::size_t kMaxAssignments = 10;

// A JSON integer from 0 to kMaxJobFee.
std::int64_t checked_fee(const nlohmann::json& value);
// Trimmed, 1 to 500 characters.
std::string checked_description(const nlohmann::json& value);
// Trimmed; null or empty is none; at most 50 characters.
std::optional<std::string> checked_receipt_number(const nlohmann::json& value);
// A day that exists (YYYY-MM-DD); null or empty is none.
std::optional<std::string> checked_receipt_date(const nlohmann::json& value);
// A reject or cancel reason: trimmed, 3 to 500 characters.
std::string checked_reason(const nlohmann::json& value);

struct RequestedAssignment {
  std::string employee_id;
  int allocation_percent = 0;
  std::optional<std::string> share_rate_id;
};
// 1 to 10 rows, each employee once, percentages 1 to 100 adding up to 100.
std::vector<RequestedAssignment> read_assignments(const nlohmann::json& value);

}  // namespace wirasta
