/*
 * Turns a report request's period or date pair into an inclusive YYYY-MM-DD range. report_range
 * picks one of three cases: a YYYY-MM period becomes that whole month through parse_month and
 * month_range, two dates are checked and returned as given, and no input at all becomes the month
 * of `today`. calendar_date_text formats a day for these ranges, and days_in_month_of gives the
 * length of a date's month to callers.
 */
#include "domain/reports/report_range.h"

#include <cstdio>
#include <regex>

#include "domain/clock.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

using namespace std::chrono;

// month / 1 and month / last give the first and last day, e.g. 2024-02 gives 2024-02-01 …
// 2024-02-29.
ReportRange month_range(year_month month) {
  const sys_days first_day{month / 1};
  const sys_days last_day{month / std::chrono::last};
  return {calendar_date_text(first_day), calendar_date_text(last_day)};
}

std::optional<year_month> parse_month(const std::string& text) {
  // Only exactly four year digits and two month digits pass; month.ok() then rejects month 00 and
  // months above 12.
  static const std::regex shape(R"(^(\d{4})-(\d{2})$)");
  std::smatch m;
  if (!std::regex_match(text, m, shape)) return std::nullopt;
  const year_month month{year{std::stoi(m[1])}, std::chrono::month{static_cast<unsigned>(std::stoi(m[2]))}};
  if (!month.ok()) return std::nullopt;
  return month;
}

}  // namespace

std::string calendar_date_text(sys_days day) {
  const year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

int days_in_month_of(const std::string& date) {
  const auto day = parse_calendar_date(date);
  if (!day) return 0;
  const year_month_day ymd{*day};
  // Returns 0 when the date does not parse; otherwise the last day of its month, e.g. 2023-02-10
  // gives 28.
  return static_cast<int>(static_cast<unsigned>(year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day()));
}

ReportRange report_range(const std::optional<std::string>& period, const std::optional<std::string>& from,
                         const std::optional<std::string>& to, const std::string& today) {
  if (period) {
    // A period together with either date is refused rather than letting one of them win.
    if (from || to) throw ApiError::invalid("Pilih periode atau rentang tanggal, bukan keduanya.");
    const auto month = parse_month(*period);
    if (!month) throw ApiError::invalid("Periode harus bulan yang ada, berformat YYYY-MM.");
    return month_range(*month);
  }
  if (!from && !to) {
    // With no inputs the whole month of `today` is used, e.g. today 2024-02-10 gives 2024-02-01 …
    // 2024-02-29.
    const year_month_day day{*parse_calendar_date(today)};
    return month_range(day.year() / day.month());
  }
  if (!from || !to) throw ApiError::invalid("Isi tanggal awal dan tanggal akhir.");
  const auto first = parse_calendar_date(*from);
  const auto last = parse_calendar_date(*to);
  if (!first || !last) throw ApiError::invalid("Tanggal harus tanggal yang ada, berformat YYYY-MM-DD.");
  if (*first > *last) throw ApiError::invalid("Tanggal awal tidak boleh setelah tanggal akhir.");
  // Both ends count: 2024-01-01 … 2024-12-31 is 365 + 1 = 366 days and passes, while one more day
  // is refused.
  if ((*last - *first).count() + 1 > kMaxReportDays) throw ApiError::invalid("Rentang laporan paling lama 366 hari.");
  return {*from, *to};
}

}  // namespace wirasta
