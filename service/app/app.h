#pragma once

#include "app/settings.h"
#include "db/database.h"
#include "domain/auth/attempt_limiter.h"
#include "domain/auth/secrets.h"
#include "domain/clock.h"
#include "http/router.h"

namespace wirasta {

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
  AttemptLimiter sign_in_attempts_{5, std::chrono::minutes{15}};
  AttemptLimiter reset_requests_{3, std::chrono::minutes{15}};
};

}  // namespace wirasta
