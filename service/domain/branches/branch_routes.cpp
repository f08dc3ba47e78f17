/*
 * Branch endpoints: listing, showing, creating and patching branches, and replacing a branch's
 * attendance rule. Each writing handler validates the whole request before opening a transaction,
 * makes its changes, records audit entries through write_audit and commits before replying.
 * Readers such as whole_number, optional_line, coordinate, read_window and read_rule turn JSON
 * into SQL values or rule structs and throw ApiError at the first bad field. Update splits one
 * PATCH into an edit part and an archive part, each with its own right and its own audit entry.
 */
#include "domain/branches/branch_routes.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/branches/branches.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

const char* const kZoneMessage = "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura.";
const char* const kCoordinatesMessage = "Koordinat tidak valid.";
const char* const kMetresMessage = "Meter harus angka utuh.";
const char* const kWindowMessage = "Jam atau skor jendela tidak valid.";

std::string checked_zone(const JsonBody& body) {
  const auto zone = body.optional_text("timezone");
  // A missing timezone is refused in the same way as an unsupported one.
  if (!zone || !is_supported_zone(*zone)) throw ApiError::invalid(kZoneMessage);
  return *zone;
}

// A JSON integer (not a fraction, not a numeric text) within bounds.
std::optional<std::int64_t> whole_number(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  // is_number_integer refuses 5.0 and "5", so only literal JSON integers pass; both bounds are
  // inclusive.
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

// A short optional text (code, address, phone): trimmed, null when empty.
SqlValue optional_line(const JsonBody& body, std::string_view field, const std::string& label, std::size_t max) {
  const auto text = body.optional_text(field);
  if (!text) return nullptr;
  const std::string line = trim(*text);
  // Sending blank or whitespace-only text clears the column to NULL rather than storing an empty
  // string.
  if (line.empty()) return nullptr;
  if (character_count(line) > max) throw ApiError::invalid(label + " maksimal " + std::to_string(max) + " huruf.");
  require_clean_name(line);
  return line;
}

SqlValue coordinate(const nlohmann::json& value, double limit) {
  if (value.is_null()) return nullptr;
  // The bound is inclusive and holds for both signs, so -90 and 180 pass while a latitude of 90.5
  // fails; NaN and infinities are refused.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || std::abs(value.get<double>()) > limit) {
    throw ApiError::invalid(kCoordinatesMessage);
  }
  return value.get<double>();
}

// The list is limited to the caller's organization.
void list(RequestContext& ctx) { ctx.send_json(200, {{"branches", branch_list_json(ctx.db(), ctx.organization_id())}}); }

void show(RequestContext& ctx) { ctx.send_json(200, {{"branch", branch_json(ctx.db(), ctx.param("id"))}}); }

void create(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // Creation accepts only a name and a zone; the other fields are set later through PATCH.
  body.refuse_unknown({"name", "timezone"});
  const std::string name = checked_name(body, "name", "Nama cabang", 2, 100);
  const std::string zone = checked_zone(body);
  Database& db = ctx.db();
  Transaction tx(db);
  const std::string id = add_branch(db, ctx.app.clock(), ctx.organization_id(), name, zone);
  const nlohmann::json branch = branch_json(db, id);
  // A new branch has no before snapshot; the after snapshot is the branch as read back from the
  // database.
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "branch.create", "branch", id, std::nullopt, nullptr,
               branch, nullptr});
  tx.commit();
  ctx.send_json(201, {{"branch", branch}});
}

// The branch's own fields (branch.update) and its archive state
// (branch.archive) may come in one request; each needs its own right.
void update(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // These are the edit fields; isActive is kept apart because it needs the archive right instead.
  static const std::vector<std::string_view> fields = {"name",      "code",     "address",         "phone",
                                                       "timezone",  "latitude", "longitude",       "geofenceRadiusM",
                                                       "maxGpsAccuracyM"};
  body.refuse_unknown({"name", "code", "address", "phone", "timezone", "latitude", "longitude", "geofenceRadiusM",
                       "maxGpsAccuracyM", "isActive"});
  const Principal& p = ctx.principal();
  const bool archiving = body.has("isActive");
  const bool editing = std::any_of(fields.begin(), fields.end(), [&](std::string_view f) { return body.has(f); });
  // The route admits holders of either right; this check then demands the right for each part that
  // the body actually touches.
  if ((editing && !p.holds("branch.update")) || (archiving && !p.holds("branch.archive"))) {
    throw ApiError::forbidden();
  }

  // Every field is checked before anything is written.
  std::vector<std::pair<std::string, SqlValue>> changes;
  if (body.has("name")) changes.emplace_back("name", checked_name(body, "name", "Nama cabang", 2, 100));
  // A present code, address or phone made of blank text becomes NULL, clearing the column.
  if (body.has("code")) changes.emplace_back("code", optional_line(body, "code", "Kode cabang", 30));
  if (body.has("address")) changes.emplace_back("address", optional_line(body, "address", "Alamat", 200));
  if (body.has("phone")) changes.emplace_back("phone", optional_line(body, "phone", "Telepon", 30));
  if (body.has("timezone")) changes.emplace_back("timezone", checked_zone(body));
  if (body.has("latitude") || body.has("longitude")) {
    // The pin is set or cleared whole: one coordinate alone is no place.
    const SqlValue latitude = coordinate(body.value("latitude"), 90);
    const SqlValue longitude = coordinate(body.value("longitude"), 180);
    // Both keys must be present, and both null or both numbers: {"latitude": -6.2} alone, or a
    // null latitude with a numeric longitude, is refused, while two nulls clear the pin.
    if (!body.has("latitude") || !body.has("longitude") ||
        std::holds_alternative<std::nullptr_t>(latitude) != std::holds_alternative<std::nullptr_t>(longitude)) {
      throw ApiError::invalid(kCoordinatesMessage);
    }
    changes.emplace_back("latitude", latitude);
    changes.emplace_back("longitude", longitude);
  }
  if (body.has("geofenceRadiusM")) {
    // The radius must be 10 to 10000 metres and the GPS accuracy 5 to 500, both inclusive.
    const auto radius = whole_number(body.value("geofenceRadiusM"), 10, 10000);
    if (!radius) throw ApiError::invalid(kMetresMessage);
    changes.emplace_back("geofence_radius_m", *radius);
  }
  if (body.has("maxGpsAccuracyM")) {
    const auto accuracy = whole_number(body.value("maxGpsAccuracyM"), 5, 500);
    if (!accuracy) throw ApiError::invalid(kMetresMessage);
    changes.emplace_back("max_gps_accuracy_m", *accuracy);
  }
  if (archiving) {
    // Only true or false is accepted, so 1 or "true" is refused; the flag is stored as 0 or 1.
    if (!body.value("isActive").is_boolean()) throw ApiError::invalid("Kolom isActive harus benar atau salah.");
    changes.emplace_back("is_active", static_cast<std::int64_t>(body.value("isActive").get<bool>()));
  }

  Database& db = ctx.db();
  Clock& clock = ctx.app.clock();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  nlohmann::json before = branch_json(db, id);
  // The attendance rule is left out of both snapshots, since this handler never changes it.
  before.erase("rule");
  for (const auto& [column, value] : changes) {
    // Column names come from the list above, never from the request.
    db.run("UPDATE branches SET " + column + " = ? WHERE id = ?", {value, id});
  }
  // updated_at is set even when the body holds no changes; such a body writes no audit entry.
  db.run("UPDATE branches SET updated_at = ? WHERE id = ?", {format_instant(clock.now()), id});
  const nlohmann::json branch = branch_json(db, id);
  nlohmann::json after = branch;
  after.erase("rule");
  if (editing) {
    // The edit entry leaves out isActive, so an archive made in the same request shows only in its
    // own entry.
    nlohmann::json old_fields = before, new_fields = after;
    old_fields.erase("isActive");
    new_fields.erase("isActive");
    write_audit(db, clock,
                {ctx.organization_id(), p.user_id, "branch.update", "branch", id, std::nullopt, old_fields, new_fields,
                 nullptr});
  }
  if (archiving) {
    // The archive entry shows only the isActive change, with the branch name carried in the
    // metadata.
    write_audit(db, clock,
                {ctx.organization_id(), p.user_id, "branch.archive", "branch", id, std::nullopt,
                 {{"isActive", before["isActive"]}}, {{"isActive", after["isActive"]}}, {{"name", after["name"]}}});
  }
  tx.commit();
  ctx.send_json(200, {{"branch", branch}});
}

WorkWindow read_window(const nlohmann::json& value) {
  // A window must be an object whose keys are limited to start, end, status, score and
  // mealEligible.
  if (!value.is_object()) throw ApiError::invalid(kWindowMessage);
  for (const auto& item : value.items()) {
    const std::string& key = item.key();
    if (key != "start" && key != "end" && key != "status" && key != "score" && key != "mealEligible") {
      throw ApiError::invalid("Kolom " + key + " tidak dikenal.");
    }
  }
  const auto text = [&](const char* key) {
    const auto it = value.find(key);
    // A missing or non-text value becomes an empty string, which minute_of_day then judges.
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  WorkWindow w{text("start"), text("end"), text("status"), 0, false};
  const auto start = minute_of_day(w.start);
  const auto end = minute_of_day(w.end);
  // A score is required: a missing one arrives as JSON null, which whole_number refuses, and it
  // must lie between 0 and 100. A start equal to its end passes.
  const auto score = whole_number(value.value("score", nlohmann::json()), 0, 100);
  // A window ending before it starts would never hold a clock-in.
  if (!start || !end || *end < *start || !score) throw ApiError::invalid(kWindowMessage);
  w.score = static_cast<int>(*score);
  if (w.status != "present" && w.status != "late" && w.status != "half_day") {
    throw ApiError::invalid("Status jendela harus present, late, atau half_day.");
  }
  // mealEligible is false when absent, but an explicit non-boolean value is refused.
  const nlohmann::json meal = value.value("mealEligible", nlohmann::json(false));
  if (!meal.is_boolean()) throw ApiError::invalid("Kolom mealEligible harus benar atau salah.");
  w.meal_eligible = meal.get<bool>();
  return w;
}

bool flag(const JsonBody& body, std::string_view key, bool absent) {
  const nlohmann::json& value = body.value(key);
  // An absent key and an explicit null both give the caller's default.
  if (value.is_null()) return absent;
  if (!value.is_boolean()) throw ApiError::invalid("Kolom " + std::string(key) + " harus benar atau salah.");
  return value.get<bool>();
}

AttendanceRule read_rule(const JsonBody& body) {
  body.refuse_unknown(
      {"workingDays", "selfieRequired", "clockOutRequired", "mealAllowanceAmount", "workEndTime", "windows"});
  AttendanceRule rule;
  const nlohmann::json& days = body.value("workingDays");
  // Working days must be a non-empty array of integers from 0 to 6.
  if (!days.is_array() || days.empty()) throw ApiError::invalid("Pilih minimal satu hari kerja.");
  for (const nlohmann::json& day : days) {
    const auto weekday = whole_number(day, 0, 6);
    if (!weekday) throw ApiError::invalid("Hari kerja harus angka 0 (Minggu) sampai 6 (Sabtu).");
    rule.working_days.push_back(static_cast<int>(*weekday));
  }
  // Sorting and then unique leaves each weekday once: [5, 1, 1] becomes [1, 5].
  std::sort(rule.working_days.begin(), rule.working_days.end());
  rule.working_days.erase(std::unique(rule.working_days.begin(), rule.working_days.end()), rule.working_days.end());

  const nlohmann::json& meal = body.value("mealAllowanceAmount");
  // Without mealAllowanceAmount the field keeps whatever AttendanceRule starts with.
  if (!meal.is_null()) {
    const auto amount = whole_number(meal, 0, 1'000'000'000);
    if (!amount) throw ApiError::invalid("Uang makan harus angka tanpa sen.");
    rule.meal_allowance_amount = *amount;
  }
  // Selfies and clock-out stay required unless the body sends false.
  rule.selfie_required = flag(body, "selfieRequired", true);
  rule.clock_out_required = flag(body, "clockOutRequired", true);

  const nlohmann::json& end = body.value("workEndTime");
  // Null or empty text leaves work_end_time unset; any other value must be text that minute_of_day
  // accepts.
  if (!end.is_null() && !(end.is_string() && end.get<std::string>().empty())) {
    if (!end.is_string() || !minute_of_day(end.get<std::string>())) throw ApiError::invalid(kWindowMessage);
    rule.work_end_time = end.get<std::string>();
  }

  const nlohmann::json& windows = body.value("windows");
  if (!windows.is_array() || windows.empty()) throw ApiError::invalid(kWindowMessage);
  // Windows keep their request order, and the first bad one fails the whole request.
  for (const nlohmann::json& w : windows) rule.windows.push_back(read_window(w));
  return rule;
}

void save_rule(RequestContext& ctx) {
  // The whole rule is read and checked before the database is touched.
  const AttendanceRule rule = read_rule(ctx.body());
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  // When the branch has no earlier rule, the audit entry's before snapshot is null.
  const auto before = load_attendance_rule(db, id);
  save_attendance_rule(db, ctx.app.clock(), id, rule);
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "settings.update", "attendance_rule", id, std::nullopt,
               before ? attendance_rule_json(*before) : nlohmann::json(), attendance_rule_json(rule),
               {{"branchId", id}}});
  // The branch is read inside the transaction, so the reply includes the rule just saved.
  const nlohmann::json branch = branch_json(db, id);
  tx.commit();
  ctx.send_json(200, {{"branch", branch}});
}

}  // namespace

void add_branch_routes(Router& router) {
  // This one scope is passed to every route that takes a branch {id}.
  const RecordScope branch{"branches", "id", ""};
  // Staff screens read branches (names, hours) too, so any member may list them.
  router.add("GET", "/api/branches", Access::member(), list);
  router.add("GET", "/api/branches/{id}", Access::member(), show, branch);
  // Creating a branch needs branch.create, and replacing the rule needs settings.manage.
  router.add("POST", "/api/branches", Access::member().any_of({"branch.create"}), create);
  router.add("PATCH", "/api/branches/{id}", Access::member().any_of({"branch.update", "branch.archive"}), update,
             branch);
  router.add("PUT", "/api/branches/{id}/attendance-rule", Access::member().any_of({"settings.manage"}), save_rule,
             branch);
}

}  // namespace wirasta
