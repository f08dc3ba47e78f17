#pragma once

#include "app/settings.h"
#include "db/database.h"
#include "domain/auth/attempt_limiter.h"
#include "domain/auth/secrets.h"
#include "domain/clock.h"
#include "http/kept_answers.h"
#include "http/principal_cache.h"
#include "http/router.h"

namespace wirasta {

// Failed sign-ins one address may have in a window before it is refused with
// 429 until the oldest failure leaves the window.
inline constexpr int kSignInFailuresAllowed = 10;
inline constexpr std::chrono::minutes kSignInWindow{15};
// Password-reset requests one address may make in the same window.
inline constexpr int kResetRequestsAllowed = 5;

// The service's one long-lived object: settings, clock, storage, the route
// table and the sign-in limits. Constructing it opens and migrates the
// database, registers every endpoint and, when asked, seeds the demo data.
class App {
 public:
  App(Settings settings, PasswordHasher hasher);

  const Settings& settings() const { return settings_; }
  Clock& clock() { return clock_; }
  Database& db() { return db_; }
  Router& router() { return router_; }
  const PasswordHasher& hasher() const { return hasher_; }
  // Principals of recent requests; read under the database lock.
  PrincipalCache& principals() { return principals_; }
  // GET /api/me answers by session; read under the database lock.
  KeptAnswers& me_answers() { return me_answers_; }
  // Failed sign-ins per address.
  AttemptLimiter& sign_in_attempts() { return sign_in_attempts_; }
  // Password-reset requests per address.
  AttemptLimiter& reset_requests() { return reset_requests_; }

 private:
  Settings settings_;
  Clock clock_;
  Database db_;
  PasswordHasher hasher_;
  Router router_;
  PrincipalCache principals_;
  KeptAnswers me_answers_;
  AttemptLimiter sign_in_attempts_{kSignInFailuresAllowed, kSignInWindow};
  AttemptLimiter reset_requests_{kResetRequestsAllowed, kSignInWindow};
};

}  // namespace wirasta
