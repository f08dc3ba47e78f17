/*
 * Sets the response Date header from the service clock in the HTTP date form, in UTC.
 */
#include "domain/attendance/service_date.h"

#include <ctime>

#include "app/app.h"

namespace wirasta {

void send_service_date(RequestContext& ctx) {
  // to_time_t drops the fraction of a second; gmtime_r keeps the conversion thread-safe.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(ctx.app.clock().now());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  ctx.response.set_header("Date", text);
}

}  // namespace wirasta
