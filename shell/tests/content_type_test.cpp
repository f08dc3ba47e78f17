/*
 * Checks content_type_for against file paths: known lowercase extensions of the file name map to
 * their types, and anything else, including uppercase extensions, folder dots and the empty path,
 * falls back to application/octet-stream.
 */
#include <gtest/gtest.h>

#include "embed/content_type.h"

namespace {

TEST(ContentType, ByExtension) {
  struct Case {
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {"index.html", "text/html"},
      {"assets/index-3f2a.css", "text/css"},
      {"favicon.svg", "image/svg+xml"},
      {"assets/router-9c1d.js", "text/javascript"},
      {"assets/inter-latin-wght-normal-aa11.woff2", "font/woff2"},
      {"docs/index.html", "text/html"},
      // the extension of the file name counts, not a dot in a folder name
      {"assets.js/readme", "application/octet-stream"},
      {"assets/noextension", "application/octet-stream"},
      {"assets/app.JS", "application/octet-stream"},
      {"", "application/octet-stream"},
  };
  // Streaming the path names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(wirasta::embed::content_type_for(c.path), c.type) << c.path;
}

}  // namespace
