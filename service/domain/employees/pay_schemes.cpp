/*
 * Checks compensation JSON from a request and keeps an employee's pay as dated periods in
 * pay_schemes, each with its job rates in pay_scheme_job_rates ordered by position. read_scheme
 * turns a body object into a SchemeInput; replace_scheme then splices that pay into the timeline
 * so a period ends the day before the next one starts. compensation_json and
 * compensation_history_json render periods through period_json, which derives each employee share
 * as 100 minus the company share. Every rejected input throws ApiError::invalid with a message for
 * the user.
 */
#include "domain/employees/pay_schemes.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "domain/attendance/attendance_records.h"
#include "domain/auth/secrets.h"
#include "domain/clock.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

const char* const kRatesMessage = "Jenis persenan tidak valid. Nama unik, persen 0–100, maksimal 5.";

// Only JSON integers pass, so 5.0 or "5" are refused; bounds are inclusive, so 0 and 100 are
// accepted for a percent.
std::optional<std::int64_t> whole(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

// The unsigned char cast keeps bytes above 127 from reaching tolower as negative values; the
// result is used only as a duplicate-name key.
std::string ascii_lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A single unknown key fails the whole request, and its name is put in the message.
void refuse_unknown(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
  for (const auto& item : object.items()) {
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      throw ApiError::invalid("Kolom " + item.key() + " tidak dikenal.");
    }
  }
}

// A missing companySharePercent reads as JSON null, which whole refuses. employeeSharePercent is
// optional and only cross-checked: 30 with 70 passes, 30 with 60 fails. It is never stored.
JobRate read_rate(const nlohmann::json& value) {
  if (!value.is_object()) throw ApiError::invalid(kRatesMessage);
  refuse_unknown(value, {"name", "companySharePercent", "employeeSharePercent"});
  const auto name = value.find("name");
  if (name == value.end() || !name->is_string()) throw ApiError::invalid(kRatesMessage);
  JobRate rate;
  rate.name = checked_name(name->get<std::string>(), "Nama jenis", 1, 40);
  const auto company = whole(value.value("companySharePercent", nlohmann::json()), 0, 100);
  if (!company) throw ApiError::invalid(kRatesMessage);
  rate.company_share_percent = static_cast<int>(*company);
  if (value.contains("employeeSharePercent")) {
    const auto employee = whole(value["employeeSharePercent"], 0, 100);
    if (!employee || *employee + *company != 100) throw ApiError::invalid("Bagian karyawan dan usaha harus berjumlah 100.");
  }
  return rate;
}

// row must follow kSchemeColumns; the dates are skipped because same_pay ignores them.
PayScheme load_scheme(Database& db, const Row& row) {
  PayScheme s{row.text(1), row.integer(2), static_cast<int>(row.integer(3)), {}};
  for (const Row& r : db.query("SELECT name, company_share_percent FROM pay_scheme_job_rates WHERE scheme_id = ?"
                               " ORDER BY position",
                               {row.text(0)})) {
    s.job_rates.push_back({r.text(0), static_cast<int>(r.integer(1))});
  }
  return s;
}

// Rates are replaced whole: delete, then insert with position = index, so reading back by position
// returns the sent order. Every rate gets a new id on each save.
void store_rates(Database& db, const std::string& scheme_id, const std::vector<JobRate>& rates) {
  db.run("DELETE FROM pay_scheme_job_rates WHERE scheme_id = ?", {scheme_id});
  for (std::size_t i = 0; i < rates.size(); ++i) {
    db.run("INSERT INTO pay_scheme_job_rates (id, scheme_id, position, name, company_share_percent)"
           " VALUES (?, ?, ?, ?, ?)",
           {new_id(), scheme_id, static_cast<std::int64_t>(i), rates[i].name,
            static_cast<std::int64_t>(rates[i].company_share_percent)});
  }
}

constexpr const char* kSchemeColumns = "id, type, base_salary, company_share_percent, effective_from, effective_until";

// row must follow kSchemeColumns. Worked: company share 30 gives employeeSharePercent 70, for the
// scheme and for each job rate alike.
nlohmann::json period_json(Database& db, const Row& row) {
  const PayScheme s{row.text(1), row.integer(2), static_cast<int>(row.integer(3)), {}};
  nlohmann::json rates = nlohmann::json::array();
  for (const Row& r : db.query("SELECT id, name, company_share_percent FROM pay_scheme_job_rates"
                               " WHERE scheme_id = ? ORDER BY position",
                               {row.text(0)})) {
    rates.push_back({{"id", r.text(0)},
                     {"name", r.text(1)},
                     {"companySharePercent", r.integer(2)},
                     {"employeeSharePercent", 100 - r.integer(2)}});
  }
  return {{"id", row.text(0)},
          {"type", s.type},
          {"baseSalary", s.base_salary},
          {"companySharePercent", s.company_share_percent},
          {"employeeSharePercent", 100 - s.company_share_percent},
          {"effectiveFrom", row.text(4)},
          {"effectiveUntil", row.is_null(5) ? nlohmann::json() : nlohmann::json(row.text(5))},
          {"jobRates", rates}};
}

}  // namespace

// Missing baseSalary and companySharePercent default to 0; a missing or null jobRates means no
// rates.
SchemeInput read_scheme(const nlohmann::json& value) {
  if (!value.is_object()) throw ApiError::invalid("Kompensasi tidak valid.");
  refuse_unknown(value, {"type", "baseSalary", "companySharePercent", "effectiveFrom", "jobRates"});
  SchemeInput in;
  PayScheme& s = in.scheme;
  const nlohmann::json type = value.value("type", nlohmann::json());
  if (!type.is_string() || (type != "fixed" && type != "percentage" && type != "hybrid")) {
    throw ApiError::invalid("Jenis kompensasi harus fixed, percentage, atau hybrid.");
  }
  s.type = type.get<std::string>();
  const auto salary = whole(value.value("baseSalary", nlohmann::json(0)), 0, kMaxRupiahAmount);
  if (!salary) throw ApiError::invalid("Gaji harian harus angka tanpa sen, paling banyak Rp 100.000.000.");
  // A percentage scheme must send baseSalary 0 or leave it out.
  if (s.type == "percentage" && *salary != 0) {
    throw ApiError::invalid("Skema persentase tidak memakai gaji harian.");
  }
  s.base_salary = *salary;
  const auto share = whole(value.value("companySharePercent", nlohmann::json(0)), 0, 100);
  if (!share) throw ApiError::invalid("Bagian usaha harus angka utuh 0–100.");
  s.company_share_percent = static_cast<int>(*share);

  const nlohmann::json rates = value.value("jobRates", nlohmann::json());
  if (!rates.is_null()) {
    if (!rates.is_array()) throw ApiError::invalid(kRatesMessage);
    // A fixed scheme refuses a non-empty list, though an empty array passes.
    if (s.type == "fixed" && !rates.empty()) throw ApiError::invalid("Gaji harian tidak memakai jenis persenan.");
    if (rates.size() > kMaxJobRates) throw ApiError::invalid(kRatesMessage);
    std::set<std::string> seen;
    for (const nlohmann::json& r : rates) {
      JobRate rate = read_rate(r);
      // Names are compared lowercased, so "Cuci" and "cuci" clash, and "umum" in any ASCII case is
      // refused with its own message.
      const std::string key = ascii_lower(rate.name);
      if (key == "umum") throw ApiError::invalid("Nama \"Umum\" sudah dipakai untuk persen dasar.");
      if (!seen.insert(key).second) throw ApiError::invalid(kRatesMessage);
      s.job_rates.push_back(std::move(rate));
    }
  }

  // When effectiveFrom is absent, in.effective_from stays empty and the caller chooses the date.
  const nlohmann::json from = value.value("effectiveFrom", nlohmann::json());
  if (!from.is_null()) {
    if (!from.is_string() || !parse_calendar_date(from.get<std::string>()).has_value()) {
      throw ApiError::invalid("Tanggal berlaku tidak valid.");
    }
    in.effective_from = from.get<std::string>();
  }
  return in;
}

// Example with one open-ended period P from 2020-01-01: from = 2020-03-10 closes P on 2020-03-09
// and inserts a new open-ended period. If a later period Q starts on 2020-05-01, the new one ends
// 2020-04-30 and Q stays untouched. query_one takes a single holding row, relying on periods not
// overlapping, which this splicing keeps.
bool replace_scheme(Database& db, const std::string& now, const std::string& organization_id,
                    const std::string& employee_id, const PayScheme& scheme, const std::string& from) {
  auto holding = db.query_one(std::string("SELECT ") + kSchemeColumns +
                                  " FROM pay_schemes WHERE employee_id = ? AND effective_from <= ?"
                                  " AND (effective_until IS NULL OR effective_until >= ?)",
                              {employee_id, from, from});
  if (holding) {
    // Same pay returns false before any write, even when from differs from the holding period's
    // start.
    if (load_scheme(db, *holding).same_pay(scheme)) return false;
    // A period that starts exactly on from is rewritten in place, keeping its id and dates.
    if (holding->text(4) == from) {
      db.run("UPDATE pay_schemes SET type = ?, base_salary = ?, company_share_percent = ?, updated_at = ?"
             " WHERE id = ?",
             {scheme.type, scheme.base_salary, static_cast<std::int64_t>(scheme.company_share_percent), now,
              holding->text(0)});
      store_rates(db, holding->text(0), scheme.job_rates);
      return true;
    }
    db.run("UPDATE pay_schemes SET effective_until = ?, updated_at = ? WHERE id = ?",
           {add_days(from, -1), now, holding->text(0)});
  }
  // The first period starting after from bounds the new one; with none, effective_until stays
  // null, meaning open-ended.
  auto next = db.query_one(
      "SELECT effective_from FROM pay_schemes WHERE employee_id = ? AND effective_from > ?"
      " ORDER BY effective_from LIMIT 1",
      {employee_id, from});
  const std::string id = new_id();
  db.run(
      "INSERT INTO pay_schemes (id, organization_id, employee_id, type, base_salary, company_share_percent,"
      " effective_from, effective_until, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, organization_id, employee_id, scheme.type, scheme.base_salary,
       static_cast<std::int64_t>(scheme.company_share_percent), from,
       next ? SqlValue(add_days(next->text(0), -1)) : SqlValue(nullptr), now, now});
  store_rates(db, id, scheme.job_rates);
  return true;
}

nlohmann::json compensation_json(Database& db, const std::string& employee_id, const std::string& today) {
  // Periods ending before today are dropped, and the earliest remaining one wins: the one holding
  // today, else the next to start.
  auto row = db.query_one(std::string("SELECT ") + kSchemeColumns +
                              " FROM pay_schemes WHERE employee_id = ?"
                              " AND (effective_until IS NULL OR effective_until >= ?)"
                              " ORDER BY effective_from LIMIT 1",
                          {employee_id, today});
  if (!row) return nullptr;
  nlohmann::json scheme = period_json(db, *row);
  // effectiveUntil is removed here, so the detail view shows only the start date.
  scheme.erase("effectiveUntil");
  return scheme;
}

// Runs one extra rates query per period through period_json.
nlohmann::json compensation_history_json(Database& db, const std::string& employee_id) {
  nlohmann::json out = nlohmann::json::array();
  for (const Row& row : db.query(std::string("SELECT ") + kSchemeColumns +
                                     " FROM pay_schemes WHERE employee_id = ? ORDER BY effective_from DESC",
                                 {employee_id})) {
    out.push_back(period_json(db, row));
  }
  return out;
}

}  // namespace wirasta
