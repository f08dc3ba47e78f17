#pragma once

#include "http/router.h"

namespace wirasta {

// GET /api/attendance/records: the filtered record list with its counts.
void add_attendance_record_routes(Router& router);

}  // namespace wirasta
