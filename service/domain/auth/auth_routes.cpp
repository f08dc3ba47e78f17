/*
 * HTTP handlers for e-mail sign-up, sign-in, password-reset requests and sign-out. Sign-up and
 * sign-in both end in send_signed_in, which opens a session row and sends its token together with
 * the user's id, name and e-mail. Sign-in and reset requests are throttled per normalized e-mail
 * through limiters held by the app. Reset links are queued in the mail_outbox table rather than
 * sent from here.
 */
#include "domain/auth/auth_routes.h"

#include <cstdio>

#include "app/app.h"
#include "domain/auth/accounts.h"
#include "domain/auth/secrets.h"
#include "domain/auth/sessions.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr std::size_t kMinPasswordLength = 8;
// argon2 would take any length; a cap keeps one request from costing much.
constexpr std::size_t kMaxPasswordLength = 128;
constexpr std::chrono::hours kResetLinkLifetime{1};

ApiError rate_limited() {
  return {429, "RATE_LIMITED", "Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi."};
}

std::string valid_email_from(const JsonBody& body) {
  const std::string email = normalize_email(body.text("email"));
  // Normalization runs before validation, so the normalized form is the one checked, stored and
  // compared.
  if (!is_valid_email(email)) throw ApiError::bad_request("Format email tidak valid.", "INVALID_EMAIL");
  return email;
}

SessionOrigin origin_of(const httplib::Request& req) {
  SessionOrigin origin;
  // An empty header or address stays unset and is stored as NULL.
  if (auto agent = req.get_header_value("User-Agent"); !agent.empty()) origin.user_agent = agent;
  if (!req.remote_addr.empty()) origin.ip_address = req.remote_addr;
  return origin;
}

void send_signed_in(RequestContext& ctx, const std::string& user_id, const std::string& name,
                    const std::string& email) {
  ctx.send_token(open_session(ctx.db(), ctx.app.clock(), user_id, origin_of(ctx.request)));
  ctx.send_json(200, {{"user", {{"id", user_id}, {"name", name}, {"email", email}}}});
}

void sign_up(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  const std::string name = checked_name(body.text("name"), "Nama");
  const std::string email = valid_email_from(body);
  const std::string password = body.text("password");
  // Both bounds count characters, not bytes.
  if (character_count(password) < kMinPasswordLength) {
    throw ApiError::bad_request("Kata sandi minimal 8 karakter.", "PASSWORD_TOO_SHORT");
  }
  if (character_count(password) > kMaxPasswordLength) {
    throw ApiError::bad_request("Kata sandi maksimal 128 karakter.", "PASSWORD_TOO_LONG");
  }
  // The hash is computed before the duplicate check, so a taken address still costs one argon2
  // hash.
  const std::string hash = ctx.app.hasher().hash(password);
  Database& db = ctx.db();
  if (find_account_id(db, email)) {
    throw ApiError(422, "USER_ALREADY_EXISTS", "Email ini sudah terdaftar. Masuk, atau pakai email lain.");
  }
  // The account and its session row are written in one transaction and committed after the
  // response is prepared.
  Transaction tx(db);
  const std::string id = create_account(db, ctx.app.clock(), {name, email, hash, false, false});
  send_signed_in(ctx, id, name, email);
  tx.commit();
}

void sign_in(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  const std::string email = normalize_email(body.text("email"));
  const std::string password = body.text("password");
  const Instant now = ctx.app.clock().now();
  AttemptLimiter& attempts = ctx.app.sign_in_attempts();
  // The limit is checked before any lookup, so a blocked address gets 429 even with the right
  // password.
  if (attempts.blocked(email, now)) throw rate_limited();

  auto account = ctx.db().query_one("SELECT id, name, email, password_hash FROM user WHERE email = ?", {email});
  // The database is released before the slow hash check; the columns still needed are already held
  // in `account`.
  ctx.release_db();
  // 512 bytes is the most that 128 characters can take in UTF-8, and longer input fails without
  // hashing. An unknown address, an overlong password and a wrong password each count as one
  // attempt and get the same 401.
  if (!account || password.size() > kMaxPasswordLength * 4 || !ctx.app.hasher().verify(account->text(3), password)) {
    attempts.record(email, now);
    throw ApiError(401, "INVALID_EMAIL_OR_PASSWORD", "Email atau kata sandi salah.");
  }
  // A successful sign-in wipes the address's earlier failures.
  attempts.clear(email);
  send_signed_in(ctx, account->text(0), account->text(1), account->text(2));
}

void request_password_reset(RequestContext& ctx) {
  const std::string email = valid_email_from(ctx.body());
  const Instant now = ctx.app.clock().now();
  AttemptLimiter& requests = ctx.app.reset_requests();
  if (requests.blocked(email, now)) throw rate_limited();
  // Every request is recorded before the lookup, so known and unknown addresses are throttled
  // alike.
  requests.record(email, now);

  // The answer is the same whether or not the address is known, so it tells
  // nobody which addresses have accounts.
  Database& db = ctx.db();
  if (auto user_id = find_account_id(db, email)) {
    // Only the token's digest goes into password_resets; the plain token appears only in the
    // queued mail body.
    const std::string token = new_token();
    Transaction tx(db);
    db.run("INSERT INTO password_resets (id, user_id, token_hash, created_at, expires_at) VALUES (?, ?, ?, ?, ?)",
           {new_id(), *user_id, token_digest(token), format_instant(now), format_instant(now + kResetLinkLifetime)});
    db.run("INSERT INTO mail_outbox (id, recipient, subject, body, created_at) VALUES (?, ?, ?, ?, ?)",
           {new_id(), email, "Atur ulang kata sandi Wirasta",
            "Buka tautan ini dalam 1 jam untuk mengatur ulang kata sandi:\nwirasta://app/reset-password?token=" + token,
            format_instant(now)});
    tx.commit();
    // The log line carries neither the address nor the token.
    std::fprintf(stderr, "mail: password reset link for an account written to the mail_outbox table\n");
  }
  ctx.send_json(200, {{"status", true}});
}

void sign_out(RequestContext& ctx) {
  revoke_session(ctx.db(), ctx.app.clock(), ctx.principal().session_id);
  ctx.send_no_content();
}

}  // namespace

void add_auth_routes(Router& router) {
  router.add("POST", "/api/auth/sign-up/email", Access::anyone(), sign_up);
  router.add("POST", "/api/auth/sign-in/email", Access::anyone(), sign_in);
  router.add("POST", "/api/auth/request-password-reset", Access::anyone(), request_password_reset);
  // even_if_disabled lets a disabled account still end its own session.
  router.add("POST", "/api/auth/sign-out", Access::signed_in().even_if_disabled(), sign_out);
}

}  // namespace wirasta
