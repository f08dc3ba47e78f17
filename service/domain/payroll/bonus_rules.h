#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/payroll/attendance_bonus.h"

namespace wirasta {

// The organization's stored rule, or the default one (off) when none is stored.
BonusRule load_bonus_rule(Database& db, const std::string& organization_id);
void store_bonus_rule(Database& db, const std::string& organization_id, const BonusRule& rule,
                      const std::string& updated_at);

// The employee's own bonus amount; none means the rule's amount.
std::optional<std::int64_t> employee_bonus_amount(Database& db, const std::string& employee_id);
void store_employee_bonus_amount(Database& db, const std::string& organization_id, const std::string& employee_id,
                                 std::optional<std::int64_t> amount, const std::string& updated_at);

nlohmann::json bonus_rule_json(const BonusRule& rule);

// A rule as a request sends it, checked whole: every field present and typed,
// days 0–31 and 1–31, statuses among the eight offered, each at most once and
// never in both lists, at least one present status, an amount when enabled.
// Refusals are 400s with Indonesian messages.
BonusRule checked_bonus_rule(const nlohmann::json& body);

}  // namespace wirasta
