/*
 * Checks that `url_has_origin` accepts a URL only when it is the origin itself or the origin
 * followed by a path or a query. Look-alike URLs are refused: a longer host, userinfo, an added
 * port, another scheme, a shorter prefix, or an empty URL or origin.
 */
#include <gtest/gtest.h>

#include "app/origin.h"

namespace {

TEST(UrlHasOrigin, MatchesOnlyTheOriginItself) {
  struct Case {
    const char* url;
    const char* origin;
    bool expected;
  };
  const Case cases[] = {
      {"wirasta://app", "wirasta://app", true},
      {"wirasta://app/", "wirasta://app", true},
      {"wirasta://app/payroll/abc?x=1#y", "wirasta://app", true},
      {"wirasta://app?x", "wirasta://app", true},
      {"wirasta://app/%zz", "wirasta://app", true},
      {"http://127.0.0.1:1420/login", "http://127.0.0.1:1420", true},
      // look-alikes
      {"wirasta://apps/", "wirasta://app", false},
      {"wirasta://app.evil.example/", "wirasta://app", false},
      {"wirasta://app@evil/", "wirasta://app", false},
      {"wirasta://app:80/", "wirasta://app", false},
      {"http://127.0.0.1:14200/", "http://127.0.0.1:1420", false},
      {"https://wirasta.id/", "wirasta://app", false},
      {"wirasta://ap", "wirasta://app", false},
      {"", "wirasta://app", false},
      {"wirasta://app/", "", false},
  };
  // Streaming the URL names the failing case.
  for (const auto& c : cases) EXPECT_EQ(wirasta::app::url_has_origin(c.url, c.origin), c.expected) << c.url;
}

}  // namespace
