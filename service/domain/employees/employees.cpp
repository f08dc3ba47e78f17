/*
 * Builds the employee read models from one shared SELECT: a list query, a JSON object per row, a
 * hand-written JSON array for long lists, and a full detail object that adds the remaining columns
 * and the pay scheme. The column positions of kEmployeeSelect are the indexes every reader uses
 * (0–11 for list fields, 12–16 for detail only), so any change to that SELECT must move them all
 * together. append_employee_list takes the rows of employee_list_rows plus one scheme JSON text
 * per row, in the same order.
 */
#include "domain/employees/employees.h"

#include "db/row_json.h"
#include "domain/employees/pay_schemes.h"
#include "http/json_body.h"

namespace wirasta {

namespace {

// `counts` is false for partners of the business: a role that may manage the
// organization is not staff.
constexpr const char* kEmployeeSelect =
    "SELECT e.id, e.name, e.phone, e.employee_code, e.status,"
    " NOT EXISTS (SELECT 1 FROM role_permissions rp WHERE rp.role_id = e.role_id"
    "             AND rp.permission_key = 'organization.manage'),"
    " e.attendance_required, r.id, r.name, b.id, b.name, a.version,"
    " e.email, e.meal_allowance_amount, e.hired_on, e.notes, e.user_id"
    " FROM employees e LEFT JOIN roles r ON r.id = e.role_id LEFT JOIN branches b ON b.id = e.branch_id"
    " LEFT JOIN avatars a ON a.user_id = e.user_id";

// Turns a LEFT JOIN pair into {id, name}, or null when the id column is null because no role or
// branch is linked.
nlohmann::json pair_or_null(const Row& row, std::size_t id, std::size_t name) {
  if (row.is_null(id)) return nullptr;
  return {{"id", row.text(id)}, {"name", row.text(name)}};
}

}  // namespace

// status = 'active' is 1 for active rows, so DESC puts them first; the trailing id keeps equal
// names in one fixed order between calls.
std::vector<Row> employee_list_rows(Database& db, const std::string& organization_id) {
  return db.query(std::string(kEmployeeSelect) +
                      " WHERE e.organization_id = ?"
                      " ORDER BY e.status = 'active' DESC, e.name COLLATE NOCASE, e.id",
                  {organization_id});
}

// countsAsStaff is also true when the employee has no role, since NOT EXISTS over a null role_id
// finds no rows.
nlohmann::json employee_list_item(const Row& row) {
  return {{"id", row.text(0)},
          {"displayName", row.text(1)},
          {"phone", text_or_null(row, 2)},
          {"employeeCode", text_or_null(row, 3)},
          {"status", row.text(4)},
          {"countsAsStaff", row.integer(5) != 0},
          {"attendanceRequired", row.integer(6) != 0},
          {"role", pair_or_null(row, 7, 8)},
          {"branch", pair_or_null(row, 9, 10)},
          {"avatarVersion", text_or_null(row, 11)}};
}

// schemes is indexed by row position and pasted as raw text, so it needs at least one entry per
// row and each entry must already be JSON, such as "null" or an object.
void append_employee_list(std::string& out, const std::vector<Row>& rows, const std::vector<std::string>& schemes) {
  // The same fields as employee_list_item, written straight into the answer.
  const auto text_or_null = [&out](const Row& row, std::size_t i) {
    if (row.is_null(i)) {
      out += "null";
    } else {
      append_json_string(out, row.text(i));
    }
  };
  const auto pair_or_null = [&out](const Row& row, std::size_t id, std::size_t name) {
    if (row.is_null(id)) {
      out += "null";
      return;
    }
    out += "{\"id\":";
    append_json_string(out, row.text(id));
    out += ",\"name\":";
    append_json_string(out, row.text(name));
    out += '}';
  };
  // Reserving an estimated 320 bytes a row lets the string grow once instead of repeatedly; the
  // estimate affects speed only.
  out.reserve(out.size() + rows.size() * 320);
  out += '[';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (r > 0) out += ',';
    out += "{\"id\":";
    append_json_string(out, row.text(0));
    out += ",\"displayName\":";
    append_json_string(out, row.text(1));
    out += ",\"phone\":";
    text_or_null(row, 2);
    out += ",\"employeeCode\":";
    text_or_null(row, 3);
    out += ",\"status\":";
    append_json_string(out, row.text(4));
    // Only false is written; employee_list_item always writes both flags.
    if (row.integer(5) == 0) out += ",\"countsAsStaff\":false";
    if (row.integer(6) == 0) out += ",\"attendanceRequired\":false";
    out += ",\"role\":";
    pair_or_null(row, 7, 8);
    out += ",\"branch\":";
    pair_or_null(row, 9, 10);
    out += ",\"avatarVersion\":";
    text_or_null(row, 11);
    out += ",\"compensation\":";
    out += schemes[r];
    out += '}';
  }
  out += ']';
}

// Null when no employee has this id; otherwise the list fields plus columns 12–16, where hasLogin
// is true whenever user_id is set.
nlohmann::json employee_json(Database& db, const std::string& employee_id, const std::string& today) {
  auto row = db.query_one(std::string(kEmployeeSelect) + " WHERE e.id = ?", {employee_id});
  if (!row) return nullptr;
  nlohmann::json e = employee_list_item(*row);
  e["email"] = text_or_null(*row, 12);
  e["mealAllowanceAmount"] = row->is_null(13) ? nlohmann::json() : nlohmann::json(row->integer(13));
  e["hiredOn"] = text_or_null(*row, 14);
  e["notes"] = text_or_null(*row, 15);
  e["hasLogin"] = !row->is_null(16);
  e["compensation"] = compensation_json(db, employee_id, today);
  return e;
}

nlohmann::json role_choices_json(Database& db, const std::string& organization_id) {
  nlohmann::json out = nlohmann::json::array();
  // Built-in roles in the order they were made with the organization, then custom ones by name.
  for (const Row& r : db.query("SELECT id, name, slug FROM roles WHERE organization_id = ?"
                               " ORDER BY is_system DESC, CASE WHEN is_system = 1 THEN rowid END,"
                               " name COLLATE NOCASE, id",
                               {organization_id})) {
    // assignable is false only for the slug exactly "admin".
    out.push_back({{"id", r.text(0)}, {"name", r.text(1)}, {"slug", r.text(2)}, {"assignable", r.text(2) != "admin"}});
  }
  return out;
}

nlohmann::json branch_choices_json(Database& db, const std::string& organization_id) {
  nlohmann::json out = nlohmann::json::array();
  for (const Row& b : db.query("SELECT id, name, is_active FROM branches WHERE organization_id = ?"
                               " ORDER BY is_active DESC, name COLLATE NOCASE, id",
                               {organization_id})) {
    out.push_back({{"id", b.text(0)}, {"name", b.text(1)}, {"isActive", b.integer(2) != 0}});
  }
  return out;
}

// When the id is not found the result is a default StoredEmployee with an empty id and
// attendance_required true.
StoredEmployee load_employee(Database& db, const std::string& employee_id) {
  auto r = db.query_one(
      "SELECT id, name, status, user_id, email, role_id, branch_id, attendance_required, meal_allowance_amount"
      " FROM employees WHERE id = ?",
      {employee_id});
  StoredEmployee e;
  if (!r) return e;
  // The brace list is positional and must follow the order of StoredEmployee's fields.
  e = {r->text(0),          r->text(1),          r->text(2),          r->optional_text(3),
       r->optional_text(4), r->optional_text(5), r->optional_text(6), r->integer(7) != 0,
       r->is_null(8) ? std::nullopt : std::optional<std::int64_t>(r->integer(8))};
  return e;
}

}  // namespace wirasta
