#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirasta {

// A span of the working day; a clock-in inside it (both ends included) gets
// its status, score and meal allowance. A window never passes midnight.
struct WorkWindow {
  std::string start;  // HH:MM
  std::string end;    // HH:MM, not before start
  std::string status;  // present, late or half_day
  int score = 0;       // 0–100
  bool meal_eligible = false;
};

// What a branch's clock actions are measured against.
struct AttendanceRule {
  std::vector<int> working_days;  // 0 = Sunday … 6 = Saturday, ascending
  std::vector<WorkWindow> windows;
  std::int64_t meal_allowance_amount = 0;  // whole Rupiah per qualifying day
  bool selfie_required = true;
  bool clock_out_required = true;
  std::optional<std::string> work_end_time;  // HH:MM, for the clock-out reminder
};

// The rule every branch starts with: Monday to Saturday, on time until 08:00,
// late until 10:00, half a day until 13:00, no meal allowance, a selfie, the
// day ending at 17:00.
AttendanceRule default_attendance_rule();

// Minutes since midnight of exactly "HH:MM" (00:00–23:59); nothing otherwise.
std::optional<int> minute_of_day(std::string_view hh_mm);

}  // namespace wirasta
