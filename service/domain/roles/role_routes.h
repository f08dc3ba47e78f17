#pragma once

#include "http/router.h"

namespace wirasta {

// The role list with its catalogue, and creating, editing, resetting and deleting roles.
void add_role_routes(Router& router);

}  // namespace wirasta
