/*
 * HTTP handlers for an employee's active status, sign-in account and photo, plus move_role for
 * role changes made by the edit route. Each writing handler opens a Transaction, runs its checks
 * inside it, writes the employee, membership and account rows, records an entry through audit,
 * then commits and answers with no content. require_another_owner guards disabling, deleting a
 * login and moving a role, so none of these leaves the business without an active owner. Creating
 * a login checks its preconditions twice, once on each side of the slow password hash, which runs
 * with the database released.
 */
#include "domain/employees/employee_account.h"

#include "app/app.h"
#include "domain/audit/audit_writer.h"
#include "domain/auth/accounts.h"
#include "domain/employees/employee_input.h"
#include "domain/employees/employees.h"
#include "domain/organizations/organizations.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// Counted with character_count. The refusal messages spell out 8 and 128, so they must change
// together with these values.
constexpr std::size_t kMinPasswordLength = 8;
constexpr std::size_t kMaxPasswordLength = 128;

// A business must keep an owner: nobody else could hand the role back.
void require_another_owner(Database& db, const std::string& organization_id, const std::string& user_id) {
  auto role = db.query_one(
      "SELECT r.slug FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND m.user_id = ?",
      {organization_id, user_id});
  // Only a member whose role here is admin needs a successor; a user with no membership in this
  // organization passes.
  if (!role || role->text(0) != "admin") return;
  // The user's own row is excluded and disabled members don't count, so the last active owner is
  // refused with 409.
  if (!db.query_one("SELECT 1 FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ?"
                    " AND r.slug = 'admin' AND m.user_id != ? AND m.disabled = 0",
                    {organization_id, user_id})) {
    throw ApiError::conflict("Usaha harus tetap punya minimal satu Owner.");
  }
}

// True when the caller is the very employee named by the route's id.
bool is_own_employee(const RequestContext& ctx) {
  const Principal& p = ctx.principal();
  return p.employee && p.employee->id == ctx.param("id");
}

// Every entry is recorded against the route's employee under the calling organization and user.
void audit(RequestContext& ctx, const std::string& action, const nlohmann::json& before, const nlohmann::json& after,
           const nlohmann::json& metadata = nullptr) {
  write_audit(ctx.db(), ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, action, "employee", ctx.param("id"), std::nullopt,
               before, after, metadata});
}

void set_status(RequestContext& ctx, bool active) {
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  Transaction tx(db);
  const StoredEmployee e = load_employee(db, id);
  // Enabling skips both checks, since only disabling can strand the business or the caller.
  if (!active && is_own_employee(ctx)) throw ApiError::conflict("Anda tidak bisa menonaktifkan diri sendiri.");
  if (!active && e.user_id) require_another_owner(db, ctx.organization_id(), *e.user_id);
  const std::string now = format_instant(ctx.app.clock().now());
  db.run("UPDATE employees SET status = ?, updated_at = ? WHERE id = ?", {active ? "active" : "disabled", now, id});
  // Only this business's membership: the account may work for other
  // businesses, and an account a service operator disabled stays disabled.
  if (e.user_id) {
    // The flag becomes 1 when disabling and 0 when enabling.
    db.run("UPDATE members SET disabled = ? WHERE organization_id = ? AND user_id = ?",
           {static_cast<std::int64_t>(!active), ctx.organization_id(), *e.user_id});
  }
  audit(ctx, active ? "employee.enable" : "employee.disable", {{"status", e.status}},
        {{"status", active ? "active" : "disabled"}}, {{"name", e.name}});
  tx.commit();
  ctx.send_no_content();
}

void create_login(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"password", "email"});
  const std::string password = body.text("password");
  // Lengths are checked before any database work, so a bad password costs no query.
  if (character_count(password) < kMinPasswordLength) {
    throw ApiError::bad_request("Kata sandi minimal 8 karakter.", "PASSWORD_TOO_SHORT");
  }
  if (character_count(password) > kMaxPasswordLength) {
    throw ApiError::bad_request("Kata sandi maksimal 128 karakter.", "PASSWORD_TOO_LONG");
  }
  const auto sent_email = checked_email(body.value("email"));
  const std::string& id = ctx.param("id");
  // Yields the stored employee and the address to use: the sent email, else the employee's own. It
  // refuses when the employee already has a login, is not active, has no address, or the address
  // belongs to an existing account.
  const auto check = [&](Database& db) {
    const StoredEmployee e = load_employee(db, id);
    if (e.user_id) throw ApiError::conflict("Karyawan ini sudah punya akun masuk.");
    if (e.status != "active") throw ApiError::conflict("Karyawan nonaktif tidak bisa diberi akun masuk.");
    const auto email = sent_email ? sent_email : e.email;
    if (!email) throw ApiError::invalid("Email wajib diisi untuk akun masuk.");
    require_unused_address(db, *email, std::nullopt);
    return std::pair{e, *email};
  };
  // This first run refuses bad requests before the slow hash.
  check(ctx.db());
  // Hashing is slow on purpose; other requests use the database meanwhile.
  ctx.release_db();
  const std::string hash = ctx.app.hasher().hash(password);

  Database& db = ctx.db();
  Clock& clock = ctx.app.clock();
  const std::string& org = ctx.organization_id();
  Transaction tx(db);
  // Checked again inside the transaction, because the database was released while hashing.
  // Meanwhile another request may have given this employee a login or taken the address.
  const auto [e, email] = check(db);
  const std::string user_id = create_account(db, clock, {e.name, email, hash, false, false});
  std::optional<std::string> role_id = e.role_id;
  // An employee without a role gets the organization's mechanic role; when there is no such role,
  // the login is refused.
  if (!role_id) {
    auto mechanic = db.query_one("SELECT id FROM roles WHERE organization_id = ? AND slug = 'mechanic'", {org});
    if (!mechanic) throw ApiError::invalid("Pilih peran karyawan ini dulu.");
    role_id = mechanic->text(0);
  }
  add_member(db, clock, org, user_id, *role_id);
  const std::string now = format_instant(clock.now());
  db.run("UPDATE user SET active_organization_id = ? WHERE id = ?", {org, user_id});
  db.run("UPDATE employees SET user_id = ?, email = ?, role_id = ?, updated_at = ? WHERE id = ?",
         {user_id, email, *role_id, now, id});
  audit(ctx, "employee.account.create", nullptr, {{"email", email}, {"userId", user_id}}, {{"name", e.name}});
  tx.commit();
  ctx.send_no_content();
}

void delete_login(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"confirm"});
  // A missing confirmation, or anything other than the exact word, is refused before any row is
  // read.
  if (body.optional_text("confirm").value_or("") != "HAPUS") {
    throw ApiError::invalid("Ketik HAPUS untuk menghapus akun masuk.");
  }
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  const std::string& org = ctx.organization_id();
  Transaction tx(db);
  const StoredEmployee e = load_employee(db, id);
  if (is_own_employee(ctx)) throw ApiError::conflict("Anda tidak bisa menghapus akun masuk sendiri.");
  if (!e.user_id) throw ApiError::conflict("Karyawan ini belum punya akun masuk.");
  require_another_owner(db, org, *e.user_id);
  const std::string now = format_instant(ctx.app.clock().now());
  // Read before any row is removed, because the address goes into the audit entry even when the
  // account is deleted.
  const auto account = db.query_one("SELECT email, platform_owner FROM user WHERE id = ?", {*e.user_id});
  // Every open session of the account is revoked, including sessions it uses for other businesses.
  db.run("UPDATE session SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL", {now, *e.user_id});
  db.run("DELETE FROM members WHERE organization_id = ? AND user_id = ?", {org, *e.user_id});
  db.run("UPDATE employees SET user_id = NULL, status = 'disabled', updated_at = ? WHERE id = ?", {now, id});
  // The account is kept when it is a platform owner or still belongs to another business;
  // otherwise it has nothing left and is deleted.
  const bool kept = account->integer(1) != 0 ||
                    db.query_one("SELECT 1 FROM members WHERE user_id = ?", {*e.user_id}).has_value();
  if (kept) {
    // The account goes on working for its other businesses.
    db.run("UPDATE user SET active_organization_id = NULL WHERE id = ? AND active_organization_id = ?",
           {*e.user_id, org});
  } else {
    db.run("DELETE FROM user WHERE id = ?", {*e.user_id});
  }
  audit(ctx, "employee.account.delete", {{"email", account->text(0)}, {"status", e.status}},
        {{"status", "disabled"}, {"accountDeleted", !kept}}, {{"name", e.name}});
  tx.commit();
  ctx.send_no_content();
}

void avatar(RequestContext& ctx) {
  auto photo = ctx.db().query_one(
      "SELECT a.jpeg FROM avatars a JOIN employees e ON e.user_id = a.user_id WHERE e.id = ?", {ctx.param("id")});
  if (!photo) throw ApiError::not_found("Foto tidak ditemukan.");
  // The bytes are taken out of the row before the database is released.
  std::string bytes = photo->text(0);
  ctx.release_db();
  // The client may cache the photo privately for 86400 seconds, one day.
  ctx.response.set_header("Cache-Control", "private, max-age=86400");
  ctx.response.set_content(std::move(bytes), "image/jpeg");
}

}  // namespace

void move_role(Database& db, const std::string& organization_id, const std::string& employee_id,
               const std::optional<std::string>& user_id, const std::optional<std::string>& role_id) {
  // Without an account, only the employee row changes. With an account, role_id is dereferenced,
  // so it must hold a value; update refuses a null role for account holders before calling here.
  if (user_id) {
    require_another_owner(db, organization_id, *user_id);
    db.run("UPDATE members SET role_id = ? WHERE organization_id = ? AND user_id = ?",
           {*role_id, organization_id, *user_id});
  }
  // nullable stores an absent role as NULL.
  db.run("UPDATE employees SET role_id = ? WHERE id = ?", {nullable(role_id), employee_id});
}

void add_employee_account_routes(Router& router) {
  const RecordScope employee{"employees", "id", ""};
  // Enabling needs the same employee.disable permission as disabling.
  router.add("POST", "/api/employees/{id}/disable", Access::member().any_of({"employee.disable"}),
             [](RequestContext& ctx) { set_status(ctx, false); }, employee);
  router.add("POST", "/api/employees/{id}/enable", Access::member().any_of({"employee.disable"}),
             [](RequestContext& ctx) { set_status(ctx, true); }, employee);
  // Either the create or the update permission is enough to give a login.
  router.add("POST", "/api/employees/{id}/account", Access::member().any_of({"employee.create", "employee.update"}),
             create_login, employee);
  router.add("POST", "/api/employees/{id}/account/delete", Access::member().any_of({"employee.disable"}),
             delete_login, employee);
  router.add("GET", "/api/employees/{id}/avatar", Access::member(), avatar, employee);
}

}  // namespace wirasta
