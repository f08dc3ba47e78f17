#pragma once

#include "http/router.h"

namespace wirasta {

// /api/jobs/settings (the organization's job setting) and /api/jobs/assignees
// (the employees and branches offered when recording for someone else).
void add_job_settings_routes(Router& router);

}  // namespace wirasta
