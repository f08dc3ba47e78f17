/*
 * Back-dates the demo business's audit trail so it reads as a history. The opening entry moves
 * back 60 days, each custom role and employee gets a creation entry on its own day, and disabled
 * employees get a later disable entry. It runs once per business. Each entry goes through
 * write_audit under a separate clock set to the target moment.
 */
#include "domain/demo/demo_audit.h"

#include <map>

#include "domain/attendance/attendance_records.h"
#include "domain/audit/audit_writer.h"

namespace wirasta {

namespace {

constexpr int kOpenedDaysAgo = 60;

// How many days before today each demo employee was added; anyone not
// named joined yesterday.
const std::map<std::string, int>& days_since_joining() {
  // Names missing from this map count as joining 1 day ago.
  static const std::map<std::string, int> days = {
      {"Dewi Lestari", 58},  {"Budi Santoso", 58},  {"Rina Marlina", 52},   {"Agus Setiawan", 45},
      {"Siti Aminah", 45},   {"Wahyu Hidayat", 38}, {"Joko Susilo", 33},    {"Tono Sugiarto", 20},
      {"Yohanes Wenda", 12}, {"Fajar Nugroho", 9},  {"Rudi Hartono", 3},
  };
  return days;
}

// Custom roles, created the day their first holder joined.
const std::map<std::string, int>& days_since_role_created() {
  static const std::map<std::string, int> days = {
      {"Tanpa modul", 20}, {"Manajer", 9}, {"Magang", 6}, {"Kepala mekanik", 3}};
  return days;
}

// Writes `entry` as if it happened `days_ago` days before today in the
// business's zone, at `minute` past local midnight.
void write_back_dated(Database& db, const std::string& today, const std::string& zone, int days_ago, int minute,
                      const AuditEntry& entry) {
  Clock then;
  // The separate Clock keeps running from the set moment, so the stamp is the target plus the time
  // write_audit takes to read it.
  then.set(local_day_start(add_days(today, -days_ago), zone) + std::chrono::minutes{minute});
  write_audit(db, then, entry);
}

}  // namespace

void seed_demo_audit(Database& db, const Clock& clock, const std::string& owner_user_id) {
  const auto org = db.query_one(
      "SELECT o.id, o.timezone FROM members m JOIN roles r ON r.id = m.role_id"
      " JOIN organizations o ON o.id = m.organization_id WHERE m.user_id = ? AND r.slug = 'admin'"
      " ORDER BY m.created_at LIMIT 1",
      {owner_user_id});
  // Only the user's earliest admin membership is used; a user with none gets no entries.
  if (!org) return;
  const std::string organization_id = org->text(0);
  const std::string zone = org->text(1);
  // An existing employee.create entry marks the trail as already seeded, so repeated runs add
  // nothing.
  if (db.query_one("SELECT 1 FROM audit_logs WHERE organization_id = ? AND action = 'employee.create'",
                   {organization_id})) {
    return;
  }
  const std::string today = local_date(clock.now(), zone);

  // The business was opened before anyone joined it.
  const std::string opened = format_instant(local_day_start(add_days(today, -kOpenedDaysAgo), zone) +
                                            std::chrono::minutes{8 * 60 + 30});
  // Only the opening entry's stamp and local date move; its other fields stay as written.
  db.run("UPDATE audit_logs SET created_at = ?, local_date = ? WHERE organization_id = ? AND action = 'organization.create'",
         {opened, add_days(today, -kOpenedDaysAgo), organization_id});

  // Entries share one running minute: roles from 09:00 in steps of 3, in name order, then
  // employees continuing in steps of 7. For example, after four roles the first employee lands at
  // 09:12. A minute past midnight would spill into the following local day.
  int minute = 9 * 60;
  for (const Row& role : db.query("SELECT id, name FROM roles WHERE organization_id = ? AND is_system = 0 ORDER BY name",
                                  {organization_id})) {
    const auto days = days_since_role_created().find(role.text(1));
    write_back_dated(db, today, zone, days == days_since_role_created().end() ? 1 : days->second, minute,
                     {organization_id, owner_user_id, "role.create", "role", role.text(0), std::nullopt, nullptr,
                      {{"name", role.text(1)}}, nullptr});
    minute += 3;
  }

  for (const Row& employee : db.query(
           "SELECT e.id, e.name, e.branch_id, b.name, e.status, e.user_id IS NOT NULL FROM employees e"
           " LEFT JOIN branches b ON b.id = e.branch_id WHERE e.organization_id = ? ORDER BY e.name",
           {organization_id})) {
    const auto days = days_since_joining().find(employee.text(1));
    const int joined = days == days_since_joining().end() ? 1 : days->second;
    const nlohmann::json after = {{"name", employee.text(1)},
                                  {"branchId", employee.optional_text(2) ? nlohmann::json(employee.text(2)) : nullptr},
                                  {"branchName", employee.optional_text(3) ? nlohmann::json(employee.text(3)) : nullptr},
                                  {"status", "active"},
                                  {"hasLogin", employee.integer(5) != 0}};
    write_back_dated(db, today, zone, joined, minute, {organization_id, owner_user_id, "employee.create", "employee",
                                                       employee.text(0), std::nullopt, nullptr, after, nullptr});
    minute += 7;
    if (employee.text(4) == "disabled") {
      // Disables are dated 5 days back at 16:10, whenever the employee joined.
      write_back_dated(db, today, zone, 5, 16 * 60 + 10,
                       {organization_id, owner_user_id, "employee.disable", "employee", employee.text(0),
                        "Sudah tidak bekerja di bengkel", {{"status", "active"}}, {{"status", "disabled"}}, nullptr});
    }
  }
}

}  // namespace wirasta
