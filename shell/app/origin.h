#pragma once
#include <string_view>

namespace wirasta::app {

// Whether `url` belongs to `origin` ("scheme://host[:port]"), compared as
// text so that paths with malformed escapes still count as the origin's.
bool url_has_origin(std::string_view url, std::string_view origin);

}  // namespace wirasta::app
