/*
 * Matches a URL to an origin as text: the origin must be a prefix that either ends the URL or is
 * followed by '/', '?' or '#'.
 */
#include "app/origin.h"

namespace wirasta::app {

bool url_has_origin(std::string_view url, std::string_view origin) {
  if (origin.empty() || !url.starts_with(origin)) return false;
  if (url.size() == origin.size()) return true;
  const char next = url[origin.size()];
  return next == '/' || next == '?' || next == '#';
}

}  // namespace wirasta::app
