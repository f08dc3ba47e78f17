/*
 * Checks the attendance-bonus evaluator against a table of cases played on the first week of March
 * 2027. It then checks the payroll bonus routes: the seeded rule and per-employee amounts, which
 * rule and amount bodies are accepted, the audit rows that accepted changes leave, and which
 * accounts may read or change them.
 */
#include <gtest/gtest.h>

#include "domain/payroll/attendance_bonus.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// March 2027 starts on a Monday; the branch works Monday to Saturday.
BonusInputs march(std::vector<BonusDay> records) {
  BonusInputs in;
  // The rule is enabled and pays 200000. It needs at least 3 present days and refuses the bonus at
  // 2 absences. Late counts as present and absent as absent.
  in.rule = {true, 200000, 3, 2, {"present", "late"}, {"absent"}};
  in.records = std::move(records);
  in.period_start = "2027-03-01";
  in.period_end = "2027-03-31";
  // Only days up to and including yesterday have ended, so only those can count as missing.
  in.yesterday = "2027-03-06";  // Mon 1 … Sat 6 have ended
  in.working_days = {1, 2, 3, 4, 5, 6};
  return in;
}

// Turns one status per day into records for 1, 2, 3… March. An empty status leaves that day
// without a record: an empty entry at index 3 means no record for 2027-03-04. The date takes a
// single digit, so only the first nine days can be built.
std::vector<BonusDay> week(const std::vector<std::string>& statuses) {
  std::vector<BonusDay> days;
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    if (!statuses[i].empty()) days.push_back({"2027-03-0" + std::to_string(i + 1), statuses[i]});
  }
  return days;
}

TEST(AttendanceBonus, EvaluatorTable) {
  struct Case {
    std::string name;
    BonusInputs in;
    std::string source;
    bool granted;
    std::int64_t amount;
    std::optional<int> present, absent;
  };
  // Takes the inputs by value, so each case changes its own copy of march().
  const auto with = [](BonusInputs in, auto change) {
    change(in);
    return in;
  };
  const auto full = week({"present", "present", "late", "present", "present", "present"});
  // With absent counting, the three ended working days that have no record count as three
  // absences. That reaches the limit of 2, so the bonus is refused.
  const auto three = week({"present", "late", "present", "", "", ""});  // Thu–Sat missing
  // Where the source is "none", no rule was applied, and present and absent stay nullopt.
  std::vector<Case> cases = {
      {"all present", march(full), "rule", true, 200000, 6, 0},
      {"exactly the minimum", march(week({"present", "present", "present", "leave", "leave", "leave"})), "rule",
       true, 200000, 3, 0},
      {"below the minimum", march(week({"present", "present", "sick", "sick", "sick", "sick"})), "rule", false, 0, 2,
       0},
      {"absences reach the limit", march(week({"present", "present", "present", "absent", "absent", "leave"})),
       "rule", false, 0, 3, 2},
      {"late counted absent", with(march(full), [](BonusInputs& in) {
         // With only "present" counting as present, the one late day becomes an absence. That
         // gives 5 present and 1 absent, which is under the limit of 2, so the bonus holds.
         in.rule.present_statuses = {"present"};
         in.rule.absent_statuses = {"absent", "late"};
       }), "rule", true, 200000, 5, 1},
      {"missing working days count when absent does", march(three), "rule", false, 0, 3, 3},
      {"missing days ignored when absent does not count",
       with(march(three), [](BonusInputs& in) { in.rule.absent_statuses = {"sick"}; }), "rule", true, 200000, 3, 0},
      {"no missing days for staff who need not attend",
       with(march(three), [](BonusInputs& in) { in.attendance_required = false; }), "rule", true, 200000, 3, 0},
      {"no missing days before the hire date",
       with(march(week({"", "", "", "present", "present", "present"})),
            [](BonusInputs& in) { in.hired_on = "2027-03-04"; }),
       "rule", true, 200000, 3, 0},
      {"days not yet ended are not missing",
       with(march(three), [](BonusInputs& in) { in.yesterday = "2027-03-03"; }), "rule", true, 200000, 3, 0},
      {"Sunday is no working day",
       with(march(three), [](BonusInputs& in) {
         // Sunday the 7th has ended but is not in working_days, so the missing days stay at 3. The
         // limit is raised to 4 so that 3 absences still pass.
         in.yesterday = "2027-03-07";
         in.rule.absent_limit = 4;
       }), "rule", true, 200000, 3, 3},
      {"own amount", with(march(full), [](BonusInputs& in) { in.employee_amount = 300000; }), "rule", true, 300000, 6,
       0},
      {"own amount 0 takes no bonus", with(march(full), [](BonusInputs& in) { in.employee_amount = 0; }), "none",
       false, 0, std::nullopt, std::nullopt},
      {"rule off", with(march(full), [](BonusInputs& in) { in.rule.enabled = false; }), "none", false, 0,
       std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BonusVerdict v = evaluate_attendance_bonus(c.in);
    EXPECT_EQ(v.source, c.source);
    EXPECT_EQ(v.granted, c.granted);
    EXPECT_EQ(v.amount, c.amount);
    EXPECT_EQ(v.present_days, c.present);
    EXPECT_EQ(v.absent_days, c.absent);
  }
}

TEST(AttendanceBonus, SettingsRoutes) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json seeded = json_of(server.get("/api/payroll/bonus", owner));
  EXPECT_EQ(seeded["rule"], (json{{"enabled", true},
                                  {"amount", 200000},
                                  {"minPresentDays", 20},
                                  {"absentLimit", 3},
                                  {"presentStatuses", {"present", "late"}},
                                  {"absentStatuses", {"absent"}}}));
  // Maps each listed employee's display name to their own amount. A null means no own amount is
  // set. Names not in the map are not listed at all.
  std::map<std::string, json> amounts;
  for (const json& e : seeded["employees"]) amounts[e["displayName"]] = e["amount"];
  EXPECT_EQ(amounts["Wahyu Hidayat"], 0);
  EXPECT_EQ(amounts["Dewi Lestari"], 300000);
  EXPECT_TRUE(amounts["Budi Santoso"].is_null());
  EXPECT_FALSE(amounts.contains("Joko Susilo"));       // disabled
  EXPECT_FALSE(amounts.contains("Bambang Sutrisno"));  // a partner, not staff
  EXPECT_FALSE(amounts.contains("Hendra Wijaya"));     // the owner

  // A disabled rule with amount 0, no minimum and an empty absent list is the valid base. Each
  // case below changes or removes one of its keys.
  const json good = {{"enabled", false},  {"amount", 0},   {"minPresentDays", 0}, {"absentLimit", 1},
                     {"presentStatuses", {"present"}}, {"absentStatuses", json::array()}};
  // A discarded json value means the key is erased from the body rather than set.
  const auto changed = [&](const std::string& key, const json& value) {
    json body = good;
    if (value.is_discarded()) {
      body.erase(key);
    } else {
      body[key] = value;
    }
    return body;
  };
  // Only the first two bodies are accepted. They are also the two rule changes counted in the
  // audit log further down.
  const std::vector<std::pair<json, int>> cases = {
      {good, 204},
      {changed("minPresentDays", 31), 204},
      {changed("absentLimit", 0), 400},
      {changed("absentLimit", 32), 400},
      {changed("minPresentDays", 100), 400},
      {changed("minPresentDays", 7.5), 400},
      {changed("amount", -1), 400},
      {changed("amount", 1000000001), 400},
      {changed("enabled", true), 400},  // enabled without an amount
      {changed("enabled", "yes"), 400},
      {changed("presentStatuses", json::array()), 400},
      {changed("presentStatuses", {"present", "present"}), 400},
      {changed("presentStatuses", {"alpha"}), 400},
      {changed("absentStatuses", {"present"}), 400},  // in both lists
      {changed("absentStatuses", json::value_t::discarded), 400},
      {changed("extra", 1), 400},
  };
  for (const auto& [body, answer] : cases) {
    EXPECT_EQ(server.send("PUT", "/api/payroll/bonus/rule", body, owner)->status, answer) << body.dump();
  }
  // The last accepted body set 31, so none of the refused bodies after it changed the stored rule.
  EXPECT_EQ(json_of(server.get("/api/payroll/bonus", owner))["rule"]["minPresentDays"], 31);

  const std::string budi = server.scalar("SELECT id FROM employees WHERE name = 'Budi Santoso'");
  const std::string path = "/api/payroll/bonus/employees/" + budi;
  // 0 and a positive amount set an own amount, and null clears it. A negative, a fraction or a
  // string is refused.
  for (const auto& [amount, answer] : std::vector<std::pair<json, int>>{
           {0, 204}, {150000, 204}, {nullptr, 204}, {-1, 400}, {1.5, 400}, {"100", 400}}) {
    EXPECT_EQ(server.send("PUT", path, {{"amount", amount}}, owner)->status, answer) << amount.dump();
  }
  // A body without the amount key is refused rather than read as null.
  EXPECT_EQ(server.send("PUT", path, json::object(), owner)->status, 400);
  // The last accepted put was null, so no own-amount row is left. The audit count below matches
  // the three accepted puts.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM employee_bonus_amounts WHERE employee_id = ?", {budi}), "0");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'payroll.bonus_employee'"), "3");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'payroll.bonus_rule'"), "2");

  const std::string outsider = server.scalar("SELECT id FROM employees WHERE name = 'Yohanes Wenda'");
  // Each row gives the answers for the four accounts in order, the last of which has no session.
  // An employee that these accounts cannot reach answers 404 to the ones allowed to change
  // amounts, and 403 to the one without the right.
  expect_rights(server, {"owner@wirasta.test", "manajer@wirasta.test", "keuangan@wirasta.test", ""},
                {{"GET", "/api/payroll/bonus", nullptr, {200, 200, 403, 401}},
                 {"PUT", "/api/payroll/bonus/employees/" + outsider, {{"amount", 1}}, {404, 404, 403, 401}}});
}

}  // namespace
}  // namespace wirasta::testing
