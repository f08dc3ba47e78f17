/*
 * Seeds the demo business's staff once. It adds a partner role and five more employees by name. It
 * then walks a fixed table that finds employees by name and sets their code, phone, hire date and
 * pay scheme periods. A few one-off updates and two avatars finish the job. The opening guard
 * checks for employee codes, which this function writes, so a second call returns before creating
 * the role or the new staff again.
 */
#include "domain/demo/demo_employees.h"

#include <optional>
#include <vector>

#include "domain/access/catalogue.h"
#include "domain/attendance/attendance_records.h"
#include "domain/auth/secrets.h"
#include "domain/demo/demo_selfie.h"
#include "domain/employees/employees.h"
#include "domain/employees/pay_schemes.h"
#include "domain/organizations/organizations.h"

namespace wirasta {

namespace {

// One row of the staff table. hired_days_ago counts back from today, so 900 puts the hire date 900
// days ago and -7 puts it a week ahead.
struct DemoStaff {
  std::string name;
  std::string code;
  std::string phone;
  int hired_days_ago;  // negative: starts later
  PayScheme scheme;
  std::optional<std::int64_t> raise_next_month;
};

// Builds a "fixed" scheme carrying `wage`, with the third value zero and no per-job rates; it is
// used for every daily-wage row of the table.
PayScheme daily(std::int64_t wage) { return {"fixed", wage, 0, {}}; }

// The first day of the month after `today`.
std::string next_month_start(const std::string& today) {
  // Expects a YYYY-MM-DD date. For a December day, month 12 becomes 13, so it is reset to 1 and
  // the year goes up, giving January 1st of the next year.
  int year = std::stoi(today.substr(0, 4));
  int month = std::stoi(today.substr(5, 2)) + 1;
  if (month == 13) {
    month = 1;
    ++year;
  }
  // Pads single-digit months so the result stays in YYYY-MM-DD form; month 3 becomes "03".
  const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
  return std::to_string(year) + "-" + mm + "-01";
}

}  // namespace

std::optional<std::string> demo_employee_id(Database& db, const std::string& organization_id, const std::string& name) {
  // The name must match exactly within the organization. No match gives nullopt, which the callers
  // treat as an employee to skip.
  auto row = db.query_one("SELECT id FROM employees WHERE organization_id = ? AND name = ?", {organization_id, name});
  if (!row) return std::nullopt;
  return row->text(0);
}

void seed_demo_employees(Database& db, const Clock& clock, const std::string& org) {
  // Any employee with a code means this ran before. Without this return, the partner role and the
  // five new staff would be created a second time.
  if (db.query_one("SELECT 1 FROM employees WHERE organization_id = ? AND employee_code IS NOT NULL", {org})) return;
  const std::string now = format_instant(clock.now());
  const std::string today = organization_today(db, clock, org);
  // Both branches must already exist under these exact names, because the row is dereferenced
  // without a check.
  const std::string jakarta =
      db.query_one("SELECT id FROM branches WHERE organization_id = ? AND name = 'Bengkel Maju Jaya Jakarta'", {org})->text(0);
  const std::string makassar =
      db.query_one("SELECT id FROM branches WHERE organization_id = ? AND name = 'Bengkel Maju Jaya Makassar'", {org})->text(0);

  // New staff of this version; everyone else was seeded before.
  const std::string partner_role = create_role(
      db, clock, org,
      {"", "Mitra usaha", {"home", "employees", "reports", "branches"}, {"organization.view", "organization.manage", "employee.view_all", "branch.view", "report.view"}},
      false);
  struct NewStaff {
    std::string name;
    std::string branch;
    std::optional<std::string> role;
  };
  // Only Bambang Sutrisno gets a role, the partner role; the other four are added with none. All
  // five get their codes and schemes from the table below, which finds them by name.
  for (const NewStaff& s : std::vector<NewStaff>{{"Hadi Kurniawan", jakarta, std::nullopt},
                                                 {"Putri Ayu", jakarta, std::nullopt},
                                                 {"Yusuf Ramadhan", makassar, std::nullopt},
                                                 {"Lina Kartika", makassar, std::nullopt},
                                                 {"Bambang Sutrisno", jakarta, partner_role}}) {
    add_employee(db, clock, {org, std::nullopt, s.branch, s.name, "active", s.role});
  }

  const std::vector<DemoStaff> staff = {
      {"Dewi Lestari", "BMJ-001", "0812-1000-2001", 900, daily(150000), std::nullopt},
      {"Rina Marlina", "BMJ-002", "0812-1000-2002", 700, daily(120000), 135000},
      {"Budi Santoso", "BMJ-003", "0812-1000-2003", 500, daily(110000), std::nullopt},
      {"Agus Setiawan", "BMJ-004", "0812-1000-2004", 650, {"hybrid", 80000, 60, {}}, std::nullopt},
      {"Siti Aminah", "BMJ-005", "0812-1000-2005", 420, {"percentage", 0, 50, {{"Servis", 40}, {"Overhaul", 30}}}, std::nullopt},
      {"Wahyu Hidayat", "BMJ-006", "0812-1000-2006", 380, daily(100000), std::nullopt},
      {"Joko Susilo", "BMJ-007", "0812-1000-2007", 1200, daily(100000), std::nullopt},
      {"Tono Sugiarto", "BMJ-008", "0812-1000-2008", 300, daily(100000), std::nullopt},
      {"Fajar Nugroho", "BMJ-009", "0812-1000-2009", 1000, daily(150000), std::nullopt},
      {"Rudi Hartono", "BMJ-010", "0812-1000-2010", 800, daily(140000), std::nullopt},
      {"Hadi Kurniawan", "BMJ-011", "0812-1000-2011", -7, daily(100000), std::nullopt},
      {"Putri Ayu", "BMJ-012", "0812-1000-2012", 200, daily(100000), std::nullopt},
      {"Yusuf Ramadhan", "BMJ-013", "0812-1000-2013", 150, daily(115000), std::nullopt},
      {"Lina Kartika", "BMJ-014", "0812-1000-2014", 90, daily(105000), std::nullopt},
      {"Bambang Sutrisno", "BMJ-015", "0812-1000-2015", 1500, daily(0), std::nullopt},
  };
  // Employees the table names but the business lacks are skipped.
  for (const DemoStaff& s : staff) {
    const auto id = demo_employee_id(db, org, s.name);
    if (!id) continue;
    // Dewi Lestari at 900 gets today minus 900 days; Hadi Kurniawan at -7 gets today plus 7.
    const std::string hired_on = add_days(today, -s.hired_days_ago);
    db.run("UPDATE employees SET employee_code = ?, phone = ?, hired_on = ?, updated_at = ? WHERE id = ?",
           {s.code, s.phone, hired_on, now, *id});
    // Bambang keeps his code, phone and hire date but gets no pay scheme.
    if (s.name == "Bambang Sutrisno") continue;  // a partner draws no wage
    // Staff hired more than 120 days ago get two periods: an earlier one from the hire date and
    // the current one from 90 days ago. In the earlier period a base salary above zero is 10000
    // lower, so 150000 was 140000, and a percentage scheme's company share is 5 higher.
    if (s.hired_days_ago > 120) {
      // A closed period at a lower pay before the current one.
      PayScheme earlier = s.scheme;
      if (earlier.base_salary > 0) earlier.base_salary -= 10000;
      if (earlier.type == "percentage") earlier.company_share_percent += 5;
      replace_scheme(db, now, org, *id, earlier, hired_on);
      replace_scheme(db, now, org, *id, s.scheme, add_days(today, -90));
    } else {
      // Staff hired 120 days ago or less, such as Lina at 90 or Hadi starting next week, get a
      // single period from the hire date.
      replace_scheme(db, now, org, *id, s.scheme, hired_on);
    }
    // Only Rina has a raise: a further period copies her current scheme with base salary 135000
    // and starts on the first day of next month.
    if (s.raise_next_month) {
      PayScheme raised = s.scheme;
      raised.base_salary = *s.raise_next_month;
      replace_scheme(db, now, org, *id, raised, next_month_start(today));
    }
  }
  // One-off traits: Putri need not clock in, Yusuf gets a personal 25000 meal allowance, Lina gets
  // an e-mail and Rudi a note.
  db.run("UPDATE employees SET attendance_required = 0 WHERE organization_id = ? AND name = 'Putri Ayu'", {org});
  db.run("UPDATE employees SET meal_allowance_amount = 25000 WHERE organization_id = ? AND name = 'Yusuf Ramadhan'", {org});
  db.run("UPDATE employees SET email = 'lina.kartika@bengkelmaju.test' WHERE organization_id = ? AND name = 'Lina Kartika'",
         {org});
  db.run("UPDATE employees SET notes = 'Spesialis kelistrikan mobil.' WHERE organization_id = ? AND name = 'Rudi Hartono'",
         {org});
  // Each photo goes to the employee's user account, so an employee without one gets none. INSERT
  // OR IGNORE skips a row that conflicts with an existing one, and new_id() supplies the version.
  for (const char* name : {"Dewi Lestari", "Budi Santoso"}) {
    db.run(
        "INSERT OR IGNORE INTO avatars (user_id, jpeg, version, updated_at)"
        " SELECT user_id, ?, ?, ? FROM employees WHERE organization_id = ? AND name = ? AND user_id IS NOT NULL",
        {demo_selfie_jpeg(), new_id(), now, org, std::string(name)});
  }
}

}  // namespace wirasta
