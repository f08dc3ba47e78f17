#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

struct PrincipalRole {
  std::string id;
  std::string slug;
  std::string name;
};

struct PrincipalEmployee {
  std::string id;
  std::optional<std::string> branch_id;
  std::string status;
  std::int64_t attendance_required = 1;
};

// Who is calling, and what they may do in their active organization.
struct Principal {
  std::string user_id;
  std::string session_id;
  bool disabled = false;
  bool platform_owner = false;
  std::optional<std::string> organization_id;
  std::optional<PrincipalRole> role;
  std::set<std::string> permissions;
  std::vector<std::string> modules;
  std::optional<PrincipalEmployee> employee;

  bool holds(std::string_view permission) const;
  bool has_module(std::string_view module) const;
};

// Sessions count as in use for this long after a request before the next
// request records its time again; this keeps reads from writing every time.
inline constexpr std::chrono::minutes kSessionTouchInterval{1};

// The principal behind a bearer token, or nothing when the token is unknown,
// revoked or expired. A disabled account holds no permission and no module.
std::optional<Principal> load_principal(Database& db, const Clock& clock, std::string_view token);

}  // namespace wirasta
