#pragma once

#include "http/router.h"

namespace wirasta {

// /api/payroll: periods and their lines, one's own pay, marking paid,
// cancelling, a day's pay and the month's bonuses set by hand.
void add_payroll_routes(Router& router);

}  // namespace wirasta
