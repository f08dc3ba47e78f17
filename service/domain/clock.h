#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace wirasta {

using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// The service's only source of "now". Tests and demonstrations move it to a
// chosen instant; from there it keeps running with the real clock.
class Clock {
 public:
  Instant now() const;
  void set(Instant at);
  void advance(std::chrono::milliseconds by);

 private:
  mutable std::mutex mutex_;
  std::chrono::milliseconds offset_{0};
};

// The one written form of an instant: YYYY-MM-DDTHH:MM:SS.mmmZ (UTC).
std::string format_instant(Instant at);
// Reads that form; the milliseconds may be left out. Anything else is refused.
std::optional<Instant> parse_instant(std::string_view text);

// The time zones organizations and branches may have.
bool is_supported_zone(std::string_view zone);
// The calendar day (YYYY-MM-DD) of `at` in `zone`. Indonesia's zones keep a
// fixed offset all year; an unknown zone counts as Asia/Jakarta.
std::string local_date(Instant at, std::string_view zone);

// The wall clock of `zone` at an instant.
struct LocalMoment {
  std::string date;    // YYYY-MM-DD
  std::string time;    // HH:MM:SS
  int weekday = 0;     // 0 = Sunday … 6 = Saturday
  int minute_of_day = 0;
};
LocalMoment local_moment(Instant at, std::string_view zone);

// Reads a calendar date written exactly YYYY-MM-DD; a day that does not exist
// (2026-02-30) or any other shape gives nothing.
std::optional<std::chrono::sys_days> parse_calendar_date(std::string_view text);

}  // namespace wirasta
