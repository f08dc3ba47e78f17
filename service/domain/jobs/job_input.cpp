/*
 * Validates the JSON fields of job requests and turns each bad value into an ApiError::invalid
 * with a fixed message. The field checkers work independently and share optional_trimmed, which
 * treats null and whitespace-only text alike as absent and refuses any non-string.
 * read_assignments checks a whole assignment list in one pass. It collects rows while tracking the
 * employee ids already seen and the running percentage total, and it tests the total only after
 * every row has passed.
 */
#include "domain/jobs/job_input.h"

#include <set>

#include "domain/clock.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr const char* kFeeRule = "Upah jasa harus angka tanpa sen.";
constexpr const char* kAllocationRule = "Jumlah alokasi harus tepat 100.";

// Returns nullopt for JSON null or for text that trims to empty, so "   " counts as no value; a
// number, boolean or object throws, with the label in the message.
std::optional<std::string> optional_trimmed(const nlohmann::json& value, const char* label) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ApiError::invalid(std::string(label) + " harus berupa teks.");
  std::string text = trim(value.get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::int64_t checked_fee(const nlohmann::json& value) {
  // Only a JSON integer: 1500.0, "1500" and true are refused like 1500.5.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxJobFee)) {
      throw ApiError::invalid("Upah jasa terlalu besar.");
    }
  } else if (!value.is_number_integer()) {
    throw ApiError::invalid(kFeeRule);
  }
  const std::int64_t fee = value.get<std::int64_t>();
  // Signed JSON integers reach this point; -1 fails the fee rule, while 0 is accepted.
  if (fee < 0) throw ApiError::invalid(kFeeRule);
  if (fee > kMaxJobFee) throw ApiError::invalid("Upah jasa terlalu besar.");
  return fee;
}

std::string checked_description(const nlohmann::json& value) {
  const auto text = optional_trimmed(value, "Pekerjaan");
  if (!text) throw ApiError::invalid("Pekerjaan wajib diisi.");
  if (character_count(*text) > 500) throw ApiError::invalid("Pekerjaan maksimal 500 huruf.");
  return *text;
}

std::optional<std::string> checked_receipt_number(const nlohmann::json& value) {
  auto text = optional_trimmed(value, "Nomor nota");
  if (text && character_count(*text) > 50) throw ApiError::invalid("Nomor nota maksimal 50 huruf.");
  return text;
}

std::optional<std::string> checked_receipt_date(const nlohmann::json& value) {
  auto text = optional_trimmed(value, "Tanggal nota");
  if (text && !parse_calendar_date(*text)) {
    throw ApiError::invalid("Tanggal nota harus tanggal yang ada, berformat YYYY-MM-DD.");
  }
  return text;
}

std::string checked_reason(const nlohmann::json& value) {
  // A non-string reason (null, a number or an absent key) becomes empty and then fails the length
  // check below instead of a type check. Lengths come from character_count, not from bytes.
  const std::string reason = value.is_string() ? trim(value.get<std::string>()) : "";
  const std::size_t length = character_count(reason);
  if (length < 3) throw ApiError::invalid("Alasan minimal 3 huruf.");
  if (length > 500) throw ApiError::invalid("Alasan maksimal 500 huruf.");
  return reason;
}

std::vector<RequestedAssignment> read_assignments(const nlohmann::json& value) {
  // Null, a non-array and [] all get the same message.
  if (!value.is_array() || value.empty()) throw ApiError::invalid("Pilih karyawan");
  if (value.size() > kMaxAssignments) throw ApiError::invalid("Paling banyak 10 karyawan per pekerjaan.");
  std::vector<RequestedAssignment> rows;
  std::set<std::string> seen;
  int total = 0;
  for (const nlohmann::json& item : value) {
    if (!item.is_object()) throw ApiError::invalid("Pembagian tidak valid.");
    // Unknown keys are refused before any value is read, so a misspelled key fails with its own
    // name instead of a missing-employee error.
    for (const auto& field : item.items()) {
      if (field.key() != "employeeId" && field.key() != "allocationPercent" && field.key() != "shareRateId") {
        throw ApiError::invalid("Kolom " + field.key() + " tidak dikenal.");
      }
    }
    // A missing key is read as JSON null, which then fails the string check just below.
    const nlohmann::json& employee = item.contains("employeeId") ? item["employeeId"] : nlohmann::json();
    if (!employee.is_string() || employee.get<std::string>().empty()) throw ApiError::invalid("Karyawan wajib dipilih.");
    // set::insert reports false on a repeat, so the same id given twice fails even when the
    // percentages add up to 100.
    if (!seen.insert(employee.get<std::string>()).second) throw ApiError::invalid("Karyawan tidak boleh dipilih dua kali.");
    const nlohmann::json& percent = item.contains("allocationPercent") ? item["allocationPercent"] : nlohmann::json();
    // 1.0 and "50" both fail this check. Each share is 1 to 100 and there are at most 10 rows, so
    // the int total cannot overflow.
    if (!percent.is_number_integer() || percent.get<std::int64_t>() < 1 || percent.get<std::int64_t>() > 100) {
      throw ApiError::invalid(kAllocationRule);
    }
    RequestedAssignment row{employee.get<std::string>(), static_cast<int>(percent.get<std::int64_t>()), std::nullopt};
    // A null or empty shareRateId leaves the rate unset; only a non-string type is an error.
    if (item.contains("shareRateId") && !item["shareRateId"].is_null()) {
      if (!item["shareRateId"].is_string()) throw ApiError::invalid("Jenis persenan tidak valid.");
      if (!item["shareRateId"].get<std::string>().empty()) row.share_rate_id = item["shareRateId"].get<std::string>();
    }
    total += row.allocation_percent;
    rows.push_back(std::move(row));
  }
  // Checked after the loop: shares of 60 and 30 total 90 and fail, while 60 and 40 pass.
  if (total != 100) throw ApiError::invalid(kAllocationRule);
  return rows;
}

}  // namespace wirasta
