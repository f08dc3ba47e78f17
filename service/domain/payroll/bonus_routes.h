#pragma once

#include "http/router.h"

namespace wirasta {

// /api/payroll/bonus: the attendance bonus rule and the employees' own amounts.
void add_bonus_routes(Router& router);

}  // namespace wirasta
