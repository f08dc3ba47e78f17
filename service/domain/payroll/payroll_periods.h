#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

struct PayrollPeriod {
  std::string id;
  std::string organization_id;
  std::string period;  // YYYY-MM
  int year = 0;
  int month = 0;
  std::string from;
  std::string to;
  std::string status;
  std::optional<std::string> paid_at;

  // Accepts no day or bonus change and answers its snapshot.
  bool frozen() const { return status == "locked" || status == "unlocking" || status == "paid"; }
  bool cancelled() const { return status == "cancelled"; }
};

inline constexpr const char* kFrozenText = "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";
inline constexpr const char* kCancelledText = "Periode gaji ini sudah dibatalkan.";
inline constexpr const char* kPeriodNotFound = "Gaji tidak ditemukan.";

// Opens a period for every month from the organization's first month to the
// current one that has no live (not cancelled) period, and moves `draft`
// periods of ended months to `calculated`. Each step stands alone, so it runs
// inside or outside a transaction.
void ensure_periods(Database& db, const Clock& clock, const std::string& organization_id);

// Every period of the organization, newest month first (a cancelled period
// after the live one of its month).
std::vector<PayrollPeriod> list_periods(Database& db, const std::string& organization_id);
std::optional<PayrollPeriod> find_period(Database& db, const std::string& organization_id, const std::string& id);
// The live period holding `day`, if any.
std::optional<PayrollPeriod> live_period_on(Database& db, const std::string& organization_id, const std::string& day);

nlohmann::json period_json(const PayrollPeriod& p);

// The lines of a period in full form: the snapshot of a frozen or cancelled
// period, else computed now. `only_employee` limits them to one employee.
std::vector<nlohmann::json> period_lines(Database& db, const Clock& clock, const PayrollPeriod& p,
                                         const std::optional<std::string>& only_employee = std::nullopt);

struct PeriodLines {
  PayrollPeriod period;
  std::vector<nlohmann::json> lines;
};

// The periods that are not cancelled and that `wanted` accepts, newest first,
// each with its lines as period_lines() answers them; the months still to be
// paid are computed together in one pass.
std::vector<PeriodLines> lines_of_periods(Database& db, const Clock& clock, const std::string& organization_id,
                                          const std::function<bool(const PayrollPeriod&)>& wanted,
                                          const std::optional<std::string>& only_employee);

// The period's lines computed now, whatever its state.
std::vector<nlohmann::json> live_lines(Database& db, const Clock& clock, const PayrollPeriod& p);
// Keeps `lines` as the period's snapshot, replacing any earlier one.
void store_snapshot(Database& db, const PayrollPeriod& p, const std::vector<nlohmann::json>& lines);

}  // namespace wirasta
