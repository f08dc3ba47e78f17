#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/access/catalogue.h"
#include "domain/clock.h"

namespace wirasta {

// The organization's IANA time zone ("" for an unknown organization).
std::string organization_zone(Database& db, const std::string& organization_id);
// The organization's calendar day now, in its own zone.
std::string organization_today(Database& db, const Clock& clock, const std::string& organization_id);

// Stores a role with its modules and permissions; answers its id. A built-in
// role keeps the template's slug; a custom one is `custom-<id>`.
std::string create_role(Database& db, const Clock& clock, const std::string& organization_id,
                        const RoleTemplate& role, bool is_system);

void add_member(Database& db, const Clock& clock, const std::string& organization_id, const std::string& user_id,
                const std::string& role_id);

struct NewEmployee {
  std::string organization_id;
  std::optional<std::string> user_id;  // none for staff who do not sign in
  std::optional<std::string> branch_id;
  std::string name;
  std::string status = "active";
  std::optional<std::string> role_id;  // none: the organization's "Mekanik"
};

std::string add_employee(Database& db, const Clock& clock, const NewEmployee& employee);

struct NewOrganization {
  std::string id;
  std::map<std::string, std::string> role_ids;  // by slug
};

// Creates the organization with its default roles, makes `owner_user_id` its
// owner (role `admin`) and makes it the owner's active organization.
NewOrganization create_organization(Database& db, const Clock& clock, const std::string& owner_user_id,
                                    const std::string& name, const std::string& timezone);

// The current-organization record: the organization and its branches.
nlohmann::json organization_record(Database& db, const std::string& organization_id);

}  // namespace wirasta
