#pragma once

#include "http/router.h"

namespace wirasta {

// /api/jobs: the list, one job, recording, editing, the status actions and
// the receipt photo.
void add_job_routes(Router& router);

}  // namespace wirasta
