#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The finance desk and three months of cash advances for the demo business,
// relative to the clock: the role "Keuangan" with its holder Fitri Handayani
// (`finance_user_id`, a Jakarta employee), advances in every status for Budi,
// Agus, Siti, Wahyu and Fitri with their ledgers, and the attendance bonus rule
// with two employees' own amounts. Each part is added once.
struct Repaid {
  int days_ago;
  std::int64_t amount;
  std::string note;
  std::string type = "manual_payment";
};

struct DemoAdvance {
  std::string employee;
  int days_ago;
  std::int64_t amount;
  std::string reason;
  std::string end_status;  // requested, approved, rejected, cancelled, or paid out
  std::optional<std::string> closing_reason;
  std::vector<Repaid> ledger;  // after the pay-out, which comes a day after the request
};

// Adds one advance of the employee named `a.employee` (none if there is no such
// employee), requested `a.days_ago` days before `today` and taken by the owner
// to its end status with its ledger.
void add_demo_advance(Database& db, const std::string& organization_id, const std::string& owner_id,
                      const std::string& zone, const std::string& today, const DemoAdvance& a);

void seed_demo_kasbon(Database& db, const Clock& clock, const std::string& organization_id,
                      const std::string& finance_user_id);

}  // namespace wirasta
