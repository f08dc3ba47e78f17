#pragma once

#include "http/request_context.h"

namespace wirasta {

// Sets the answer's `Date` header from the service's clock (which tests and
// demonstrations move), so a client can take "now" from the service.
void send_service_date(RequestContext& ctx);

}  // namespace wirasta
