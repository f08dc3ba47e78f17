#pragma once

#include "http/router.h"

namespace wirasta {

// One attendance record: its detail with the corrections made to it, its
// selfies, marking it reviewed and correcting it.
void add_attendance_record_detail_routes(Router& router);

}  // namespace wirasta
