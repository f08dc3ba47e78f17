/*
 * Seeds a demo organization's counter payments relative to the clock. seed_demo_transactions first
 * looks up the two demo cashiers. While the organization has no transactions yet, seed_history
 * fills the span from the first of last month up to the week before today from one fixed-seed
 * stream and voids some of those payments. On every call plan_day replans each of the last seven
 * days from a generator seeded by that date, and each payment whose time has passed is stored
 * under an id built from its date and position, so a rerun adds only what the clock has reached.
 */
#include "domain/demo/demo_transactions.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/demo/demo_day.h"
#include "domain/transactions/transactions.h"

namespace wirasta {

namespace {

// An employee who can take payments: their branch, and their sign-in account when they have one.
struct Cashier {
  std::string employee_id;
  std::string branch_id;
  std::optional<std::string> user_id;
};

// The first employee of the organization with this exact name and a branch; nullopt when none
// matches, and then the caller seeds nothing.
std::optional<Cashier> find_cashier(Database& db, const std::string& organization_id, const std::string& name) {
  auto row = db.query_one(
      "SELECT id, branch_id, user_id FROM employees WHERE organization_id = ? AND name = ? AND branch_id IS NOT NULL",
      {organization_id, name});
  if (!row) return std::nullopt;
  return Cashier{row->text(0), row->text(1), row->optional_text(2)};
}

const std::vector<std::string> kServiceNotes = {
    "Servis Avanza B 1234 KJT", "Ganti oli Innova B 2231 TOR", "Tune up Jazz D 1789 AB",
    "Spooring balancing Ertiga", "Ganti kampas rem Brio B 1022 SIQ", "Servis AC Xpander",
    "Ganti aki Rush B 1990 PLK", "Servis berkala Calya"};
const std::vector<std::string> kDepositNotes = {"DP overhaul Xenia", "DP turun mesin Kijang", "DP cat ulang Civic"};

constexpr int kWeek = 7;  // the last seven days are rolled forward on every run

// One working day's payments as `random` falls: 6–15 between 08:00 and
// 17:30, most by Rina, a few by Dewi; most small services, a few large repairs.
std::vector<NewTransaction> plan_day(const std::string& organization_id, const Cashier& rina, const Cashier& dewi,
                                     const std::string& date, const std::string& zone, std::mt19937& random) {
  std::uniform_int_distribution<int> per_day(6, 15);
  std::uniform_int_distribution<int> minute(8 * 60, 17 * 60 + 30);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> pick(0, 1000);
  std::lognormal_distribution<double> amount_spread(std::log(350000.0), 0.9);
  // The count is drawn first, then every time, then per payment the cashier, kind, amount and
  // note. Seeded days repeat only while this order of draws stays the same, and a changed order
  // replans days whose earlier payments are already stored under their index ids.
  std::vector<int> minutes(static_cast<std::size_t>(per_day(random)));
  for (int& m : minutes) m = minute(random);
  std::sort(minutes.begin(), minutes.end());
  std::vector<NewTransaction> day;
  for (const int m : minutes) {
    const Instant at = local_day_start(date, zone) + std::chrono::minutes{m} + std::chrono::seconds{pick(random) % 60};
    // About 88 of every 100 payments go to the first cashier.
    const Cashier& who = percent(random) < 88 ? rina : dewi;
    const int kind = percent(random);
    // Draws 0–54 are cash, 55–89 non-cash and 90–99 deposits, so roughly 55, 35 and 10 percent.
    const std::string type = kind < 55 ? "cash" : kind < 90 ? "non_cash" : "deposit";
    const double raw = std::clamp(amount_spread(random), 25000.0, 3500000.0);
    // Lognormal with median 350000, clamped to 25000–3500000, then rounded down to a multiple of
    // 5000: a draw of 347800 gives 69 × 5000 = 345000.
    const auto amount = static_cast<std::int64_t>(raw / 5000.0) * 5000;
    std::optional<std::string> note;
    // Deposits carry a deposit note; other payments get a service note when a further draw falls
    // below 55.
    if (type == "deposit") {
      note = kDepositNotes[static_cast<std::size_t>(pick(random)) % kDepositNotes.size()];
    } else if (percent(random) < 55) {
      note = kServiceNotes[static_cast<std::size_t>(pick(random)) % kServiceNotes.size()];
    }
    day.push_back({organization_id, who.branch_id, who.employee_id, who.user_id, std::max<std::int64_t>(amount, 25000),
                   type, note, date, at});
  }
  return day;
}

// From the first of last month to the week before today, once, three of the
// payments voided: the last of last month, one in the middle and the last.
void seed_history(Database& db, const std::string& organization_id, const Cashier& rina, const Cashier& dewi,
                  const std::string& zone, const std::string& today) {
  // With today as YYYY-MM-DD, the first eight characters plus "01" give the first of this month.
  // One day earlier lands in last month, and that day's prefix plus "01" is the first of last
  // month, which also works across a change of year.
  const std::string first = add_days(today.substr(0, 8) + "01", -1).substr(0, 8) + "01";  // first of last month
  // Six days back, so history stops just before the seven days that the rolled week covers.
  const std::string week_start = add_days(today, -(kWeek - 1));
  std::mt19937 random(4242);  // the same month on every run
  std::vector<std::string> voidable;  // oldest first
  std::size_t last_month_end = 0;     // how many of them lie in last month
  for (std::string date = first; date < week_start; date = add_days(date, 1)) {
    if (weekday_of_date(date) == 0) continue;  // closed on Sundays
    for (const NewTransaction& t : plan_day(organization_id, rina, dewi, date, zone, random)) {
      voidable.push_back(insert_transaction(db, t));
      // After the loop this is one past the index of last month's final payment.
      if (date < today.substr(0, 8) + "01") last_month_end = voidable.size();
    }
  }
  // Three mistakes, voided a few minutes after they were taken.
  auto owner = db.query_one(
      "SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND r.slug = 'admin'"
      " LIMIT 1",
      {organization_id});
  std::set<std::size_t> picks;
  // Example: 200 payments, 150 of them in last month, pick indexes 149, 175 and 199.
  if (last_month_end > 0) picks.insert(last_month_end - 1);
  if (!voidable.empty()) {
    picks.insert((last_month_end + voidable.size()) / 2);
    picks.insert(voidable.size() - 1);
  }
  // When the set has fewer than three distinct indexes, indexes from a quarter of the way in are
  // added until it holds three. Any index past the end is skipped below, so fewer than three
  // payments may be voided.
  for (std::size_t i = 0; picks.size() < 3 && i < voidable.size(); ++i) picks.insert(voidable.size() / 4 + i);
  for (const std::size_t index : picks) {
    if (index >= voidable.size()) continue;
    const std::string& id = voidable[index];
    const auto created = parse_instant(db.query_one("SELECT created_at FROM transactions WHERE id = ?", {id})->text(0));
    // The void time is seven minutes after the payment was created; with no admin member, the
    // voiding user is stored as NULL.
    const std::string voided_at = format_instant(*created + std::chrono::minutes{7});
    db.run(
        "UPDATE transactions SET status = 'voided', void_reason = 'Salah input jumlah', voided_at = ?,"
        " voided_by_user_id = ?, updated_at = ? WHERE id = ?",
        {voided_at, owner ? SqlValue(owner->text(0)) : SqlValue(nullptr), voided_at, id});
  }
}

}  // namespace

void seed_demo_transactions(Database& db, const Clock& clock, const std::string& organization_id) {
  const auto rina = find_cashier(db, organization_id, "Rina Marlina");
  const auto dewi = find_cashier(db, organization_id, "Dewi Lestari");
  if (!rina || !dewi) return;
  const std::string zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id})->text(0);
  const Instant now = clock.now();
  const std::string today = local_date(now, zone);
  // History runs only for an organization with no transactions, so it is never repeated once
  // anything is stored.
  if (!db.query_one("SELECT 1 FROM transactions WHERE organization_id = ? LIMIT 1", {organization_id})) {
    seed_history(db, organization_id, *rina, *dewi, zone, today);
  }
  // The last seven days, rolled forward: each day's payments fixed by its
  // date, each stored once the clock has passed it.
  for (int back = kWeek - 1; back >= 0; --back) {
    const std::string date = add_days(today, -back);
    if (weekday_of_date(date) == 0) continue;
    // Seeded by organization and date, so a given day's plan comes out the same on every run.
    std::mt19937 random = demo_random({"takings", organization_id, date});
    const std::vector<NewTransaction> day = plan_day(organization_id, *rina, *dewi, date, zone, random);
    for (std::size_t i = 0; i < day.size(); ++i) {
      NewTransaction t = day[i];
      // The id depends only on date and position, so a payment that is already stored is found
      // again and not inserted twice.
      t.id = demo_record_id({"transaction", organization_id, date, std::to_string(i)});
      // Times within a day are sorted, so once one payment lies ahead of the clock, every later
      // one does too.
      if (t.created_at >= now) break;
      if (!db.query_one("SELECT 1 FROM transactions WHERE id = ?", {*t.id})) insert_transaction(db, t);
    }
  }
}

}  // namespace wirasta
