#pragma once

#include "http/router.h"

namespace wirasta {

// GET /api/audit-logs (the organization's entries by date range, action and
// entity, newest first) and GET /api/audit-logs/{id} (one entry with its
// snapshots). Module `audit`.
void add_audit_routes(Router& router);

}  // namespace wirasta
