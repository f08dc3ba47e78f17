#pragma once

#include "http/router.h"

namespace wirasta {

// POST /api/organizations, GET and PATCH /api/organizations/current.
void add_organization_routes(Router& router);

}  // namespace wirasta
