/*
 * Keeps the service's notion of now as the system clock plus an adjustable offset. It converts
 * instants to and from their one text form, and to wall-clock time in the supported fixed-offset
 * zones. Parsing and calendar dates share a strict digit reader, so any character out of place
 * gives nothing rather than a partial value.
 */
#include "domain/clock.h"

#include <array>
#include <cstdio>

namespace wirasta {

using namespace std::chrono;

Instant Clock::now() const {
  std::lock_guard lock(mutex_);
  // The system time is truncated to whole milliseconds before the offset is added, so every
  // instant fits the millisecond text form exactly.
  return time_point_cast<milliseconds>(system_clock::now()) + offset_;
}

void Clock::set(Instant at) {
  std::lock_guard lock(mutex_);
  // The offset is chosen so that now() returns `at` at this moment and keeps running from there. A
  // later set replaces the offset rather than adding to it.
  offset_ = at - time_point_cast<milliseconds>(system_clock::now());
}

void Clock::advance(milliseconds by) {
  std::lock_guard lock(mutex_);
  offset_ += by;
}

std::string format_instant(Instant at) {
  const auto day = floor<days>(at);
  const year_month_day ymd{day};
  // Time since midnight is kept in milliseconds, so subseconds is the millisecond count, printed
  // as three digits.
  const hh_mm_ss hms{at - day};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                static_cast<long>(hms.seconds().count()), static_cast<long>(hms.subseconds().count()));
  return buf;
}

namespace {

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  // A span that runs past the end gives nothing rather than reading beyond the text. A sign or any
  // other non-digit is refused.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<Instant> parse_instant(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS[.mmm]Z
  if (text.size() != 20 && text.size() != 24) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text.back() != 'Z') {
    return std::nullopt;
  }
  const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
  const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
  std::optional<int> ms = 0;
  // A 24-character text must carry '.' followed by three digits. A 20-character text keeps
  // milliseconds at 0.
  if (text.size() == 24) ms = text[19] == '.' ? digits(text, 20, 3) : std::nullopt;
  if (!y || !mo || !d || !h || !mi || !s || !ms) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // ok() rejects days that do not exist. Hour 24 and second 60 are refused as well.
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s} + milliseconds{*ms};
}

namespace {

struct Zone {
  std::string_view name;
  hours offset;
};
constexpr std::array<Zone, 3> kZones{{
    {"Asia/Jakarta", hours{7}},
    {"Asia/Makassar", hours{8}},
    {"Asia/Jayapura", hours{9}},
}};

}  // namespace

bool is_supported_zone(std::string_view zone) {
  for (const Zone& z : kZones) {
    if (z.name == zone) return true;
  }
  return false;
}

LocalMoment local_moment(Instant at, std::string_view zone) {
  // An unknown zone keeps the first entry's offset.
  hours offset = kZones[0].offset;
  for (const Zone& z : kZones) {
    if (z.name == zone) offset = z.offset;
  }
  // Example: in a +7 hour zone, an instant at 17:30 UTC becomes 00:30 on the next local day, with
  // minute_of_day 30. A local 08:47 gives 527.
  const auto wall = at + offset;
  const sys_days day = floor<days>(wall);
  const year_month_day ymd{day};
  // The time is floored to whole seconds, so the time text carries no milliseconds.
  const hh_mm_ss since_midnight{floor<seconds>(wall - day)};
  char date[48];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  const int hour = static_cast<int>(since_midnight.hours().count());
  const int minute = static_cast<int>(since_midnight.minutes().count());
  char wall_time[32];
  std::snprintf(wall_time, sizeof wall_time, "%02d:%02d:%02d", hour, minute,
                static_cast<int>(since_midnight.seconds().count()));
  return {date, wall_time, static_cast<int>(weekday{day}.c_encoding()), hour * 60 + minute};
}

std::string local_date(Instant at, std::string_view zone) { return local_moment(at, zone).date; }

std::optional<sys_days> parse_calendar_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
  if (!y || !m || !d) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd};
}

}  // namespace wirasta
