/*
 * Reads and writes branches and their attendance rules, and shapes them as JSON for clients. A
 * rule lives in two tables: one settings row per branch and an ordered list of windows.
 * save_attendance_rule rewrites both parts whole, and load_attendance_rule puts them back together
 * by position. The branch readers share one column list, so branch_fields_json can read fields by
 * index. branch_row_json then adds the rule, which costs further queries for each branch.
 */
#include "domain/branches/branches.h"

#include "domain/auth/secrets.h"

namespace wirasta {

namespace {

// branch_fields_json reads columns in this order by index, from 0 for id to 10 for is_active.
// Moving or adding a column shifts every index after it.
constexpr const char* kBranchColumns =
    "id, name, code, address, phone, timezone, latitude, longitude, geofence_radius_m, max_gps_accuracy_m, is_active";

// A branch row's own fields, as both the branch and the organization records carry them.
nlohmann::json branch_fields_json(const Row& b) {
  // Nullable text and real columns come out as JSON null rather than an empty string or zero, so a
  // client can tell an unset code or pin from a real value.
  const auto optional = [&](std::size_t i) { return b.is_null(i) ? nlohmann::json() : nlohmann::json(b.text(i)); };
  const auto number = [&](std::size_t i) { return b.is_null(i) ? nlohmann::json() : nlohmann::json(b.real(i)); };
  return {{"id", b.text(0)},
          {"name", b.text(1)},
          {"code", optional(2)},
          {"address", optional(3)},
          {"phone", optional(4)},
          {"timezone", b.text(5)},
          {"latitude", number(6)},
          {"longitude", number(7)},
          {"geofenceRadiusM", b.integer(8)},
          {"maxGpsAccuracyM", b.integer(9)},
          {"isActive", b.integer(10) != 0}};
}

nlohmann::json branch_row_json(Database& db, const Row& b) {
  nlohmann::json branch = branch_fields_json(b);
  // Each branch costs two more queries here: one for the rule row and one for its windows. A
  // branch without a rule row gets "rule": null.
  const auto rule = load_attendance_rule(db, b.text(0));
  branch["rule"] = rule ? attendance_rule_json(*rule) : nlohmann::json();
  return branch;
}

}  // namespace

std::string add_branch(Database& db, const Clock& clock, const std::string& organization_id, const std::string& name,
                       const std::string& timezone) {
  const std::string id = new_id();
  const std::string now = format_instant(clock.now());
  db.run(
      "INSERT INTO branches (id, organization_id, name, timezone, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)",
      {id, organization_id, name, timezone, now, now});
  // A new branch gets the default rule at once, so load_attendance_rule finds a rule for any
  // branch made here.
  save_attendance_rule(db, clock, id, default_attendance_rule());
  return id;
}

std::optional<AttendanceRule> load_attendance_rule(Database& db, const std::string& branch_id) {
  auto row = db.query_one(
      "SELECT working_days, meal_allowance_amount, selfie_required, clock_out_required, work_end_time"
      " FROM attendance_rules WHERE branch_id = ?",
      {branch_id});
  if (!row) return std::nullopt;
  AttendanceRule rule;
  // Working days are stored as JSON array text, the form save_attendance_rule writes. Text that
  // does not parse as an array of integers throws.
  rule.working_days = nlohmann::json::parse(row->text(0)).get<std::vector<int>>();
  rule.meal_allowance_amount = row->integer(1);
  rule.selfie_required = row->integer(2) != 0;
  rule.clock_out_required = row->integer(3) != 0;
  rule.work_end_time = row->optional_text(4);
  // Windows come back in stored position order, which is the vector order save_attendance_rule
  // wrote, so their order survives a round trip.
  for (const Row& w : db.query(
           "SELECT start_time, end_time, status, score, meal_eligible FROM attendance_windows"
           " WHERE branch_id = ? ORDER BY position",
           {branch_id})) {
    rule.windows.push_back({w.text(0), w.text(1), w.text(2), static_cast<int>(w.integer(3)), w.integer(4) != 0});
  }
  return rule;
}

void save_attendance_rule(Database& db, const Clock& clock, const std::string& branch_id, const AttendanceRule& rule) {
  // This is an upsert keyed on branch_id. A branch has at most one settings row, and saving again
  // overwrites it and refreshes updated_at.
  db.run(
      "INSERT INTO attendance_rules (branch_id, working_days, meal_allowance_amount, selfie_required,"
      " clock_out_required, work_end_time, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (branch_id) DO UPDATE SET working_days = excluded.working_days,"
      " meal_allowance_amount = excluded.meal_allowance_amount, selfie_required = excluded.selfie_required,"
      " clock_out_required = excluded.clock_out_required, work_end_time = excluded.work_end_time,"
      " updated_at = excluded.updated_at",
      {branch_id, nlohmann::json(rule.working_days).dump(), rule.meal_allowance_amount,
       static_cast<std::int64_t>(rule.selfie_required), static_cast<std::int64_t>(rule.clock_out_required),
       nullable(rule.work_end_time), format_instant(clock.now())});
  // All old windows are deleted first, then the current ones are written at positions 0, 1, 2 and
  // so on. A shorter list therefore leaves no stale windows, and an empty list leaves none.
  db.run("DELETE FROM attendance_windows WHERE branch_id = ?", {branch_id});
  std::int64_t position = 0;
  for (const WorkWindow& w : rule.windows) {
    db.run(
        "INSERT INTO attendance_windows (branch_id, position, start_time, end_time, status, score, meal_eligible)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {branch_id, position++, w.start, w.end, w.status, static_cast<std::int64_t>(w.score),
         static_cast<std::int64_t>(w.meal_eligible)});
  }
}

nlohmann::json attendance_rule_json(const AttendanceRule& rule) {
  nlohmann::json windows = nlohmann::json::array();
  for (const WorkWindow& w : rule.windows) {
    windows.push_back({{"start", w.start},
                       {"end", w.end},
                       {"status", w.status},
                       {"score", w.score},
                       {"mealEligible", w.meal_eligible}});
  }
  return {{"workingDays", rule.working_days},
          {"windows", windows},
          {"mealAllowanceAmount", rule.meal_allowance_amount},
          {"selfieRequired", rule.selfie_required},
          {"workEndTime", rule.work_end_time ? nlohmann::json(*rule.work_end_time) : nlohmann::json()},
          {"clockOutRequired", rule.clock_out_required}};
}

BranchSite load_branch_site(Database& db, const std::string& branch_id) {
  auto row = db.query_one(
      "SELECT timezone, latitude, longitude, geofence_radius_m, max_gps_accuracy_m FROM branches WHERE id = ?",
      {branch_id});
  // Radius and accuracy limit are stored as whole metres and widened to double for distance
  // checks.
  BranchSite site{row->text(0), std::nullopt, std::nullopt, static_cast<double>(row->integer(3)),
                  static_cast<double>(row->integer(4))};
  // The pin is set only when both coordinates are present. A branch with just one of them counts
  // as having no pin.
  if (!row->is_null(1) && !row->is_null(2)) {
    site.latitude = row->real(1);
    site.longitude = row->real(2);
  }
  return site;
}

nlohmann::json branch_json(Database& db, const std::string& branch_id) {
  auto row = db.query_one(std::string("SELECT ") + kBranchColumns + " FROM branches WHERE id = ?", {branch_id});
  return row ? branch_row_json(db, *row) : nlohmann::json();
}

nlohmann::json branch_list_json(Database& db, const std::string& organization_id) {
  nlohmann::json list = nlohmann::json::array();
  const std::string sql = std::string("SELECT ") + kBranchColumns +
                          " FROM branches WHERE organization_id = ? ORDER BY is_active DESC, name COLLATE NOCASE, id";
  for (const Row& b : db.query(sql, {organization_id})) {
    list.push_back(branch_row_json(db, b));
  }
  return list;
}

nlohmann::json organization_branches_json(Database& db, const std::string& organization_id) {
  nlohmann::json list = nlohmann::json::array();
  const std::string sql =
      std::string("SELECT ") + kBranchColumns + " FROM branches WHERE organization_id = ? ORDER BY created_at, name";
  // Fields only, no rule, so this list costs one query however many branches there are.
  for (const Row& b : db.query(sql, {organization_id})) list.push_back(branch_fields_json(b));
  return list;
}

}  // namespace wirasta
