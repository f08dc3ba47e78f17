#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

inline constexpr std::chrono::days kSessionLifetime{30};

struct SessionOrigin {
  std::optional<std::string> user_agent;
  std::optional<std::string> ip_address;
};

// Starts a session for the account and answers its token; only the token's
// digest is stored.
std::string open_session(Database& db, const Clock& clock, const std::string& user_id, const SessionOrigin& origin);

void revoke_session(Database& db, const Clock& clock, const std::string& session_id);

}  // namespace wirasta
