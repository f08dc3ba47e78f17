/*
 * Checks parse_version and is_update against semantic-version rules. A table of offered and
 * running versions states which pairs count as an update. A list of malformed strings must all be
 * refused, while a long valid prerelease with build metadata must be accepted.
 */
#include <gtest/gtest.h>

#include "update/version.h"

namespace {

using wirasta::update::is_update;
using wirasta::update::parse_version;

struct Case {
  const char* offered;
  const char* running;
  bool update;
};

TEST(UpdateVersion, OnlyAStrictlyNewerVersionByPrecedenceIsAnUpdate) {
  // Each row reads: offered, running, and whether offered counts as an update; equal precedence,
  // as with build metadata alone, gives false.
  const Case cases[] = {
      {"0.2.10", "0.2.9", true},  // numbers, not text
      {"0.2.9", "0.2.10", false},
      {"0.3.0-beta.1", "0.2.9", true},
      {"1.0.0-rc.1", "1.0.0", false},
      {"1.0.0", "1.0.0-rc.1", true},
      {"0.2.9", "0.2.9", false},
      {"0.2.9+build.7", "0.2.9", false},  // build metadata takes no part
      {"0.2.8", "0.2.9", false},
      {"10.0.0", "9.99.99", true},
      {"1.0.0-alpha.2", "1.0.0-alpha.10", false},
      {"1.0.0-alpha.beta", "1.0.0-alpha.1", true},  // words above numbers
      {"1.0.0-alpha.1", "1.0.0-alpha", true},       // more identifiers above fewer
      {"1.0.0-rc.1", "1.0.0-beta.11", true},
  };
  for (const auto& c : cases) {
    const auto offered = parse_version(c.offered);
    const auto running = parse_version(c.running);
    // ASSERT stops the test at the first row that fails to parse, because the next line
    // dereferences both optionals.
    ASSERT_TRUE(offered && running) << c.offered << " / " << c.running;
    EXPECT_EQ(is_update(*offered, *running), c.update) << c.offered << " over " << c.running;
  }
}

TEST(UpdateVersion, RefusesTextThatIsNoSemanticVersion) {
  // These must be refused: leading zeros, too few or too many parts, empty identifiers, a prefix,
  // surrounding spaces and a twenty-digit major.
  for (const char* text : {"abc", "", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "v1.2.3", "1.2.3-", "1.2.3-a..b",
                           "1.2.3-01", "1.2.3+", " 1.2.3", "1.2.3 ", "-1.2.3", "1.2.x", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_version(text).has_value()) << '"' << text << '"';
  }
  EXPECT_TRUE(parse_version("1.2.3-0.a-b.c+exp.sha.5114f85").has_value());
}

}  // namespace
