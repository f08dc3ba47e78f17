/*
 * Serves the organization's audit log: a list filtered by date range, action and entity, and one
 * entry in full. Both read through kEntryJoins, so every entry is scoped to the caller's
 * organization and carries the actor's name. The list's date range is either both ends given or 14
 * days ending on the organization's today, and the answer reports the range used.
 */
#include "domain/audit/audit_routes.h"
#include "domain/organizations/organizations.h"
#include "domain/query_params.h"

#include "app/app.h"
#include "db/list_query.h"
#include "db/row_json.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr int kAuditDefaultLimit = 50;
constexpr int kAuditMaxLimit = 200;
constexpr int kDefaultRangeDays = 14;
constexpr int kMaxRangeDays = 366;

// The actor's name as the people of the organization know it.
constexpr const char* kEntryJoins =
    "FROM audit_logs a LEFT JOIN user u ON u.id = a.actor_user_id WHERE a.organization_id = ?";
// A user with an empty display name is shown by name; with no matching user, both columns are
// null.
constexpr const char* kActorName = "CASE WHEN u.display_name <> '' THEN u.display_name ELSE u.name END";

// Formats a day as YYYY-MM-DD with zero padding.
std::string date_text(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

struct DateRange {
  std::string from;
  std::string to;
};

// Both ends or neither: no dates means the 14 days ending on the
// organization's today. A range is at most 366 days, both ends included.
DateRange requested_range(const httplib::Request& request, const std::string& today) {
  const auto from_text = query_param(request, "from");
  const auto to_text = query_param(request, "to");
  if (!from_text && !to_text) {
    // From is today minus 13 days, so the default range holds 14 days with both ends included;
    // today must parse as a calendar date.
    return {date_text(*parse_calendar_date(today) - std::chrono::days{kDefaultRangeDays - 1}), today};
  }
  const ApiError invalid = ApiError::invalid("Rentang tanggal tidak valid.");
  if (!from_text || !to_text) throw invalid;
  const auto from = parse_calendar_date(*from_text);
  const auto to = parse_calendar_date(*to_text);
  if (!from || !to) throw invalid;
  // The difference may be at most 365 days, which is 366 days counting both ends; from after to is
  // refused, while equal ends give one day.
  if (*from > *to || (*to - *from).count() >= kMaxRangeDays) throw invalid;
  // The dates are returned as the request gave them.
  return {*from_text, *to_text};
}

nlohmann::json json_or_null(const Row& row, std::size_t i) {
  // Stored JSON columns are parsed back, so the client receives objects rather than strings; NULL
  // stays null.
  return row.is_null(i) ? nlohmann::json() : nlohmann::json::parse(row.text(i));
}

void list_entries(RequestContext& ctx) {
  const auto& request = ctx.request;
  Database& db = ctx.db();
  const std::string organization_id = ctx.organization_id();
  const std::string today = organization_today(db, ctx.app.clock(), organization_id);
  const DateRange range = requested_range(request, today);
  const int limit = ListQuery::clamp_limit(query_param(request, "limit"), kAuditDefaultLimit, kAuditMaxLimit);

  ListQuery query(kEntryJoins, {organization_id});
  query.where("a.local_date >= ?", range.from).where("a.local_date <= ?", range.to);
  if (const auto action = query_param(request, "action")) query.where("a.action = ?", *action);
  if (const auto type = query_param(request, "entityType")) query.where("a.entity_type = ?", *type);
  if (const auto id = query_param(request, "entityId")) query.where("a.entity_id = ?", *id);

  nlohmann::json logs = nlohmann::json::array();
  // Ordered along the index on (organization, local date, time), or on
  // (organization, action, local date, time) for one action, so the newest
  // page is read without sorting the whole range.
  for (const Row& row : query.page(db, std::string("a.id, a.action, ") + kActorName +
                                           ", a.actor_user_id, a.local_date, a.created_at",
                                   "a.local_date DESC, a.created_at DESC, a.rowid DESC", limit)) {
    logs.push_back({{"id", row.text(0)},
                    {"action", row.text(1)},
                    {"actorDisplayName", text_or_null(row, 2)},
                    {"actorUserId", text_or_null(row, 3)},
                    {"localDate", row.text(4)},
                    {"createdAt", row.text(5)}});
  }
  ctx.send_json(200, {{"logs", logs}, {"today", today}, {"from", range.from}, {"to", range.to}});
}

void show_entry(RequestContext& ctx) {
  // The organization id is bound first and the entry id second, matching the order of the
  // placeholders in kEntryJoins and the appended condition.
  auto row = ctx.db().query_one(
      std::string("SELECT a.id, a.action, ") + kActorName +
          ", a.actor_user_id, a.entity_type, a.entity_id, a.local_date, a.created_at, a.reason, a.before_json,"
          " a.after_json, a.metadata_json " +
          kEntryJoins + " AND a.id = ?",
      {ctx.organization_id(), ctx.param("id")});
  // An entry of another organization is a 404, the same as one that does not exist.
  if (!row) throw ApiError::not_found();
  ctx.send_json(200, {{"log",
                       {{"id", row->text(0)},
                        {"action", row->text(1)},
                        {"actorDisplayName", text_or_null(*row, 2)},
                        {"actorUserId", text_or_null(*row, 3)},
                        {"entityType", row->text(4)},
                        {"entityId", text_or_null(*row, 5)},
                        {"localDate", row->text(6)},
                        {"createdAt", row->text(7)},
                        {"reason", text_or_null(*row, 8)},
                        {"before", json_or_null(*row, 9)},
                        {"after", json_or_null(*row, 10)},
                        {"metadata", json_or_null(*row, 11)}}}});
}

}  // namespace

void add_audit_routes(Router& router) {
  router.add("GET", "/api/audit-logs", Access::member().module("audit"), list_entries);
  // Both routes need the audit module; the entry route also passes a RecordScope on audit_logs by
  // id.
  router.add("GET", "/api/audit-logs/{id}", Access::member().module("audit"), show_entry, RecordScope{"audit_logs", "id", ""});
}

}  // namespace wirasta
