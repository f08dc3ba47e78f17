#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

struct AuditEntry {
  std::string organization_id;
  std::optional<std::string> actor_user_id;
  std::string action;  // e.g. "role.update"
  std::string entity_type;
  std::optional<std::string> entity_id;
  std::optional<std::string> reason;
  nlohmann::json before;  // null when there is nothing to show
  nlohmann::json after;
  nlohmann::json metadata;
};

// A copy of `value` without any member whose name marks a secret (passwords,
// tokens, secrets, keys, authorization, cookies), at any depth.
nlohmann::json without_secrets(const nlohmann::json& value);

// Records one entry in the organization's audit trail, dated in the
// organization's zone, with secrets removed from every snapshot.
void write_audit(Database& db, const Clock& clock, const AuditEntry& entry);

}  // namespace wirasta
