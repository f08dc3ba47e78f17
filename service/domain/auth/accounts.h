#pragma once

#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

struct NewAccount {
  std::string name;
  std::string email;  // normalized
  std::string password_hash;
  bool disabled = false;
  bool platform_owner = false;
};

// Stores the account (display name = name) and answers its id.
std::string create_account(Database& db, const Clock& clock, const NewAccount& account);

std::optional<std::string> find_account_id(Database& db, const std::string& email);

}  // namespace wirasta
