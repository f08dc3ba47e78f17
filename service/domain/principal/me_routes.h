#pragma once

#include "http/router.h"

namespace wirasta {

// GET /api/me: the signed-in principal.
void add_me_routes(Router& router);

}  // namespace wirasta
