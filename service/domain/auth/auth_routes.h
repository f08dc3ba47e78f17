#pragma once

#include "http/router.h"

namespace wirasta {

// Sign-up, sign-in, password-reset request and sign-out under /api/auth.
void add_auth_routes(Router& router);

}  // namespace wirasta
