#pragma once

#include "http/router.h"

namespace wirasta {

// The employees list and detail, creating and editing employees with their
// pay scheme, deactivating and re-enabling them, their sign-in account and
// their photo.
void add_employee_routes(Router& router);

}  // namespace wirasta
