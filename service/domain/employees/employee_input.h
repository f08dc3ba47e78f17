#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/database.h"
#include "http/json_body.h"

namespace wirasta {

// Checks of single fields of the employee create and edit bodies. Each
// refuses with a 400 whose Indonesian message names the field.

// Trimmed; null when empty. Digits, spaces, "+" and "-", at most 20.
SqlValue checked_phone(const nlohmann::json& value);
// Trimmed; null when empty; at most 20 characters.
SqlValue checked_employee_code(const nlohmann::json& value);
// Trimmed; null when empty; at most 1000 characters; line breaks allowed.
SqlValue checked_notes(const nlohmann::json& value);
// A calendar day YYYY-MM-DD, or null.
SqlValue checked_hired_on(const nlohmann::json& value);
// Whole Rupiah 0–100.000.000, or null (the branch's amount applies).
SqlValue checked_meal_allowance(const nlohmann::json& value);
bool checked_flag(const nlohmann::json& value, std::string_view field);
// Normalized; null when empty.
std::optional<std::string> checked_email(const nlohmann::json& value);

// A role of the organization that may be given to staff (not the owner's).
std::string assignable_role(Database& db, const std::string& organization_id, const nlohmann::json& value);
// An active branch of the organization; `current` (the employee's own branch)
// stays acceptable after it was archived.
std::string usable_branch(Database& db, const std::string& organization_id, const nlohmann::json& value,
                          const std::optional<std::string>& current = std::nullopt);
// 409 when another employee of the organization has the code (any case).
void require_unused_code(Database& db, const std::string& organization_id, const SqlValue& code,
                         const std::string& except_employee_id = "");
// 422 USER_ALREADY_EXISTS, as sign-up answers, when an account has the address.
void require_unused_address(Database& db, const std::string& email, const std::optional<std::string>& except_user);

}  // namespace wirasta
