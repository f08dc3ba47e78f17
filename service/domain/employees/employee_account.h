#pragma once

#include <optional>
#include <string>

#include "db/database.h"
#include "http/router.h"

namespace wirasta {

// Gives the employee `role_id`; an employee who signs in holds it in their
// membership too, in the same transaction. Refuses (409) to take the owner
// role from the business's last owner.
void move_role(Database& db, const std::string& organization_id, const std::string& employee_id,
               const std::optional<std::string>& user_id, const std::optional<std::string>& role_id);

// Deactivating and re-enabling, the sign-in account and the photo.
void add_employee_account_routes(Router& router);

}  // namespace wirasta
