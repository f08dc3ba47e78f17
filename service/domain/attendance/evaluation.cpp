/*
 * Judges one clock action against a branch's position and a rule's days and windows, and gives a
 * ClockEvaluation. The great-circle distance to the branch decides the geofence and accuracy
 * checks, and the branch-local weekday and minute decide the working-day and window checks. Every
 * failed check adds its flag, but the first one decides the refusal reason. complete_for_action
 * then adds action-level flags and the meal-allowance rule, while add_flag keeps NORMAL only in a
 * list that has no other flag.
 */
#include "domain/attendance/evaluation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace wirasta {

namespace {

// Mean Earth radius in metres, used by the haversine formula in distance_m.
constexpr double kEarthRadiusM = 6371000.0;

// Points into rule.windows, so it is only valid while that rule lives; evaluate_clock uses it
// within its own call.
struct TimedWindow {
  int start;
  int end;
  const WorkWindow* window;
};

// The usable windows by start, then end, keeping the saved order among equals.
// A window whose times do not read, or that ends before it starts, never holds a minute.
std::vector<TimedWindow> ordered_windows(const AttendanceRule& rule) {
  std::vector<TimedWindow> out;
  for (const WorkWindow& w : rule.windows) {
    const auto start = minute_of_day(w.start);
    const auto end = minute_of_day(w.end);
    if (start && end && *start <= *end) out.push_back({*start, *end, &w});
  }
  // Example: windows saved as 08:01–10:00 and then 06:00–08:00 come out as 06:00 first. Two
  // windows with equal start and end keep their saved order.
  std::stable_sort(out.begin(), out.end(), [](const TimedWindow& a, const TimedWindow& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  return out;
}

}  // namespace

// Haversine formula. As an example, 0.001 degree of latitude gives about 111.2 m. The min keeps
// rounding from pushing sqrt(h) above 1, which would make asin return NaN.
double distance_m(double latitude_a, double longitude_a, double latitude_b, double longitude_b) {
  const double to_radians = std::numbers::pi / 180.0;
  const double phi_a = latitude_a * to_radians;
  const double phi_b = latitude_b * to_radians;
  const double d_phi = (latitude_b - latitude_a) * to_radians;
  const double d_lambda = (longitude_b - longitude_a) * to_radians;
  const double h = std::sin(d_phi / 2) * std::sin(d_phi / 2) +
                   std::cos(phi_a) * std::cos(phi_b) * std::sin(d_lambda / 2) * std::sin(d_lambda / 2);
  return 2 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(h)));
}

ClockEvaluation evaluate_clock(const BranchSite& branch, const AttendanceRule& rule, Instant at,
                               const std::optional<PositionReading>& position) {
  ClockEvaluation e;
  const LocalMoment local = local_moment(at, branch.timezone);
  e.local_date = local.date;
  e.local_time = local.time;

  std::string refusal;
  // Only the first reason is kept, but every flag is collected. Low accuracy is checked before the
  // geofence, so a reading that fails both reports low_gps_accuracy.
  const auto refuse = [&](const std::string& reason, const std::string& flag) {
    if (refusal.empty()) refusal = reason;
    if (!flag.empty()) e.flags.push_back(flag);
  };
  if (position) {
    if (!branch.latitude || !branch.longitude) {
      refuse("branch_coords_missing", "BRANCH_COORDS_MISSING");
    } else {
      const double distance = distance_m(*branch.latitude, *branch.longitude, position->latitude, position->longitude);
      // Rounded to 0.1 m for display; the geofence test uses the unrounded distance.
      e.distance_m = std::round(distance * 10) / 10;
      e.geofence_ok = distance <= branch.geofence_radius_m;
      if (position->accuracy_m > branch.max_gps_accuracy_m) refuse("low_gps_accuracy", "LOW_GPS_ACCURACY");
      if (!e.geofence_ok) refuse("outside_geofence", "OUTSIDE_GEOFENCE");
    }
  }
  if (std::find(rule.working_days.begin(), rule.working_days.end(), local.weekday) == rule.working_days.end()) {
    refuse("non_working_day", "");
  }
  const std::vector<TimedWindow> windows = ordered_windows(rule);
  const TimedWindow* holding = nullptr;
  // Windows are scanned in start order, so when windows overlap the earliest-starting one that
  // holds the minute wins.
  for (const TimedWindow& w : windows) {
    if (local.minute_of_day >= w.start && local.minute_of_day <= w.end) {
      holding = &w;
      break;
    }
  }
  if (!holding) {
    if (windows.empty()) {
      refuse("no_window", "");
    } else {
      // too_early applies only before the first window starts. A minute in a gap between two
      // windows reports after_window, like one after the last window.
      refuse(local.minute_of_day < windows.front().start ? "too_early" : "after_window", "");
    }
  }

  if (!refusal.empty()) {
    e.allowed = false;
    e.reason = refusal;
    e.status = "rejected";
    e.score = 0;
    e.meal_eligible = false;
    return e;
  }
  e.allowed = true;
  e.reason = "ok";
  e.status = holding->window->status;
  e.score = holding->window->score;
  e.meal_eligible = holding->window->meal_eligible;
  return e;
}

nlohmann::json evaluation_json(const ClockEvaluation& e) {
  return {{"allowed", e.allowed},
          {"reason", e.reason},
          {"flags", e.flags},
          {"geofenceOk", e.geofence_ok},
          {"distanceM", e.distance_m ? nlohmann::json(*e.distance_m) : nlohmann::json()},
          {"localDate", e.local_date},
          {"localTime", e.local_time},
          {"status", e.status},
          {"score", e.score},
          {"mealEligible", e.meal_eligible}};
}

// Duplicates are ignored. Any other flag removes NORMAL, and NORMAL is added only to an empty
// list. Example: [NORMAL] plus OUTSIDE_GEOFENCE gives [OUTSIDE_GEOFENCE].
void add_flag(std::vector<std::string>& flags, const std::string& flag) {
  if (std::find(flags.begin(), flags.end(), flag) != flags.end()) return;
  if (flag != "NORMAL") std::erase(flags, std::string("NORMAL"));
  else if (!flags.empty()) return;
  flags.push_back(flag);
}

void complete_for_action(ClockEvaluation& evaluation, const BranchSite& branch, const AttendanceRule& rule) {
  // A geofence wider than 1000 m is flagged as coarse.
  if (branch.geofence_radius_m > 1000) add_flag(evaluation.flags, "BRANCH_COARSE");
  if (evaluation.flags.empty()) evaluation.flags.push_back("NORMAL");
  // Eligibility is cleared when the rule pays no allowance, so a window's meal mark has no effect
  // at amount 0.
  if (rule.meal_allowance_amount <= 0) evaluation.meal_eligible = false;
}

std::string reason_label(const std::string& reason) {
  static const std::map<std::string, std::string> labels = {
      {"ok", "Dalam jendela jam"},
      {"too_early", "Terlalu awal"},
      {"after_window", "Di luar jam"},
      {"non_working_day", "Hari non-kerja"},
      {"outside_geofence", "Di luar area cabang"},
      {"low_gps_accuracy", "Akurasi GPS terlalu rendah"},
      {"branch_coords_missing", "Koordinat cabang belum diisi"},
  };
  const auto found = labels.find(reason);
  // Reasons missing from the map, no_window among them, fall back to the label for having no
  // window.
  return found == labels.end() ? "Belum ada jendela jam" : found->second;
}

}  // namespace wirasta
