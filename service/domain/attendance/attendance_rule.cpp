/*
 * Builds the rule every branch starts with and turns exact "HH:MM" text into minutes since
 * midnight, which is how evaluation places a clock action inside a window.
 */
#include "domain/attendance/attendance_rule.h"

namespace wirasta {

AttendanceRule default_attendance_rule() {
  // Values follow AttendanceRule's field order; the windows mark meal eligibility, but with an
  // amount of 0, complete_for_action clears it.
  return {{1, 2, 3, 4, 5, 6},
          {{"06:00", "08:00", "present", 100, true},
           {"08:01", "10:00", "late", 75, true},
           {"10:01", "13:00", "half_day", 50, false}},
          0,
          true,
          true,
          "17:00"};
}

// For example, "07:30" gives 450, while "7:30" (wrong length) and "24:00" (hour over 23) give
// nothing.
std::optional<int> minute_of_day(std::string_view hh_mm) {
  if (hh_mm.size() != 5 || hh_mm[2] != ':') return std::nullopt;
  for (std::size_t i : {0, 1, 3, 4}) {
    if (hh_mm[i] < '0' || hh_mm[i] > '9') return std::nullopt;
  }
  const int hours = (hh_mm[0] - '0') * 10 + (hh_mm[1] - '0');
  const int minutes = (hh_mm[3] - '0') * 10 + (hh_mm[4] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace wirasta
