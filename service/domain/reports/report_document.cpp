/*
 * Turns a built report's JSON into the printed document: header text from the kind and range, a
 * list of label and value figures, and a per-employee table. Transactions get their own layout of
 * takings and shares. Every other kind is laid out from a per-kind table that names its headline
 * figure, detail figures and table columns, and each field's label and money flag come from one
 * shared table. Fields missing from the report are left out of the figures and shown as a dash in
 * the table.
 */
#include "domain/reports/report_document.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

namespace wirasta {

namespace {

// How a report field is printed: its label, and whether its value is an amount of Rupiah or a
// plain count.
struct FieldLabel {
  std::string_view label;
  bool money;
};

const std::map<std::string_view, FieldLabel>& field_labels() {
  // Built once on first use and shared by every call; the keys are the report JSON's field names.
  static const std::map<std::string_view, FieldLabel> labels = {
      {"present", {"Hadir", false}},
      {"late", {"Telat", false}},
      {"halfDay", {"Setengah hari", false}},
      {"absent", {"Alpa", false}},
      {"other", {"Lainnya", false}},
      {"total", {"Jumlah", false}},
      {"scoreSum", {"Skor", false}},
      {"mealEligible", {"Uang makan", false}},
      {"workingMinutes", {"Menit kerja", false}},
      {"missingCheckouts", {"Belum pulang", false}},
      {"presentPercent", {"Hadir %", false}},
      {"jobCount", {"Jumlah pekerjaan", false}},
      {"jobRevenue", {"Omzet pekerjaan", true}},
      {"employeeShare", {"Bagian karyawan", true}},
      {"companyShare", {"Bagian perusahaan", true}},
      {"allocatedAmount", {"Alokasi", true}},
      {"outstanding", {"Sisa utang", true}},
      {"disbursements", {"Pencairan", true}},
      {"manualPayments", {"Pelunasan manual", true}},
      {"payrollDeductions", {"Potong gaji", true}},
      {"periodCount", {"Periode", false}},
      {"gross", {"Gaji kotor", true}},
      {"net", {"Gaji netto", true}},
      {"commission", {"Komisi", true}},
      {"mealAllowance", {"Uang makan", true}},
      {"bonus", {"Bonus", true}},
      {"kasbonDeduction", {"Potongan kasbon", true}},
      {"otherDeductions", {"Potongan lain", true}},
      {"count", {"Jumlah", false}},
      {"cashTotal", {"Tunai", true}},
      {"nonCashTotal", {"Non-tunai", true}},
      {"depositTotal", {"Panjar", true}},
      {"storeSales", {"Pendapatan", true}},
      {"outstandingKasbon", {"Sisa kasbon", true}},
      {"netSalaryPaid", {"Gaji netto dibayar", true}},
      {"manualKasbonPayments", {"Pelunasan kasbon manual", true}},
      {"expenses", {"Beban", true}},
      {"result", {"Hasil", true}},
  };
  return labels;
}

// One figure leads and the details follow in this order; per_employee names the table's number
// columns, which come after the name column.
struct KindLayout {
  std::string_view headline;
  std::vector<std::string_view> details;
  std::vector<std::string_view> per_employee;
};

const KindLayout& layout_of(std::string_view kind) {
  static const std::map<std::string_view, KindLayout> layouts = {
      {"attendance",
       {"present",
        {"late", "halfDay", "absent", "other", "total", "presentPercent", "mealEligible", "missingCheckouts"},
        {"present", "late", "halfDay", "absent", "total"}}},
      {"jobs", {"jobRevenue", {"jobCount", "employeeShare", "companyShare"}, {"jobCount", "employeeShare", "companyShare"}}},
      {"kasbon",
       {"outstanding",
        {"disbursements", "manualPayments", "payrollDeductions"},
        {"outstanding", "disbursements", "manualPayments", "payrollDeductions"}}},
      {"payroll",
       {"net",
        {"periodCount", "gross", "commission", "mealAllowance", "bonus", "kasbonDeduction", "otherDeductions"},
        {"gross", "net", "commission", "bonus", "kasbonDeduction", "otherDeductions"}}},
      {"operational",
       {"result",
        {"jobRevenue", "expenses", "netSalaryPaid", "outstandingKasbon", "manualKasbonPayments", "storeSales"},
        {}}},
  };
  // An unknown kind gets this empty layout, so its headline is an empty field and the document
  // shows only the kind's label and no table.
  static const KindLayout none;
  auto found = layouts.find(kind);
  return found == layouts.end() ? none : found->second;
}

std::string label_of(std::string_view field) {
  auto found = field_labels().find(field);
  // A field with no entry is printed under its own name.
  return std::string(found == field_labels().end() ? field : found->second.label);
}

std::string value_of(std::string_view field, std::int64_t number) {
  auto found = field_labels().find(field);
  if (found != field_labels().end() && found->second.money) return format_rupiah(number);
  return std::to_string(number);
}

// A missing or non-integer field reads as 0; has_number below tells these apart from a real 0.
std::int64_t number_in(const nlohmann::json& object, std::string_view field) {
  auto found = object.find(field);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

bool has_number(const nlohmann::json& object, std::string_view field) {
  auto found = object.find(field);
  return found != object.end() && found->is_number_integer();
}

std::string name_of(const nlohmann::json& employee) {
  const std::string name = employee.value("displayName", "");
  // Falls back to the employee id when the display name is missing or empty.
  return name.empty() ? employee.value("employeeId", "") : name;
}

// Takings are the cash, non-cash and deposit totals together, used both for the report totals and
// for each cashier row.
std::int64_t takings(const nlohmann::json& totals) {
  return number_in(totals, "cashTotal") + number_in(totals, "nonCashTotal") + number_in(totals, "depositTotal");
}

void transaction_pages(const nlohmann::json& report, ReportDocument& doc) {
  const nlohmann::json& totals = report["totals"];
  const std::int64_t revenue = takings(totals);
  doc.figures.emplace_back("Pendapatan", format_rupiah(revenue));
  for (std::string_view field : {"cashTotal", "nonCashTotal", "depositTotal"}) {
    const std::int64_t amount = number_in(totals, field);
    // Each share is rounded on its own, so the shares need not sum to 100: three equal parts print
    // 33% each. With no takings, every share is 0%.
    const long long share = revenue == 0 ? 0 : std::llround(100.0 * static_cast<double>(amount) / revenue);
    doc.figures.emplace_back(label_of(field), format_rupiah(amount) + " (" + std::to_string(share) + "%)");
  }
  for (const auto& week : report.value("series", nlohmann::json::array())) {
    const std::string label = week.value("label", "");
    // Drops the series label's first character; an empty label stays empty.
    doc.figures.emplace_back("Pendapatan Mg " + label.substr(std::min<std::size_t>(1, label.size())),
                             format_rupiah(number_in(week, "total")));
  }
  doc.columns = {"Kasir", "Transaksi", "Jumlah"};
  for (const auto& employee : report["employees"]) {
    doc.rows.push_back({name_of(employee), std::to_string(number_in(employee, "count")), format_rupiah(takings(employee))});
  }
}

void kind_pages(const nlohmann::json& report, const ReportKind& kind, ReportDocument& doc) {
  const KindLayout& layout = layout_of(kind.key);
  const nlohmann::json& totals = report["totals"];
  // Without its headline number, the kind's label is shown with an empty value, so the figures
  // still open with a line.
  if (has_number(totals, layout.headline)) {
    doc.figures.emplace_back(label_of(layout.headline), value_of(layout.headline, number_in(totals, layout.headline)));
  } else {
    doc.figures.emplace_back(std::string(kind.label), "");
  }
  for (std::string_view field : layout.details) {
    if (has_number(totals, field)) doc.figures.emplace_back(label_of(field), value_of(field, number_in(totals, field)));
  }
  // A kind with no per-employee fields leaves the columns empty, which the PDF renderer treats as
  // no table.
  if (layout.per_employee.empty()) return;
  doc.columns = {"Karyawan"};
  for (std::string_view field : layout.per_employee) doc.columns.push_back(label_of(field));
  for (const auto& employee : report["employees"]) {
    std::vector<std::string> row = {name_of(employee)};
    for (std::string_view field : layout.per_employee) {
      // A field the employee lacks prints a dash, which keeps the row as wide as the header.
      row.push_back(has_number(employee, field) ? value_of(field, number_in(employee, field)) : "–");
    }
    doc.rows.push_back(std::move(row));
  }
}

}  // namespace

// Groups digits in threes from the right. 1234567 has 7 digits, so a dot goes before the digits at
// index 1 and 4, giving "1.234.567". The minus sign is written before the prefix.
std::string format_rupiah(std::int64_t amount) {
  const std::string digits = std::to_string(amount < 0 ? -amount : amount);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return (amount < 0 ? "-Rp" : "Rp") + grouped;
}

std::string format_report_date(const std::string& date) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                               "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
  // Any text that is not ten characters long, including the empty string, is returned unchanged.
  if (date.size() != 10) return date;
  const int month = std::stoi(date.substr(5, 2));
  // Parsing with stoi drops leading zeros, so "2027-03-05" gives "5 Mar 2027".
  const int day = std::stoi(date.substr(8, 2));
  // A month outside 1 to 12 returns the input unchanged instead of indexing past the month names.
  if (month < 1 || month > 12) return date;
  return std::to_string(day) + " " + std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " +
         date.substr(0, 4);
}

ReportDocument report_document(const nlohmann::json& report, const ReportKind& kind, const std::string& organization,
                               const std::string& made_at) {
  ReportDocument doc;
  doc.organization = organization;
  doc.title = "Laporan " + std::string(kind.label);
  doc.range = format_report_date(report.value("from", "")) + " – " + format_report_date(report.value("to", ""));
  doc.made_at = made_at;
  doc.table_title = "Per karyawan";
  // Transactions carry takings totals and a weekly series, and layout_of has no entry for them.
  if (kind.key == "transactions") {
    transaction_pages(report, doc);
  } else {
    kind_pages(report, kind, doc);
  }
  return doc;
}

}  // namespace wirasta
