#pragma once

#include "http/router.h"

namespace wirasta {

// Branches and their attendance rules.
void add_branch_routes(Router& router);

}  // namespace wirasta
