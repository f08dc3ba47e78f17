/*
 * Entry point for demo data. Inside one transaction it makes sure every demo account exists with
 * the given password, builds the two businesses and their staff when they are missing, and then
 * runs the seeders for Bengkel Maju Jaya in a fixed order. Each step is guarded by a membership
 * check or by the seeder's own check. So a rerun resets passwords and flags and fills in only what
 * is missing. ids maps each demo email to its user id and is passed down so the helpers can add
 * members.
 */
#include "domain/demo/demo_seed.h"

#include <vector>

#include "domain/auth/accounts.h"
#include "domain/branches/branches.h"
#include "domain/demo/demo_attendance.h"
#include "domain/demo/demo_audit.h"
#include "domain/demo/demo_employees.h"
#include "domain/demo/demo_history.h"
#include "domain/demo/demo_kasbon.h"
#include "domain/demo/demo_payroll.h"
#include "domain/demo/demo_review.h"
#include "domain/demo/demo_jobs.h"
#include "domain/demo/demo_transactions.h"
#include "domain/organizations/organizations.h"

namespace wirasta {

namespace {

struct DemoAccount {
  std::string email;
  std::string name;
  bool disabled = false;
  bool platform_owner = false;
};

// A static list built once. Joko's account is disabled, and the two operator accounts are platform
// owners.
const std::vector<DemoAccount>& demo_accounts() {
  static const std::vector<DemoAccount> accounts = {
      {"owner@wirasta.test", "Hendra Wijaya"},
      {"supervisor@wirasta.test", "Dewi Lestari"},
      {"kasir@wirasta.test", "Rina Marlina"},
      {"karyawan@wirasta.test", "Budi Santoso"},
      {"nonaktif@wirasta.test", "Joko Susilo", true},
      {"baru@wirasta.test", "Andi Pratama"},
      {"operator@wirasta.test", "Operator Wirasta", false, true},
      {"tanpa-modul@wirasta.test", "Tono Sugiarto"},
      {"operator-admin@wirasta.test", "Sri Wahyuni", false, true},
      {"tanpa-karyawan@wirasta.test", "Eko Prasetyo"},
      {"manajer@wirasta.test", "Fajar Nugroho"},
      {"kepala-mekanik@wirasta.test", "Rudi Hartono"},
      {"laporan@wirasta.test", "Maya Sari"},
      {"keuangan@wirasta.test", "Fitri Handayani"},
  };
  return accounts;
}

// The account's id; a missing account is created, an existing one gets the
// demo password and flags back.
std::string ensure_account(Database& db, const Clock& clock, const DemoAccount& a, const std::string& hash) {
  // An existing account gets its password hash, disabled flag and platform_owner flag reset; its
  // name is left as it is.
  if (auto id = find_account_id(db, a.email)) {
    db.run("UPDATE user SET password_hash = ?, disabled = ?, platform_owner = ? WHERE id = ?",
           {hash, static_cast<std::int64_t>(a.disabled), static_cast<std::int64_t>(a.platform_owner), *id});
    return *id;
  }
  return create_account(db, clock, {a.name, a.email, hash, a.disabled, a.platform_owner});
}

// True for a membership in any organization, not only the demo business.
bool has_membership(Database& db, const std::string& user_id) {
  return db.query_one("SELECT 1 FROM members WHERE user_id = ?", {user_id}).has_value();
}

void place_branch(Database& db, const std::string& branch_id, const std::string& address, double latitude,
                  double longitude) {
  db.run("UPDATE branches SET address = ?, latitude = ?, longitude = ? WHERE id = ?",
         {address, latitude, longitude, branch_id});
}

// A branch with the default rule, paying a meal allowance of Rp 15.000.
std::string add_demo_branch(Database& db, const Clock& clock, const std::string& organization_id,
                            const std::string& name, const std::string& timezone, bool selfie_required = true) {
  const std::string id = add_branch(db, clock, organization_id, name, timezone);
  AttendanceRule rule = default_attendance_rule();
  rule.meal_allowance_amount = 15000;
  rule.selfie_required = selfie_required;
  save_attendance_rule(db, clock, id, rule);
  return id;
}

struct Staff {
  std::string email;
  std::string role_id;
  std::optional<std::string> branch;  // nullopt: member without an employee record
  std::string status = "active";
};

// Each entry becomes a member with its role and gets this organization set as active. Only entries
// with a branch get an employee record, named after the user account and given the entry's status.
void add_staff(Database& db, const Clock& clock, const std::string& organization_id, const std::vector<Staff>& staff,
               std::map<std::string, std::string>& ids) {
  for (const Staff& s : staff) {
    const std::string& user_id = ids[s.email];
    add_member(db, clock, organization_id, user_id, s.role_id);
    db.run("UPDATE user SET active_organization_id = ? WHERE id = ?", {organization_id, user_id});
    if (!s.branch) continue;
    auto name = db.query_one("SELECT name FROM user WHERE id = ?", {user_id})->text(0);
    add_employee(db, clock, {organization_id, user_id, s.branch, name, s.status, s.role_id});
  }
}

// Branches beyond the first two, custom roles and the manager. Kept apart so
// that a demo database seeded before they existed gets them on the next run.
void seed_branches_and_roles(Database& db, const Clock& clock, std::map<std::string, std::string>& ids) {
  auto found = db.query_one(
      "SELECT o.id, b.id FROM members m JOIN organizations o ON o.id = m.organization_id"
      " JOIN branches b ON b.organization_id = o.id AND b.name = 'Bengkel Maju Jaya Jakarta'"
      " WHERE m.user_id = ? AND o.name = 'Bengkel Maju Jaya'",
      {ids["owner@wirasta.test"]});
  if (!found) return;
  const std::string org = found->text(0);
  const std::string jakarta = found->text(1);
  // Opened recently: nobody has set its pin yet, so GPS clock-ins there are refused.
  add_demo_branch(db, clock, org, "Bengkel Maju Jaya Jayapura", "Asia/Jayapura");
  // Bandung is placed and then set inactive.
  const std::string bandung = add_demo_branch(db, clock, org, "Bengkel Maju Jaya Bandung", "Asia/Jakarta");
  place_branch(db, bandung, "Jl. Soekarno-Hatta No. 30, Bandung", -6.9383, 107.6221);
  db.run("UPDATE branches SET is_active = 0 WHERE id = ?", {bandung});

  // Both new roles copy the modules and permissions of the template at index 3 of default_roles().
  const RoleTemplate& employee_rights = default_roles().at(3);
  const std::string head_mechanic = create_role(
      db, clock, org, {"", "Kepala mekanik", employee_rights.modules, employee_rights.permissions}, false);
  create_role(db, clock, org, {"", "Magang", employee_rights.modules, employee_rights.permissions}, false);
  const std::string manager = create_role(
      db, clock, org,
      {"", "Manajer", {"employees", "roles", "branches"}, {"settings.manage", "branch.view", "employee.view_all"}},
      false);
  // Adding the manager gives the member that seed_demo checks before it calls this step again.
  add_staff(db, clock, org,
            {{"manajer@wirasta.test", manager, jakarta}, {"kepala-mekanik@wirasta.test", head_mechanic, jakarta}}, ids);
}

// A member who reads reports but may not export them; no employee record.
void seed_report_reader(Database& db, const Clock& clock, const std::string& organization_id,
                        std::map<std::string, std::string>& ids) {
  // This role has only report.view in the reports module, and the member is added without a
  // branch.
  const std::string reader =
      create_role(db, clock, organization_id, {"", "Pembaca laporan", {"reports"}, {"report.view"}}, false);
  add_staff(db, clock, organization_id, {{"laporan@wirasta.test", reader, std::nullopt}}, ids);
}

// Jakarta is created without the selfie requirement, while Makassar keeps it.
void seed_demo_business(Database& db, const Clock& clock, std::map<std::string, std::string>& ids) {
  const auto org = create_organization(db, clock, ids["owner@wirasta.test"], "Bengkel Maju Jaya", "Asia/Jakarta");
  const std::string jakarta =
      add_demo_branch(db, clock, org.id, "Bengkel Maju Jaya Jakarta", "Asia/Jakarta", /*selfie_required=*/false);
  place_branch(db, jakarta, "Jl. Raya Bekasi No. 12, Jakarta Timur", -6.2146, 106.9003);
  const std::string makassar = add_demo_branch(db, clock, org.id, "Bengkel Maju Jaya Makassar", "Asia/Makassar");
  place_branch(db, makassar, "Jl. Perintis Kemerdekaan No. 8, Makassar", -5.1339, 119.4881);
  const std::string no_modules = create_role(db, clock, org.id, {"", "Tanpa modul", {}, {}}, false);
  // Joko's employee is added as disabled, and the tanpa-karyawan account becomes a member without
  // an employee record.
  const std::vector<Staff> staff = {
      {"supervisor@wirasta.test", org.role_ids.at("supervisor"), jakarta},
      {"kasir@wirasta.test", org.role_ids.at("cashier"), jakarta},
      {"karyawan@wirasta.test", org.role_ids.at("employee"), makassar},
      {"nonaktif@wirasta.test", org.role_ids.at("employee"), jakarta, "disabled"},
      {"tanpa-modul@wirasta.test", no_modules, jakarta},
      {"tanpa-karyawan@wirasta.test", org.role_ids.at("employee"), std::nullopt},
  };
  add_staff(db, clock, org.id, staff, ids);
  // These three employees have no user account and no role.
  for (const auto& [name, branch] : std::vector<std::pair<std::string, std::string>>{
           {"Agus Setiawan", jakarta}, {"Siti Aminah", makassar}, {"Wahyu Hidayat", makassar}}) {
    add_employee(db, clock, {org.id, std::nullopt, branch, name, "active", std::nullopt});
  }
}

// Owned by the operator-admin account in the Asia/Jayapura zone, with one employee who has no
// account.
void seed_operator_business(Database& db, const Clock& clock, const std::string& owner_id) {
  const auto org = create_organization(db, clock, owner_id, "Toko Sumber Rejeki", "Asia/Jayapura");
  const std::string branch = add_demo_branch(db, clock, org.id, "Toko Sumber Rejeki Jayapura", "Asia/Jayapura");
  place_branch(db, branch, "Jl. Ahmad Yani No. 5, Jayapura", -2.5337, 140.7181);
  add_employee(db, clock, {org.id, std::nullopt, branch, "Yohanes Wenda", "active", std::nullopt});
}

}  // namespace

void seed_demo(Database& db, const Clock& clock, const PasswordHasher& hasher, const std::string& password,
               bool with_history) {
  // The password is hashed once and the same hash is given to every account.
  const std::string hash = hasher.hash(password);
  // All changes commit together at the end.
  Transaction tx(db);
  std::map<std::string, std::string> ids;
  for (const DemoAccount& a : demo_accounts()) ids[a.email] = ensure_account(db, clock, a, hash);
  // The owner's membership guards the base business; the manager's and the operator-admin's
  // memberships guard the two later steps.
  if (!has_membership(db, ids["owner@wirasta.test"])) seed_demo_business(db, clock, ids);
  if (!has_membership(db, ids["manajer@wirasta.test"])) seed_branches_and_roles(db, clock, ids);
  if (!has_membership(db, ids["operator-admin@wirasta.test"])) {
    seed_operator_business(db, clock, ids["operator-admin@wirasta.test"]);
  }
  // The business is found by its owner and its name. If it is not found, none of the area seeders
  // run.
  if (auto org = db.query_one("SELECT organization_id FROM members m JOIN organizations o ON o.id = m.organization_id"
                              " WHERE m.user_id = ? AND o.name = 'Bengkel Maju Jaya'",
                              {ids["owner@wirasta.test"]})) {
    if (!has_membership(db, ids["laporan@wirasta.test"])) seed_report_reader(db, clock, org->text(0), ids);
    seed_demo_employees(db, clock, org->text(0));
    seed_demo_kasbon(db, clock, org->text(0), ids["keuangan@wirasta.test"]);  // adds Fitri, before her day
    // Attendance runs before review, because review writes over days of that history. Payroll runs
    // after both.
    seed_demo_attendance(db, clock, org->text(0));
    seed_demo_review(db, clock, org->text(0));
    seed_demo_transactions(db, clock, org->text(0));
    seed_demo_jobs(db, clock, org->text(0));
    seed_demo_payroll(db, clock, org->text(0));
    if (with_history) seed_demo_history(db, clock, org->text(0));
  }
  // Audit entries are seeded for both owners, whether or not their businesses were just created.
  for (const char* owner : {"owner@wirasta.test", "operator-admin@wirasta.test"}) seed_demo_audit(db, clock, ids[owner]);
  tx.commit();
}

}  // namespace wirasta
