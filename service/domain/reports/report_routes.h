/*
 * Declares the registration of the report view and export routes.
 */
#pragma once

#include "http/router.h"

namespace wirasta {

void add_report_routes(Router& router);

}  // namespace wirasta
