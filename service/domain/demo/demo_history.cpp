/*
 * Backfills a year of records so reports for earlier months show a working business.
 * seed_demo_history builds one Span with the organization, its timezone, the earliest admin as
 * owner, today, a window starting on the first of the month eleven back, and a closed month five
 * back. Five seeders then run in order on that Span: takings, attendance, jobs, advances and
 * finally payment of calculated periods. Each seeder walks days to its own cut-off, skipping
 * Sundays, the closed week and days that already hold its rows. Every figure comes from draw()
 * keyed by the date.
 */
#include "domain/demo/demo_history.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/demo/demo_attendance.h"
#include "domain/demo/demo_day.h"
#include "domain/demo/demo_employees.h"
#include "domain/demo/demo_kasbon.h"
#include "domain/jobs/job_recording.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/payroll_payment.h"
#include "domain/payroll/payroll_periods.h"
#include "domain/transactions/transactions.h"

namespace wirasta {

namespace {

// A number drawn from a day and a purpose: the same on every run and machine,
// whatever day the seed itself runs on.
std::uint64_t draw(std::string_view day, std::uint64_t purpose) {
  // Purpose numbers keep one day's draws apart: takings use 1, 10+i and 100+i; attendance 200+n
  // and 300+n; jobs 400 and 410+k; advances 500. Two 32-bit outputs form one 64-bit value, whose
  // decimal slices the seeders read separately.
  std::mt19937 random = demo_random({"history", day, std::to_string(purpose)});
  return (std::uint64_t{random()} << 32) | random();
}

// bound must be positive; bound 6 gives 0 to 5.
int draw_below(std::string_view day, std::uint64_t purpose, int bound) {
  return static_cast<int>(draw(day, purpose) % static_cast<std::uint64_t>(bound));
}

// Keeps the "YYYY-MM-" prefix of a YYYY-MM-DD date and appends "01".
std::string first_of_month(const std::string& day) { return day.substr(0, 8) + "01"; }

std::string months_back(const std::string& first, int months) {
  // Each step goes to the day before the current first, then to that month's first. `first` should
  // therefore already be a first of month, because from a mid-month day the first step only
  // reaches the same month's first. With months 0 the date comes back unchanged.
  std::string m = first;
  for (int i = 0; i < months; ++i) m = first_of_month(add_days(m, -1));
  return m;
}

int day_of_month(const std::string& day) { return std::stoi(day.substr(8, 2)); }
int month_number(const std::string& day) { return std::stoi(day.substr(5, 2)); }

int days_between(const std::string& from, const std::string& to) {
  // Positive when `to` is later. Both dates must parse, since the results are dereferenced. The
  // advances use this to turn a date into days before today.
  return static_cast<int>((*parse_calendar_date(to) - *parse_calendar_date(from)).count());
}

// One employee as the seeders need them. working_days holds weekday numbers as weekday_of_date
// numbers them, where 0 is Sunday.
struct Person {
  std::string employee_id;
  std::string branch_id;
  std::optional<std::string> user_id;
  std::string zone;
  std::int64_t meal_allowance_amount = 0;
  std::vector<int> working_days;
};

std::optional<Person> person(Database& db, const std::string& org, const std::string& name) {
  // The inner joins mean an employee with no branch, or whose branch has no attendance rules,
  // yields nullopt, and every caller then leaves them out.
  auto row = db.query_one(
      "SELECT e.id, e.branch_id, e.user_id, b.timezone, r.meal_allowance_amount, r.working_days FROM employees e"
      " JOIN branches b ON b.id = e.branch_id JOIN attendance_rules r ON r.branch_id = e.branch_id"
      " WHERE e.organization_id = ? AND e.name = ?",
      {org, name});
  if (!row) return std::nullopt;
  return Person{row->text(0), row->text(1), row->optional_text(2), row->text(3), row->integer(4),
                nlohmann::json::parse(row->text(5)).get<std::vector<int>>()};
}

// Days of [from, to) that already hold a row of `table` for the organization.
std::set<std::string> days_with_rows(Database& db, const char* table, const std::string& org, const std::string& from,
                                     const std::string& to) {
  // Lets a seeder skip whole days that already hold rows, so a second run adds nothing to them.
  std::set<std::string> days;
  for (const Row& row : db.query(std::string("SELECT DISTINCT local_date FROM ") + table +
                                     " WHERE organization_id = ? AND local_date >= ? AND local_date < ?",
                                 {org, from, to})) {
    days.insert(row.text(0));
  }
  return days;
}


// The frame of one run, built once by seed_demo_history and read by every seeder. this_month is
// the first of today's month.
struct Span {
  std::string org;
  std::string zone;
  std::string owner_id;
  std::string today;
  std::string this_month;
  std::string from;          // the first day of the history
  std::string closed_month;  // its 8th to 14th the workshop was closed
  std::string now;

  bool open_on(const std::string& day) const {
    // The 10th of closed_month is closed on any weekday; the 15th is open unless it is a Sunday.
    if (weekday_of_date(day) == 0) return false;  // closed on Sundays
    return !(first_of_month(day) == closed_month && day_of_month(day) >= 8 && day_of_month(day) <= 14);
  }
};

void seed_takings(Database& db, const Span& s) {
  // Rina takes most payments and Dewi the rest, so both must resolve.
  const auto rina = person(db, s.org, "Rina Marlina");
  const auto dewi = person(db, s.org, "Dewi Lestari");
  if (!rina || !dewi) return;
  // Stops before the first of last month, so takings cover the window up to and including the
  // month before last.
  const std::string until = months_back(s.this_month, 1);
  const std::set<std::string> taken = days_with_rows(db, "transactions", s.org, s.from, until);
  std::set<std::string> months_with_void;
  for (std::string day = s.from; day < until; day = add_days(day, 1)) {
    if (!s.open_on(day) || taken.contains(day)) continue;
    // Gives 4 to 9 payments, plus two on Saturdays (weekday 6), so 4 to 11 in all.
    const int count = 4 + draw_below(day, 1, 6) + (weekday_of_date(day) == 6 ? 2 : 0);
    std::vector<int> minutes;
    for (int i = 0; i < count; ++i) minutes.push_back(8 * 60 + draw_below(day, 10 + i, 570));  // 08:00–17:29
    // Sorting gives payment i the i-th earliest time of the day.
    std::sort(minutes.begin(), minutes.end());
    for (int i = 0; i < count; ++i) {
      // Slices of one draw decide each payment: r % 100 sets the size, the next digits the step,
      // then the kind and then the cashier.
      const std::uint64_t r = draw(day, 100 + i);
      const int size = static_cast<int>(r % 100);
      const auto step = static_cast<std::int64_t>((r / 100) % 60);
      // Mostly small services, some repairs, a few overhauls.
      const std::int64_t amount = size < 75 ? 50000 + step * 5000 : size < 95 ? 400000 + step * 20000 : 1500000 + step * 30000;
      const int kind = static_cast<int>((r / 10000) % 100);
      // About 55 in 100 are cash, 35 non-cash and 10 deposits; deposits get the note "DP
      // perbaikan".
      const std::string type = kind < 55 ? "cash" : kind < 90 ? "non_cash" : "deposit";
      // About 88 in 100 go to Rina.
      const Person& cashier = (r / 1000000) % 100 < 88 ? *rina : *dewi;
      const Instant at = local_day_start(day, s.zone) + std::chrono::minutes{minutes[static_cast<std::size_t>(i)]};
      const std::string id = insert_transaction(
          db, {s.org, cashier.branch_id, cashier.employee_id, cashier.user_id, amount, type,
               type == "deposit" ? std::optional<std::string>("DP perbaikan") : std::nullopt, day, at});
      // A mistake a month, from the 10th on, voided a few minutes later.
      if (day_of_month(day) >= 10 && months_with_void.insert(first_of_month(day)).second) {
        const std::string voided_at = format_instant(at + std::chrono::minutes{7});
        db.run("UPDATE transactions SET status = 'voided', void_reason = 'Salah input jumlah', voided_at = ?,"
               " voided_by_user_id = ?, updated_at = ? WHERE id = ?",
               {voided_at, s.owner_id, voided_at, id});
      }
    }
  }
}

void seed_attendance(Database& db, const Span& s) {
  // Stops before the first of the month two back, so attendance ends one month earlier than
  // takings.
  const std::string until = months_back(s.this_month, 2);
  // The staff index n enters the purpose numbers, so each person's days differ.
  for (std::size_t n = 0; n < kDemoWorkingStaff.size(); ++n) {
    const auto p = person(db, s.org, kDemoWorkingStaff[n]);
    if (!p) continue;
    std::set<std::string> recorded;
    for (const Row& row : db.query("SELECT local_date FROM attendance_records WHERE employee_id = ?"
                                   " AND local_date >= ? AND local_date < ?",
                                   {p->employee_id, s.from, until})) {
      recorded.insert(row.text(0));
    }
    for (std::string day = s.from; day < until; day = add_days(day, 1)) {
      if (!s.open_on(day) || recorded.contains(day)) continue;
      // Only weekdays listed in the branch rules' working_days get a record.
      if (std::find(p->working_days.begin(), p->working_days.end(), weekday_of_date(day)) == p->working_days.end()) {
        continue;
      }
      const int dice = draw_below(day, 200 + n, 100);
      // Dice below 80 gives present, 80 to 91 late, 92 to 96 half day, and 97 to 99 absent.
      const std::string status = dice < 80 ? "present" : dice < 92 ? "late" : dice < 97 ? "half_day" : "absent";
      // Present clocks in at 07:00 to 07:49 (dice % 50). Late only sees dice 80 to 91, so dice %
      // 60 is 20 to 31 and the time 08:30 to 08:41. Half day and absent use 10:30.
      const int in_minute = status == "present" ? 7 * 60 + dice % 50 : status == "late" ? 8 * 60 + 10 + dice % 60 : 10 * 60 + 30;
      // Clock-out falls between 17:00 and 17:39.
      add_plain_day(db, s.org,
                    {p->employee_id, p->branch_id, p->zone, day, status, in_minute,
                     17 * 60 + draw_below(day, 300 + n, 40), p->meal_allowance_amount},
                    s.now);
    }
  }
}

struct Work {
  const char* description;
  std::int64_t fee;
};
// Job kinds with their labour fees; a slice of each job's draw picks one.
const std::array<Work, 8> kWork = {{{"Ganti oli mesin", 35000},
                                    {"Servis berkala", 150000},
                                    {"Tune up", 250000},
                                    {"Ganti kampas rem", 120000},
                                    {"Spooring balancing", 90000},
                                    {"Servis AC", 300000},
                                    {"Overhaul mesin", 2500000},
                                    {"Turun mesin", 1750000}}};

void seed_jobs(Database& db, const Span& s) {
  // k == 1 below picks the Makassar crew; the other slots use Jakarta.
  std::vector<Person> jakarta;
  std::vector<Person> makassar;
  for (const char* name : {"Agus Setiawan", "Siti Aminah", "Dewi Lestari", "Wahyu Hidayat"}) {
    if (auto p = person(db, s.org, name)) jakarta.push_back(*p);
  }
  for (const char* name : {"Budi Santoso", "Yusuf Ramadhan", "Lina Kartika"}) {
    if (auto p = person(db, s.org, name)) makassar.push_back(*p);
  }
  // crew[2] and crew[0] are indexed below, so both crews must be complete.
  if (jakarta.size() < 4 || makassar.size() < 3) return;
  // Ends 34 days before today, where the jobs demo's own five weeks begin.
  const std::string until = add_days(s.today, -34);  // where the jobs demo begins
  const std::set<std::string> worked = days_with_rows(db, "jobs", s.org, s.from, until);
  std::set<std::string> months_with_rejection;
  std::set<std::string> months_with_cancellation;
  for (std::string day = s.from; day < until; day = add_days(day, 1)) {
    if (!s.open_on(day) || worked.contains(day)) continue;
    // One to three jobs a day.
    const int count = 1 + draw_below(day, 400, 3);
    for (int k = 0; k < count; ++k) {
      const std::uint64_t r = draw(day, 410 + k);
      const std::vector<Person>& crew = k == 1 ? makassar : jakarta;
      // r % 10 picks the shape: 0 or 1 is a 60/40 split between the first two, 2 is a 34/33/33
      // three-way split, and 3 to 9 is one worker chosen by (r / 10) % crew size.
      const int shape = static_cast<int>(r % 10);
      std::vector<RequestedAssignment> requested;
      if (shape < 2) {
        requested = {{crew[0].employee_id, 60, std::nullopt}, {crew[1].employee_id, 40, std::nullopt}};
      } else if (shape == 2) {
        requested = {{crew[0].employee_id, 34, std::nullopt}, {crew[1].employee_id, 33, std::nullopt},
                     {crew[2].employee_id, 33, std::nullopt}};
      } else {
        requested = {{crew[(r / 10) % crew.size()].employee_id, 100, std::nullopt}};
      }
      NewJob job;
      try {
        job.assignments = plan_assignments(db, s.org, day, requested);
      } catch (const std::exception&) {
        // Someone without a scheme on that day (hired later): the crew's first does it alone.
        try {
          job.assignments = plan_assignments(db, s.org, day, {{crew[0].employee_id, 100, std::nullopt}});
        } catch (const std::exception&) {
          // If even the first member alone cannot be planned, the slot gets no job.
          continue;
        }
      }
      const Work& work = kWork[(r / 100) % kWork.size()];
      // Slots start at 08:30, 11:20 and 14:10 for k = 0, 1 and 2, plus 0 to 49 minutes.
      const Instant at = local_day_start(day, s.zone) + std::chrono::minutes{8 * 60 + 30 + k * 170 + static_cast<int>((r / 1000) % 50)};
      job.organization_id = s.org;
      job.branch_id = crew[0].branch_id;
      job.recorded_by_user_id = s.owner_id;
      job.description = work.description;
      job.gross_labor_amount = work.fee;
      job.local_date = day;
      // One job in four gets a receipt: "NT-" followed by the two-digit year, month and day and
      // then k + 1, so a day's second job ends in 2.
      if ((r / 100000) % 4 == 0) {
        job.receipt_number = "NT-" + day.substr(2, 2) + day.substr(5, 2) + day.substr(8, 2) + std::to_string(k + 1);
        job.receipt_date = day;
      }
      job.created_at = format_instant(at);
      job.status = "completed";
      const std::string id = insert_job(db, job);
      const std::string month = first_of_month(day);
      // In each month, the first job on or after the 15th is rejected. Because of the else, the
      // cancellation falls on a later job: the first on or after the 22nd once the rejection is
      // used.
      if (day_of_month(day) >= 15 && months_with_rejection.insert(month).second) {
        db.run("UPDATE jobs SET status = 'rejected', rejection_reason = 'Nota tidak sesuai' WHERE id = ?", {id});
      } else if (day_of_month(day) >= 22 && months_with_cancellation.insert(month).second) {
        db.run("UPDATE jobs SET status = 'cancelled', cancellation_reason = 'Pelanggan batal servis' WHERE id = ?",
               {id});
      }
    }
  }
}

const std::array<const char*, 6> kReasons = {"Biaya sekolah anak", "Bayar kontrakan",   "Servis motor",
                                             "Keperluan keluarga", "Biaya berobat",    "Perbaikan rumah"};

// Advances of the months up to the fourth back: paid out on the 6th, about
// half of them partly repaid in cash on the 20th; the rest comes off that
// month's pay.
void seed_advances(Database& db, const Span& s) {
  // Matches on employee name, date and reason, so a rerun skips any advance or refusal already
  // written.
  const auto has_advance = [&](const std::string& name, const std::string& day, const std::string& reason) {
    return db
        .query_one("SELECT 1 FROM cash_advances a JOIN employees e ON e.id = a.employee_id"
                   " WHERE a.organization_id = ? AND e.name = ? AND a.local_date = ? AND a.reason = ?",
                   {s.org, name, day, reason})
        .has_value();
  };
  // Runs oldest first, from eleven months back to four back.
  for (int back = 11; back >= 4; --back) {
    const std::string month = months_back(s.this_month, back);
    const int m = month_number(month);
    // The month number picks both the person and the reason; month 7 gives staff index 1 and
    // reason index 1.
    const std::string& name = kDemoWorkingStaff[static_cast<std::size_t>(m) % kDemoWorkingStaff.size()];
    // The month's first plus four days, the 5th.
    const std::string requested = add_days(month, 4);
    const std::string reason = kReasons[static_cast<std::size_t>(m) % kReasons.size()];
    if (!has_advance(name, requested, reason)) {
      // Ranges from 300000 to 1000000 in steps of 100000, drawn from the month's first day.
      const std::int64_t amount = 300000 + draw_below(month, 500, 8) * 100000;
      std::vector<Repaid> repaid;
      // Odd months get one cash repayment on the 20th of two fifths of the amount, rounded down to
      // 50000: 700000 gives 280000, then 250000. All dates reach add_demo_advance as days before
      // today.
      if (m % 2 == 1) repaid.push_back({days_between(add_days(month, 19), s.today), amount * 2 / 5 / 50000 * 50000, "Bayar tunai"});
      add_demo_advance(db, s.org, s.owner_id, s.zone, s.today,
                       {name, days_between(requested, s.today), amount, reason, "paid_out", std::nullopt, repaid});
    }
    // Months 3, 6, 9 and 12 also add a refused request on the 12th from the staff member two
    // places further on.
    if (m % 3 != 0) continue;
    // Every third month someone asks twice and is refused.
    const std::string& again = kDemoWorkingStaff[static_cast<std::size_t>(m + 2) % kDemoWorkingStaff.size()];
    const std::string refused_on = add_days(month, 11);
    if (!has_advance(again, refused_on, "Tambahan uang belanja")) {
      add_demo_advance(db, s.org, s.owner_id, s.zone, s.today,
                       {again, days_between(refused_on, s.today), 500000, "Tambahan uang belanja", "rejected",
                        "Kasbon sebelumnya belum lunas.", {}});
    }
  }
}

// The months up to the third back, each paid on the 2nd of the next at 10:00.
void pay_months(Database& db, const Clock& clock, const Span& s) {
  // Periods are ensured first so each month has one to look up.
  ensure_periods(db, clock, s.org);
  for (int back = 11; back >= 3; --back) {
    const auto period = live_period_on(db, s.org, months_back(s.this_month, back));
    // Only periods with status "calculated" are paid; a missing period or one with another status
    // is left alone.
    if (!period || period->status != "calculated") continue;
    // A stopped clock dates the payment 10:00 on the 2nd of the following month in the
    // organization's timezone. months_back(..., back - 1) is that month's first, and one day on is
    // its 2nd.
    Clock paid_on;
    paid_on.stop_at(local_day_start(add_days(months_back(s.this_month, back - 1), 1), s.zone) + std::chrono::hours{10});
    pay_period(db, paid_on, *period, s.owner_id);
  }
}

}  // namespace

void seed_demo_history(Database& db, const Clock& clock, const std::string& organization_id) {
  // The owner is the earliest-created admin member; without one nothing is seeded.
  const auto owner = db.query_one(
      "SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND r.slug = 'admin'"
      " ORDER BY m.created_at LIMIT 1",
      {organization_id});
  if (!owner) return;
  Span s;
  s.org = organization_id;
  // The organization's timezone sets the takings and jobs times, while attendance uses each
  // branch's own.
  s.zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id})->text(0);
  s.owner_id = owner->text(0);
  s.today = organization_today(db, clock, organization_id);
  s.this_month = first_of_month(s.today);
  // With today in month M, from is the first of M-11 and closed_month the first of M-5.
  s.from = months_back(s.this_month, 11);
  s.closed_month = months_back(s.this_month, 5);
  s.now = format_instant(clock.now());
  seed_takings(db, s);
  seed_attendance(db, s);
  seed_jobs(db, s);
  seed_advances(db, s);
  pay_months(db, clock, s);
}

}  // namespace wirasta
