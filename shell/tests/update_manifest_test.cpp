/*
 * Checks that `parse_manifest` picks this target's release out of manifest JSON, read from a
 * `platforms` entry or from top-level `url` and `signature`. Anything without a usable version,
 * URL or signature is refused, as is an oversized manifest. It also checks which URLs
 * `acceptable_url` allows with and without loopback http, and what `build_target` names.
 */
#include <gtest/gtest.h>

#include <string>

#include "update/manifest.h"

namespace {

using namespace wirasta::update;

constexpr std::string_view target = "linux-x86_64";

// Loopback defaults to false here, so a plain http URL counts as a failure.
Outcome<Release> parse(const std::string& text, bool loopback = false) {
  return parse_manifest(text, target, loopback);
}

// The matching `platforms` entry supplies `url` and `signature`, while `notes` and `pub_date`
// become `body` and `date`. `raw` keeps the whole manifest, other platforms included.
TEST(UpdateManifest, ReadsThePlatformEntryOrTheTopLevelFields) {
  auto by_platform = parse(R"({"version":"0.3.0","notes":"Perbaikan","pub_date":"2026-12-01T08:00:00Z",
    "platforms":{"windows-x86_64":{"url":"https://x.id/w.msi","signature":"c2lnLXc="},
                 "linux-x86_64":{"url":"https://x.id/wirasta","signature":"c2ln"}}})");
  ASSERT_FALSE(failed(by_platform)) << failed(by_platform)->message;
  const auto& release = std::get<Release>(by_platform);
  EXPECT_EQ(release.version_text, "0.3.0");
  EXPECT_EQ(release.body, "Perbaikan");
  EXPECT_EQ(release.date, "2026-12-01T08:00:00Z");
  EXPECT_EQ(release.url, "https://x.id/wirasta");
  EXPECT_EQ(release.signature, "c2ln");
  EXPECT_EQ(release.raw["platforms"].size(), 2u);

  auto single = parse(R"({"version":"0.3.0","url":"https://x.id/wirasta","signature":"c2ln"})");
  ASSERT_FALSE(failed(single));
  EXPECT_EQ(std::get<Release>(single).url, "https://x.id/wirasta");
  // Top-level fields work without `platforms`, and a missing `notes` gives an empty body.
  EXPECT_EQ(std::get<Release>(single).body, "");
}

// Refused inputs include text that is not JSON, a non-object, a version that is unparseable,
// missing or not a string, and no entry for the target. Also refused: a signature that is missing
// or empty, an entry that is not an object, plain http, other schemes, and userinfo in the URL.
TEST(UpdateManifest, FailsWithoutAUsableEntry) {
  const char* cases[] = {
      "not json",
      "[]",
      R"({"version":"abc","url":"https://x.id/a","signature":"c2ln"})",
      R"({"url":"https://x.id/a","signature":"c2ln"})",
      R"({"version":3,"url":"https://x.id/a","signature":"c2ln"})",
      R"({"version":"0.3.0","platforms":{"windows-x86_64":{"url":"https://x.id/w","signature":"c2ln"}}})",
      R"({"version":"0.3.0","platforms":{"linux-x86_64":{"url":"https://x.id/a"}}})",
      R"({"version":"0.3.0","platforms":{"linux-x86_64":{"url":"https://x.id/a","signature":""}}})",
      R"({"version":"0.3.0","platforms":{"linux-x86_64":"https://x.id/a"}})",
      R"({"version":"0.3.0","url":"http://x.id/a","signature":"c2ln"})",
      R"({"version":"0.3.0","url":"ftp://x.id/a","signature":"c2ln"})",
      R"({"version":"0.3.0","url":"file:///usr/bin/wirasta","signature":"c2ln"})",
      R"({"version":"0.3.0","url":"https://user@x.id/a","signature":"c2ln"})",
  };
  for (const char* text : cases) EXPECT_TRUE(failed(parse(text))) << text;
}

TEST(UpdateManifest, RefusesAManifestOverOneMebibyte) {
  std::string text = R"({"version":"0.3.0","url":"https://x.id/a","signature":"c2ln","notes":")";
  // The notes alone are `max_manifest_size` bytes, so the full text is over the limit even though
  // it is otherwise valid.
  text += std::string(max_manifest_size, 'a') + "\"}";
  EXPECT_TRUE(failed(parse(text)));
}

TEST(UpdateManifest, PlainHttpOnlyToLoopbackAndOnlyInTestBuilds) {
  struct Case {
    const char* url;
    bool release_build;
    bool test_build;
  };
  const Case cases[] = {
      {"https://wirasta.id/unduh/a", true, true},
      {"http://127.0.0.1:8080/a", false, true},
      {"http://localhost/a", false, true},
      {"http://[::1]:9/a", false, true},
      {"http://127.0.0.1.evil.id/a", false, false},
      {"http://localhost@evil.id/a", false, false},
      {"http://evil.id/127.0.0.1", false, false},
      {"https:/x.id/a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(acceptable_url(c.url, false), c.release_build) << c.url;
    EXPECT_EQ(acceptable_url(c.url, true), c.test_build) << c.url;
  }
}

// Checked only on Linux x86-64. Other builds run an empty test.
TEST(UpdateManifest, TargetNamesThisBuildsPlatform) {
#if defined(__linux__) && defined(__x86_64__)
  EXPECT_EQ(build_target(), "linux-x86_64");
#endif
}

}  // namespace
