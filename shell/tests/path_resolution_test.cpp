/*
 * Checks how `resolve` maps a request path onto an entry of a `FileTable`, and how
 * `percent_decode` handles escapes. The table holds paths with empty content, and each
 * parameterized case states which entry must come back. The rule under test is that every request
 * lands on some table entry: anything unknown or malformed gets the entry document. The last two
 * tests cover a table without index.html and the decoder's refusals.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "embed/path_resolution.h"

namespace {

using wirasta::embed::EmbeddedFile;
using wirasta::embed::FileTable;

// Paths only matter here; the content is never read.
const EmbeddedFile files[] = {
    {"assets/app-1a2b.js", "", 0},
    {"assets/app-9f8e.css", "", 0},
    {"docs/index.html", "", 0},
    {"favicon.svg", "", 0},
    {"help.html", "", 0},
    {"index.html", "", 0},
    {"name with space.txt", "", 0},
};
// The entries are listed in ascending path order, the same order the compiled table is checked
// for.
const FileTable table{files};

struct Case {
  const char* request;
  const char* expected;
};

class ResolveTest : public testing::TestWithParam<Case> {};

// With index.html present, no case may resolve to nullptr. Every request ends on some entry.
TEST_P(ResolveTest, AnswersOnlyWithTableEntries) {
  const EmbeddedFile* file = wirasta::embed::resolve(table, GetParam().request);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->path, GetParam().expected) << "request " << GetParam().request;
}

// The request is percent-decoded before lookup, so "%2E" finds "favicon.svg". Lookup tries the
// exact path first, then the path plus ".html" ("/help" gives help.html), then the path plus
// "/index.html" ("/docs" gives docs/index.html). "/docs/" with a trailing slash matches none of
// these and gets the entry document. A decoded "..", a backslash, a NUL, a malformed escape or a
// leading "//" also ends at index.html, never at another file.
INSTANTIATE_TEST_SUITE_P(
    Rules, ResolveTest,
    testing::Values(
        // empty and root mean the entry document
        Case{"", "index.html"}, Case{"/", "index.html"}, Case{"/index.html", "index.html"},
        // exact file, then ".html", then "/index.html"
        Case{"/assets/app-1a2b.js", "assets/app-1a2b.js"}, Case{"/favicon.svg", "favicon.svg"},
        Case{"/help", "help.html"}, Case{"/docs", "docs/index.html"},
        Case{"/name%20with%20space.txt", "name with space.txt"}, Case{"/favicon%2Esvg", "favicon.svg"},
        // deep routes of the interface get the entry document
        Case{"/payroll/abc", "index.html"}, Case{"/attendance/review", "index.html"},
        Case{"/assets/missing-0000.js", "index.html"}, Case{"/docs/", "index.html"},
        // hostile paths never leave the table
        Case{"/%2e%2e/%2e%2e/etc/passwd", "index.html"}, Case{"/assets/%2E%2E/favicon.svg", "index.html"},
        Case{"/../index.html", "index.html"}, Case{"/..%2f..%2fetc%2fpasswd", "index.html"},
        Case{"/..\\..\\etc\\passwd", "index.html"}, Case{"/assets%5capp-1a2b.js", "index.html"},
        Case{"/favicon.svg%00.html", "index.html"}, Case{"/%00", "index.html"},
        Case{"/favicon.svg%", "index.html"}, Case{"/favicon.svg%2", "index.html"},
        Case{"/%zz", "index.html"}, Case{"/%g0favicon.svg", "index.html"}, Case{"//etc/passwd", "index.html"},
        Case{"/etc/passwd", "index.html"}, Case{"/%2fetc%2fpasswd", "index.html"}),
    [](const testing::TestParamInfo<Case>& info) {
      // gtest names allow only letters, digits and '_'
      std::string name = std::to_string(info.index) + "_";
      // Every character that is not a letter or digit becomes '_', and the index prefix keeps the
      // names unique. For example, case 1, "/", is named "1__".
      for (const char* c = info.param.request; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The fallback itself needs index.html. Without it an unknown route gives nullptr, while an exact
// entry still resolves.
TEST(Resolve, GivesNothingWhenTheEntryDocumentIsMissing) {
  const EmbeddedFile only_icon[] = {{"favicon.svg", "", 0}};
  const FileTable broken{only_icon};
  EXPECT_EQ(wirasta::embed::resolve(broken, "/payroll/abc"), nullptr);
  EXPECT_NE(wirasta::embed::resolve(broken, "/favicon.svg"), nullptr);
}

// `percent_decode` returns nullopt for a '%' not followed by two hex digits, for "%00", and for a
// raw NUL byte. A multi-byte escape such as "%e2%80%94" comes out byte for byte.
TEST(PercentDecode, RefusesMalformedEscapesAndNul) {
  struct DecodeCase {
    std::string input;
    std::optional<std::string> expected;
  };
  const std::vector<DecodeCase> cases = {
      {"/a%20b", "/a b"},   {"/%41%62", "/Ab"}, {"/%e2%80%94", "/\xe2\x80\x94"}, {"/plain", "/plain"},
      {"/%", std::nullopt}, {"/%4", std::nullopt}, {"/%4g", std::nullopt},      {"/a%00b", std::nullopt},
      {std::string("/a\0b", 4), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(wirasta::embed::percent_decode(c.input), c.expected) << c.input;
}

}  // namespace
