#pragma once

#include <string>

#include "db/database.h"
#include "domain/auth/secrets.h"
#include "domain/clock.h"

namespace wirasta {

// The demo business "Bengkel Maju Jaya" and one account per situation the
// client must handle (see service/README.md). Running it again changes
// nothing but the demo accounts' password, which always follows `password`.
// Without `with_history` the business holds only its recent weeks, not the
// year before them (the service's own tests: quicker, and the same whatever
// day they run).
void seed_demo(Database& db, const Clock& clock, const PasswordHasher& hasher, const std::string& password,
               bool with_history = true);

}  // namespace wirasta
