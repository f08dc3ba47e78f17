#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {


// Every employee of the organization as stored, active ones first, each
// group by name. Read under the database lock; written out after it by
// append_employee_list, as writing thousands of rows is the slow part.
std::vector<Row> employee_list_rows(Database& db, const std::string& organization_id);
// The rows as a JSON array of the list's fields; `countsAsStaff` and
// `attendanceRequired` are left out when true (absent means true), which
// keeps a long list about a seventh smaller.
// `compensation` of each row is the matching entry of `schemes`, JSON text.
void append_employee_list(std::string& out, const std::vector<Row>& rows, const std::vector<std::string>& schemes);
// One row of employee_list_rows with the list's fields, every one present.
nlohmann::json employee_list_item(const Row& row);
// One employee with every field; `compensation` is the scheme in force on
// `today`, else the next one to start.
nlohmann::json employee_json(Database& db, const std::string& employee_id, const std::string& today);

// Roles to offer in the employee form: each `id`, `name`, `slug` and
// `assignable` (every role but the owner's), built-in ones first.
nlohmann::json role_choices_json(Database& db, const std::string& organization_id);
// Branches to offer: `id`, `name`, `isActive`, active ones first.
nlohmann::json branch_choices_json(Database& db, const std::string& organization_id);

// The stored row an endpoint works on.
struct StoredEmployee {
  std::string id;
  std::string name;
  std::string status;
  std::optional<std::string> user_id;
  std::optional<std::string> email;
  std::optional<std::string> role_id;
  std::optional<std::string> branch_id;
  bool attendance_required = true;
  std::optional<std::int64_t> meal_allowance_amount;
};
StoredEmployee load_employee(Database& db, const std::string& employee_id);

}  // namespace wirasta
