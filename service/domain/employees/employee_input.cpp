/*
 * Validators for single fields of the employee bodies; each turns a JSON value into what is
 * stored, or refuses it. Text fields pass through text_or_null, which lets JSON null through as
 * absent and refuses non-strings. They then pass through null_when_empty, so a blank value is
 * stored as NULL. The lookups at the end check roles, branches, employee codes and account
 * addresses against the organization's rows.
 */
#include "domain/employees/employee_input.h"

#include "domain/clock.h"
#include "domain/employees/pay_schemes.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

std::optional<std::string> text_or_null(const nlohmann::json& value, std::string_view label) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ApiError::invalid(std::string(label) + " harus berupa teks.");
  return value.get<std::string>();
}

SqlValue null_when_empty(const std::string& text) {
  // Empty text becomes SQL NULL, so a cleared field reads the same as one that was never set.
  if (text.empty()) return nullptr;
  return text;
}

}  // namespace

SqlValue checked_phone(const nlohmann::json& value) {
  const auto raw = text_or_null(value, "Telepon");
  if (!raw) return nullptr;
  const std::string phone = trim(*raw);
  // Measured in bytes after trimming; the loop below admits only one-byte characters anyway.
  if (phone.size() > 20) throw ApiError::invalid("Telepon maksimal 20 karakter.");
  for (const char c : phone) {
    if (!(c >= '0' && c <= '9') && c != '+' && c != ' ' && c != '-') {
      throw ApiError::invalid("Telepon hanya boleh berisi angka, spasi, tanda + atau -.");
    }
  }
  return null_when_empty(phone);
}

SqlValue checked_employee_code(const nlohmann::json& value) {
  const auto raw = text_or_null(value, "Kode karyawan");
  if (!raw) return nullptr;
  // The lower bound of 0 lets an empty code through, and it then becomes NULL.
  return null_when_empty(checked_name(*raw, "Kode karyawan", 0, 20));
}

SqlValue checked_notes(const nlohmann::json& value) {
  const auto raw = text_or_null(value, "Catatan");
  if (!raw) return nullptr;
  const std::string notes = trim(*raw);
  // Notes may run over several lines; every other control character is refused.
  std::string flat = notes;
  // Replaced one for one on a copy, so the length matches the stored text while line breaks and
  // tabs pass the character check.
  for (char& c : flat) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  checked_name(flat, "Catatan", 0, 1000);
  // The stored text keeps its line breaks; only the checked copy was flattened.
  return null_when_empty(notes);
}

SqlValue checked_hired_on(const nlohmann::json& value) {
  if (value.is_null()) return nullptr;
  if (!value.is_string() || !parse_calendar_date(value.get<std::string>()).has_value()) {
    throw ApiError::invalid("Tanggal masuk tidak valid.");
  }
  // Once it parses as a calendar date, the sent string is stored as it was sent.
  return value.get<std::string>();
}

SqlValue checked_meal_allowance(const nlohmann::json& value) {
  if (value.is_null()) return nullptr;
  // is_number_integer refuses fractions. The message's upper bound has to follow kMaxRupiahAmount.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > kMaxRupiahAmount) {
    throw ApiError::invalid("Uang makan harus angka tanpa sen, paling banyak Rp 100.000.000.");
  }
  return value.get<std::int64_t>();
}

bool checked_flag(const nlohmann::json& value, std::string_view field) {
  // Only JSON true or false is accepted; 0, 1 and strings are refused.
  if (!value.is_boolean()) throw ApiError::invalid("Kolom " + std::string(field) + " harus benar atau salah.");
  return value.get<bool>();
}

std::optional<std::string> checked_email(const nlohmann::json& value) {
  const auto raw = text_or_null(value, "Email");
  if (!raw) return std::nullopt;
  const std::string email = normalize_email(*raw);
  // An address that normalizes to nothing counts as not given.
  if (email.empty()) return std::nullopt;
  if (!is_valid_email(email)) throw ApiError::bad_request("Format email tidak valid.", "INVALID_EMAIL");
  return email;
}

std::string assignable_role(Database& db, const std::string& organization_id, const nlohmann::json& value) {
  // A non-string id and a role from another organization get the same message.
  if (!value.is_string()) throw ApiError::invalid("Peran tidak ditemukan.");
  auto role = db.query_one("SELECT slug FROM roles WHERE id = ? AND organization_id = ?",
                           {value.get<std::string>(), organization_id});
  if (!role) throw ApiError::invalid("Peran tidak ditemukan.");
  if (role->text(0) == "admin") throw ApiError::invalid("Peran Owner tidak bisa diberikan dari data karyawan.");
  return value.get<std::string>();
}

std::string usable_branch(Database& db, const std::string& organization_id, const nlohmann::json& value,
                          const std::optional<std::string>& current) {
  if (!value.is_string()) throw ApiError::invalid("Cabang tidak ditemukan.");
  const std::string id = value.get<std::string>();
  auto branch = db.query_one("SELECT is_active FROM branches WHERE id = ? AND organization_id = ?",
                             {id, organization_id});
  if (!branch) throw ApiError::invalid("Cabang tidak ditemukan.");
  // An archived branch is accepted only when it is the employee's current one, so an edit that
  // resends it still passes.
  if (branch->integer(0) == 0 && current != id) throw ApiError::invalid("Cabang ini sudah diarsipkan.");
  return id;
}

void require_unused_code(Database& db, const std::string& organization_id, const SqlValue& code,
                         const std::string& except_employee_id) {
  // A NULL code never conflicts, so any number of employees may have no code.
  if (std::holds_alternative<std::nullptr_t>(code)) return;
  // Applying lower to both sides makes codes that differ only in letter case collide.
  if (db.query_one("SELECT 1 FROM employees WHERE organization_id = ? AND lower(employee_code) = lower(?)"
                   " AND id != ?",
                   {organization_id, code, except_employee_id})) {
    throw ApiError::conflict("Kode karyawan sudah dipakai karyawan lain.");
  }
}

void require_unused_address(Database& db, const std::string& email, const std::optional<std::string>& except_user) {
  // When except_user is given, that account is excluded, so keeping its own address passes.
  if (db.query_one("SELECT 1 FROM user WHERE email = ? AND id != ?", {email, except_user.value_or("")})) {
    throw ApiError(422, "USER_ALREADY_EXISTS", "Email ini sudah terdaftar. Masuk, atau pakai email lain.");
  }
}

}  // namespace wirasta
