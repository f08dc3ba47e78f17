#pragma once

#include "http/router.h"

namespace wirasta {

// GET /api/attendance/preview: what a clock-in would get now (or at `at`).
void add_attendance_preview_routes(Router& router);

}  // namespace wirasta
