/*
 * Writes audit rows and strips secret-named members from their JSON snapshots on the way in.
 * write_audit looks up the organization's zone to date the row locally. Every before, after and
 * metadata snapshot passes through json_column, which runs without_secrets over the whole tree.
 */
#include "domain/audit/audit_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "domain/auth/secrets.h"
#include "http/json_body.h"

namespace wirasta {

namespace {

// Matching ignores case and underscores and looks for a mark anywhere in the name, so "API_Key"
// becomes "apikey" and "refresh_token" contains "token"; both members are dropped.
bool names_secret(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  constexpr std::array<std::string_view, 7> marks = {"password", "token",  "secret", "apikey",
                                                     "authorization", "cookie", "passwd"};
  return std::any_of(marks.begin(), marks.end(), [&](std::string_view m) { return name.find(m) != std::string::npos; });
}

SqlValue json_column(const nlohmann::json& value) {
  // A null snapshot is stored as SQL NULL rather than as the JSON text null.
  if (value.is_null()) return nullptr;
  return json_text(without_secrets(value));
}

}  // namespace

nlohmann::json without_secrets(const nlohmann::json& value) {
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) {
      // A matching member is left out entirely, not blanked; each kept member is filtered again at
      // its own depth.
      if (!names_secret(key)) out[key] = without_secrets(member);
    }
    return out;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(without_secrets(item));
    return out;
  }
  return value;
}

void write_audit(Database& db, const Clock& clock, const AuditEntry& entry) {
  const Instant now = clock.now();
  // If no organization row matches, an empty zone name is passed on to local_date.
  auto zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {entry.organization_id});
  db.run(
      "INSERT INTO audit_logs (id, organization_id, actor_user_id, action, entity_type, entity_id, reason,"
      " before_json, after_json, metadata_json, local_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {new_id(), entry.organization_id, nullable(entry.actor_user_id), entry.action, entry.entity_type,
       nullable(entry.entity_id), nullable(entry.reason), json_column(entry.before), json_column(entry.after),
       json_column(entry.metadata), local_date(now, zone ? zone->text(0) : ""), format_instant(now)});
}

}  // namespace wirasta
