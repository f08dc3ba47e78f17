/*
 * Tests evaluate_clock, which takes a branch, a rule, a UTC instant and an optional position, and
 * decides whether a clock-in is allowed and with what status, score, meal eligibility and flags.
 * Most tests are tables of Case values run through expect_case, which checks every output field at
 * once. The cases pin down three rules. The weekday and windows are judged in the branch's own
 * timezone. Position checks run before time checks and flag every failure. Overlapping windows are
 * tried by start, then end. The last test checks the great-circle distance helper.
 */
#include <gtest/gtest.h>

#include "domain/attendance/evaluation.h"

namespace wirasta::testing {
namespace {

// Dereferences the parse result without a check, so every instant text a case passes must parse.
Instant at(const char* text) { return *parse_instant(text); }

// A Makassar branch (UTC+8) with its pin, 100 m radius, 50 m accuracy.
BranchSite makassar() { return {"Asia/Makassar", -5.1339, 119.4881, 100, 50}; }

// About `metres` north of the Makassar pin.
PositionReading north_of_pin(double metres, double accuracy_m = 10) {
  // Dividing by about 111 195 m per degree of latitude turns metres into a latitude offset; 150 m
  // gives about 0.00135°. Only latitude moves, so the distance to the pin is the requested metres.
  // The 10 m default accuracy is under the 50 m limit, so only distance can fail.
  return {-5.1339 + metres / 111195.0, 119.4881, accuracy_m};
}

// One expected outcome. Site and rule come last and have defaults, so only the no-pin and
// overlapping-window cases need to name them.
struct Case {
  std::string name;
  std::string at;  // UTC; 2026-01-05 is a Monday
  std::optional<PositionReading> position;
  std::string reason;
  std::string status;
  int score;
  bool meal;
  std::vector<std::string> flags;
  BranchSite site = makassar();
  AttendanceRule rule = default_attendance_rule();
};

void expect_case(const Case& c) {
  SCOPED_TRACE(c.name);
  const ClockEvaluation e = evaluate_clock(c.site, c.rule, at(c.at.c_str()), c.position);
  EXPECT_EQ(e.reason, c.reason);
  // Case has no allowed field: it is derived from the reason, so every case whose reason is not
  // "ok" also asserts a rejection.
  EXPECT_EQ(e.allowed, c.reason == "ok");
  EXPECT_EQ(e.status, c.status);
  EXPECT_EQ(e.score, c.score);
  EXPECT_EQ(e.meal_eligible, c.meal);
  // Flags are compared as an ordered vector, so the order in which the evaluation adds them is
  // part of what is tested.
  EXPECT_EQ(e.flags, c.flags);
}

// Taken together, the cases imply the default rule: 06:00–08:00 is present at 100 with a meal, to
// 10:00 is late at 75 with a meal, and to 13:00 is half a day at 50 without one. An end time holds
// its whole minute, so 08:00:59 and 13:00:30 still fall inside.
TEST(ClockEvaluation, WindowEdgesInTheBranchZone) {
  // Monday in Makassar: 06:00 WITA is 22:00 UTC on Sunday.
  const std::vector<Case> cases = {
      {"05:59 is before the first window", "2026-01-04T21:59:59.000Z", {}, "too_early", "rejected", 0, false, {}},
      {"06:00 opens the first window", "2026-01-04T22:00:00.000Z", {}, "ok", "present", 100, true, {}},
      {"08:00:59 is still inside the 08:00 end", "2026-01-05T00:00:59.000Z", {}, "ok", "present", 100, true, {}},
      {"08:01 is late", "2026-01-05T00:01:00.000Z", {}, "ok", "late", 75, true, {}},
      {"10:00 is still late", "2026-01-05T02:00:00.000Z", {}, "ok", "late", 75, true, {}},
      {"10:01 is half a day without meal", "2026-01-05T02:01:00.000Z", {}, "ok", "half_day", 50, false, {}},
      {"13:00 closes the last window", "2026-01-05T05:00:30.000Z", {}, "ok", "half_day", 50, false, {}},
      {"13:01 is after the windows", "2026-01-05T05:01:00.000Z", {}, "after_window", "rejected", 0, false, {}},
      {"23:59 is after the windows", "2026-01-05T15:59:00.000Z", {}, "after_window", "rejected", 0, false, {}},
  };
  for (const Case& c : cases) expect_case(c);
}

// The local date and weekday come from the branch zone, not from UTC. Saturday 23:00 UTC is Sunday
// locally, so the day is rejected as non-working even though Saturday is a working day.
TEST(ClockEvaluation, TheWeekdayAndDateAreTheBranchsNotUtcs) {
  // 23:00 UTC on Saturday (a working day) is 07:00 on Sunday in Makassar.
  const ClockEvaluation sunday = evaluate_clock(makassar(), default_attendance_rule(), at("2026-01-03T23:00:00.000Z"), {});
  EXPECT_EQ(sunday.reason, "non_working_day");
  EXPECT_EQ(sunday.local_date, "2026-01-04");
  EXPECT_EQ(sunday.local_time, "07:00:00");
  // 16:30 UTC on Sunday is already Monday 00:30 in Makassar, but still Sunday in Jakarta.
  const ClockEvaluation monday = evaluate_clock(makassar(), default_attendance_rule(), at("2026-01-04T16:30:00.000Z"), {});
  EXPECT_EQ(monday.reason, "too_early");
  EXPECT_EQ(monday.local_date, "2026-01-05");
  EXPECT_EQ(monday.local_time, "00:30:00");
  BranchSite jakarta = makassar();
  jakarta.timezone = "Asia/Jakarta";
  // Jakarta is UTC+7, so 16:30 UTC is 23:30 on Sunday there and the day is rejected, while the
  // same instant is Monday in Makassar.
  const ClockEvaluation still_sunday =
      evaluate_clock(jakarta, default_attendance_rule(), at("2026-01-04T16:30:00.000Z"), {});
  EXPECT_EQ(still_sunday.reason, "non_working_day");
  EXPECT_EQ(still_sunday.local_date, "2026-01-04");
}

// The position cases are all at 07:00 local time, so only the position decides them. Accuracy is
// named as the reason before the geofence when both fail. A geofence failure also outranks a
// non-working day.
TEST(ClockEvaluation, PositionChecksComeFirstAndFlagEveryFailure) {
  const char* monday_0700 = "2026-01-04T23:00:00.000Z";
  const char* sunday_0700 = "2026-01-03T23:00:00.000Z";
  BranchSite no_pin = makassar();
  // Clearing both coordinates leaves a branch with no pin. A reading then cannot be placed and is
  // rejected, but a clock-in without a reading falls back to the time check alone.
  no_pin.latitude.reset();
  no_pin.longitude.reset();
  const std::vector<Case> cases = {
      {"50 m away, accurate", monday_0700, north_of_pin(50), "ok", "present", 100, true, {}},
      {"accuracy exactly at the limit", monday_0700, north_of_pin(50, 50), "ok", "present", 100, true, {}},
      {"accuracy above the limit", monday_0700, north_of_pin(50, 51), "low_gps_accuracy", "rejected", 0, false,
       {"LOW_GPS_ACCURACY"}},
      {"150 m away", monday_0700, north_of_pin(150), "outside_geofence", "rejected", 0, false, {"OUTSIDE_GEOFENCE"}},
      {"far and inaccurate: accuracy is named, both flagged", monday_0700, north_of_pin(150, 80), "low_gps_accuracy",
       "rejected", 0, false, {"LOW_GPS_ACCURACY", "OUTSIDE_GEOFENCE"}},
      {"outside on a Sunday: the position is named first", sunday_0700, north_of_pin(150), "outside_geofence",
       "rejected", 0, false, {"OUTSIDE_GEOFENCE"}},
      {"inside on a Sunday: no position flag", sunday_0700, north_of_pin(10), "non_working_day", "rejected", 0, false,
       {}},
      {"no pin with a position", monday_0700, north_of_pin(0), "branch_coords_missing", "rejected", 0, false,
       {"BRANCH_COORDS_MISSING"}, no_pin},
      {"no pin without a position: only time counts", monday_0700, std::nullopt, "ok", "present", 100, true, {},
       no_pin},
  };
  for (const Case& c : cases) expect_case(c);

  // Within the 100 m radius, geofence_ok is true and the reported distance is close to the 50 m
  // requested.
  const ClockEvaluation near = evaluate_clock(makassar(), default_attendance_rule(), at(monday_0700), north_of_pin(50));
  EXPECT_TRUE(near.geofence_ok);
  ASSERT_TRUE(near.distance_m);
  EXPECT_NEAR(*near.distance_m, 50, 0.5);
  // Without a reading, geofence_ok is false and no distance is set, even though the same moment is
  // allowed by time.
  const ClockEvaluation unplaced = evaluate_clock(makassar(), default_attendance_rule(), at(monday_0700), {});
  EXPECT_FALSE(unplaced.geofence_ok);
  EXPECT_FALSE(unplaced.distance_m);
}

// At 07:15, four windows hold; sorted by start then end, the two 06:00–07:30 windows come first,
// and the earlier listed one wins, giving present at 100. At 08:00, 06:00–09:00 (half_day 40)
// precedes 07:00–09:00. Inverted windows are dropped: 11:30 finds nothing, and a rule holding only
// an inverted window reports no_window.
TEST(ClockEvaluation, OverlappingWindowsAreTriedByStartThenEnd) {
  AttendanceRule overlapping = default_attendance_rule();
  overlapping.windows = {
      {"07:00", "09:00", "late", 60, false},
      {"06:00", "09:00", "half_day", 40, false},
      {"06:00", "07:30", "present", 100, true},
      {"06:00", "07:30", "late", 10, false},  // same span as the one before: the earlier saved wins
      {"12:00", "11:00", "present", 100, true},  // ends before it starts: never holds a minute
      {"10:00", "10:30", "half_day", 50, false},
  };
  AttendanceRule inverted_only = default_attendance_rule();
  inverted_only.windows = {{"09:00", "08:00", "present", 100, true}};
  const std::vector<Case> cases = {
      {"07:15 lies in three windows", "2026-01-04T23:15:00.000Z", {}, "ok", "present", 100, true, {}, makassar(),
       overlapping},
      {"08:00 after the shortest ends", "2026-01-05T00:00:00.000Z", {}, "ok", "half_day", 40, false, {}, makassar(),
       overlapping},
      {"09:30 falls in a gap", "2026-01-05T01:30:00.000Z", {}, "after_window", "rejected", 0, false, {}, makassar(),
       overlapping},
      {"11:30 lies only in the inverted window", "2026-01-05T03:30:00.000Z", {}, "after_window", "rejected", 0, false,
       {}, makassar(), overlapping},
      {"a rule whose only window is inverted", "2026-01-05T00:30:00.000Z", {}, "no_window", "rejected", 0, false, {},
       makassar(), inverted_only},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(ClockEvaluation, GreatCircleDistance) {
  // Identical points give zero. The second pair must come out near 1 397 km, within 30 km.
  EXPECT_NEAR(distance_m(-6.2146, 106.9003, -6.2146, 106.9003), 0, 1e-6);
  // Jakarta to Makassar is about 1 400 km.
  EXPECT_NEAR(distance_m(-6.2146, 106.9003, -5.1339, 119.4881) / 1000, 1397, 30);
}

}  // namespace
}  // namespace wirasta::testing
