#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace wirasta {

// The calendar days a report covers, both ends included (YYYY-MM-DD).
struct ReportRange {
  std::string from;
  std::string to;
};

inline constexpr int kMaxReportDays = 366;

// `period` (YYYY-MM) → that month; `from` + `to` → that range (at most 366
// days); neither → the month of `today`. Any other combination, a month or
// day that does not exist, or a reversed or longer range is a 400.
ReportRange report_range(const std::optional<std::string>& period, const std::optional<std::string>& from,
                         const std::optional<std::string>& to, const std::string& today);

// YYYY-MM-DD of a day.
std::string calendar_date_text(std::chrono::sys_days day);

// The number of days of the month a date lies in (28…31).
int days_in_month_of(const std::string& date);

}  // namespace wirasta
