/*
 * Loads, stores, serialises and validates the organization's attendance bonus rule and each
 * employee's own amount. Status lists are stored as JSON array text, written with dump and parsed
 * back when loaded. With no stored row, load_bonus_rule returns the BonusRule defaults.
 * checked_bonus_rule turns a request body into a rule only when every field is present and within
 * range, and refuses otherwise with ApiError::invalid. Rule rows are upserted per organization. An
 * employee's amount row is upserted, or deleted when the amount is cleared, so "no row" always
 * means the rule's amount applies.
 */
#include "domain/payroll/bonus_rules.h"

#include <algorithm>
#include <array>

#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr std::int64_t kMaxBonus = 1'000'000'000;
// These are the eight statuses a rule may list.
constexpr std::array<const char*, 8> kOfferedStatuses = {"present", "late",      "half_day",  "absent",
                                                        "leave",   "sick",      "permission", "holiday"};

std::vector<std::string> statuses_from_text(const std::string& text) {
  // This reverses the dump in store_bonus_rule. It expects each column to hold a JSON array of
  // strings.
  return nlohmann::json::parse(text).get<std::vector<std::string>>();
}

std::int64_t whole_number(const nlohmann::json& value, std::int64_t min, std::int64_t max, const char* message) {
  if (!value.is_number_integer()) throw ApiError::invalid(message);
  // Unsigned JSON numbers above max are refused before conversion, since get<std::int64_t> cannot
  // hold values above the signed maximum.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    throw ApiError::invalid(message);
  }
  const std::int64_t n = value.get<std::int64_t>();
  // For example, minPresentDays 32 falls outside 0..31 and is refused with the message given.
  if (n < min || n > max) throw ApiError::invalid(message);
  return n;
}

std::vector<std::string> checked_statuses(const nlohmann::json& value) {
  if (!value.is_array()) throw ApiError::invalid("Daftar status tidak valid.");
  std::vector<std::string> statuses;
  for (const auto& item : value) {
    const bool offered = item.is_string() && std::any_of(kOfferedStatuses.begin(), kOfferedStatuses.end(),
                                                         [&](const char* s) { return item.get<std::string>() == s; });
    if (!offered) throw ApiError::invalid("Status kehadiran tidak dikenal.");
    // A repeated entry such as ["late", "late"] is refused rather than merged.
    if (std::find(statuses.begin(), statuses.end(), item.get<std::string>()) != statuses.end()) {
      throw ApiError::invalid("Status tidak boleh dipilih dua kali.");
    }
    statuses.push_back(item.get<std::string>());
  }
  return statuses;
}

}  // namespace

BonusRule load_bonus_rule(Database& db, const std::string& organization_id) {
  auto row = db.query_one(
      "SELECT enabled, amount, min_present_days, absent_limit, present_statuses, absent_statuses"
      " FROM payroll_bonus_rules WHERE organization_id = ?",
      {organization_id});
  // With no row, the result has the default values: off, amount 0, 20 days, limit 5, and empty
  // status lists.
  if (!row) return {};
  return {row->integer(0) != 0,
          row->integer(1),
          static_cast<int>(row->integer(2)),
          static_cast<int>(row->integer(3)),
          statuses_from_text(row->text(4)),
          statuses_from_text(row->text(5))};
}

void store_bonus_rule(Database& db, const std::string& organization_id, const BonusRule& rule,
                      const std::string& updated_at) {
  // There is one row per organization. A later save replaces every column through ON CONFLICT.
  db.run(
      "INSERT INTO payroll_bonus_rules (organization_id, enabled, amount, min_present_days, absent_limit,"
      " present_statuses, absent_statuses, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (organization_id) DO UPDATE SET enabled = excluded.enabled, amount = excluded.amount,"
      " min_present_days = excluded.min_present_days, absent_limit = excluded.absent_limit,"
      " present_statuses = excluded.present_statuses, absent_statuses = excluded.absent_statuses,"
      " updated_at = excluded.updated_at",
      {organization_id, static_cast<std::int64_t>(rule.enabled), rule.amount,
       static_cast<std::int64_t>(rule.min_present_days), static_cast<std::int64_t>(rule.absent_limit),
       nlohmann::json(rule.present_statuses).dump(), nlohmann::json(rule.absent_statuses).dump(), updated_at});
}

std::optional<std::int64_t> employee_bonus_amount(Database& db, const std::string& employee_id) {
  auto row = db.query_one("SELECT amount FROM employee_bonus_amounts WHERE employee_id = ?", {employee_id});
  if (!row) return std::nullopt;
  return row->integer(0);
}

void store_employee_bonus_amount(Database& db, const std::string& organization_id, const std::string& employee_id,
                                 std::optional<std::int64_t> amount, const std::string& updated_at) {
  // Clearing deletes the row, so employee_bonus_amount returns nullopt and the rule's amount
  // applies.
  if (!amount) {
    db.run("DELETE FROM employee_bonus_amounts WHERE employee_id = ?", {employee_id});
    return;
  }
  db.run(
      "INSERT INTO employee_bonus_amounts (employee_id, organization_id, amount, updated_at) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (employee_id) DO UPDATE SET amount = excluded.amount, updated_at = excluded.updated_at",
      {employee_id, organization_id, *amount, updated_at});
}

nlohmann::json bonus_rule_json(const BonusRule& rule) {
  return {{"enabled", rule.enabled},
          {"amount", rule.amount},
          {"minPresentDays", rule.min_present_days},
          {"absentLimit", rule.absent_limit},
          {"presentStatuses", rule.present_statuses},
          {"absentStatuses", rule.absent_statuses}};
}

BonusRule checked_bonus_rule(const nlohmann::json& body) {
  for (const char* key : {"enabled", "amount", "minPresentDays", "absentLimit", "presentStatuses", "absentStatuses"}) {
    // Every key is required, so a save always replaces the whole rule rather than patching it.
    if (!body.contains(key)) throw ApiError::invalid(std::string("Kolom ") + key + " wajib diisi.");
  }
  // Only a JSON boolean is accepted; 0 or 1 is refused.
  if (!body["enabled"].is_boolean()) throw ApiError::invalid("Kolom enabled harus true atau false.");
  BonusRule rule;
  rule.enabled = body["enabled"].get<bool>();
  rule.amount = whole_number(body["amount"], 0, kMaxBonus, "Besar bonus tidak valid.");
  rule.min_present_days =
      static_cast<int>(whole_number(body["minPresentDays"], 0, 31, "Minimal hari masuk harus 0 sampai 31."));
  // The limit starts at 1 because granting requires absences below the limit. A limit of 0 could
  // never be met.
  rule.absent_limit = static_cast<int>(whole_number(body["absentLimit"], 1, 31, "Batas alpa harus 1 sampai 31."));
  rule.present_statuses = checked_statuses(body["presentStatuses"]);
  rule.absent_statuses = checked_statuses(body["absentStatuses"]);
  // An amount of 0 is allowed only while the rule is off.
  if (rule.enabled && rule.amount == 0) throw ApiError::invalid("Isi besar bonus dulu.");
  if (rule.present_statuses.empty()) throw ApiError::invalid("Pilih minimal satu status masuk.");
  // A status in both lists is refused. For example, `late` as present and absent at once.
  for (const std::string& status : rule.present_statuses) {
    if (std::find(rule.absent_statuses.begin(), rule.absent_statuses.end(), status) != rule.absent_statuses.end()) {
      throw ApiError::invalid("Satu status tidak boleh dihitung masuk sekaligus alpa.");
    }
  }
  return rule;
}

}  // namespace wirasta
