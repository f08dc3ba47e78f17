#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "domain/attendance/attendance_rule.h"
#include "domain/clock.h"

namespace wirasta {

// Where a branch is and how close a clock action must be.
struct BranchSite {
  std::string timezone;
  std::optional<double> latitude;  // both or neither: a branch without a pin has neither
  std::optional<double> longitude;
  double geofence_radius_m = 100;
  double max_gps_accuracy_m = 50;
};

// A device position reading.
struct PositionReading {
  double latitude = 0;
  double longitude = 0;
  double accuracy_m = 0;
};

// The verdict on a clock-in at one moment (and, when given, one position).
struct ClockEvaluation {
  bool allowed = false;
  std::string reason;               // ok, too_early, after_window, non_working_day, outside_geofence,
                                    // low_gps_accuracy, branch_coords_missing, no_window
  std::vector<std::string> flags;   // BRANCH_COORDS_MISSING, LOW_GPS_ACCURACY, OUTSIDE_GEOFENCE
  bool geofence_ok = false;
  std::optional<double> distance_m;
  std::string local_date;  // YYYY-MM-DD in the branch zone
  std::string local_time;  // HH:MM:SS in the branch zone
  std::string status;      // the window's status, or "rejected"
  int score = 0;
  bool meal_eligible = false;
};

// Decides a clock-in against the branch and its rule. Pure: the same inputs
// always give the same verdict. The checks, first failure wins:
//  1. with a position only: the branch has a pin (branch_coords_missing), the
//     reading is accurate enough (low_gps_accuracy), it lies within the radius
//     by great-circle distance (outside_geofence);
//  2. the branch-local weekday is a working day (non_working_day);
//  3. the branch-local minute lies in a window, ends included; windows are
//     tried by start, then end, and the first that holds it wins (ok, with its
//     status, score and meal). Before the earliest window: too_early; else
//     after_window; a rule without a usable window: no_window.
// A refusal has status "rejected", score 0, no meal, and a flag for each
// position check that failed.
ClockEvaluation evaluate_clock(const BranchSite& branch, const AttendanceRule& rule, Instant at,
                               const std::optional<PositionReading>& position);

// What a clock action adds to the verdict: BRANCH_COARSE when the branch's
// radius is above 1000 m (a position that loose proves little), NORMAL when no
// other flag is set, and the meal allowance only when the rule pays one.
void complete_for_action(ClockEvaluation& evaluation, const BranchSite& branch, const AttendanceRule& rule);

// Adds `flag` to a flag list once; NORMAL stays only while it is the only flag.
void add_flag(std::vector<std::string>& flags, const std::string& flag);

// The reason's words as the client shows them ("Di luar area cabang", …).
std::string reason_label(const std::string& reason);

// Great-circle distance in metres (mean Earth radius 6 371 km).
double distance_m(double latitude_a, double longitude_a, double latitude_b, double longitude_b);

// The JSON form the client reads (`allowed`, `reason`, `flags`, `geofenceOk`,
// `distanceM`, `localDate`, `localTime`, `status`, `score`, `mealEligible`).
nlohmann::json evaluation_json(const ClockEvaluation& evaluation);

}  // namespace wirasta
