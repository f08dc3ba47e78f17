#pragma once

#include "http/router.h"

namespace wirasta {

// GET /api/attendance/today, POST /api/attendance/clock-in and /clock-out.
void add_attendance_clock_routes(Router& router);

}  // namespace wirasta
