// The decoded files the scheme handler answers from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "embed/decoded_files.h"

namespace {

using wirasta::embed::DecodedFiles;
using wirasta::embed::named_paths;

// `named_paths` takes the src and href values that start with a single '/', drops that slash, and
// keeps the first-seen order with repeats removed. For example, "/a.js" named by both a script and
// a modulepreload link yields one "a.js". Protocol-relative "//" sources, absolute URLs, relative
// paths and an attribute with no closing quote all yield nothing.
TEST(NamedPaths, TakesSameOriginSourcesAndLinksInDocumentOrderOnce) {
  const struct {
    std::string html;
    std::vector<std::string> paths;
  } cases[] = {
      {R"(<link rel="icon" href="/favicon.svg" /><script type="module" crossorigin src="/assets/index-A.js"></script>)"
       R"(<link rel="stylesheet" crossorigin href="/assets/index-B.css">)",
       {"favicon.svg", "assets/index-A.js", "assets/index-B.css"}},
      {R"(<script src="/a.js"></script><link rel="modulepreload" href="/a.js">)", {"a.js"}},
      {R"(<script src="//cdn.example/x.js"></script><a href="https://example.com/">x</a><img src="rel.png">)", {}},
      {R"(<script src="/unterminated.js)", {}},
      {"", {}},
  };
  // Streaming the html after the check makes a failing case show which document it was.
  for (const auto& c : cases) EXPECT_EQ(named_paths(c.html), c.paths) << c.html;
}

// The entry document must be the first kept path, and every path it names must be kept too. Any
// other table entry is decoded only when someone asks for it.
TEST(DecodedFiles, KeepsTheEntryDocumentAndWhatItNamesAndDecodesTheRestOnRequest) {
  const auto& table = wirasta::embed::interface_files();
  DecodedFiles decoded(table);
  const auto kept = decoded.kept_paths();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), "index.html");
  const auto html = wirasta::embed::decompress(*table.find("index.html"));
  ASSERT_TRUE(html.has_value());
  for (const auto& path : named_paths(*html)) {
    EXPECT_NE(std::find(kept.begin(), kept.end(), path), kept.end()) << path;
  }

  // From several threads at once, every file comes out whole, kept or not.
  std::vector<std::thread> readers;
  // Three threads each call `get` on every file at the same moment. Every result is compared with
  // a fresh `decompress`, so a buffer handed out before it was fully decoded would show up here.
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      for (const auto& file : table.files()) {
        const auto content = decoded.get(file);
        ASSERT_NE(content, nullptr) << file.path;
        EXPECT_TRUE(*content == *wirasta::embed::decompress(file)) << file.path;
      }
    });
  }
  for (auto& reader : readers) reader.join();

  // Kept files are decoded once and shared; the others are never kept.
  for (const auto& file : table.files()) {
    const bool is_kept = std::find(kept.begin(), kept.end(), file.path) != kept.end();
    // `ready` returns a pointer only for kept files. The other files still give nullptr even after
    // the threads above fetched them, which shows that `get` does not store them.
    const auto ready = decoded.ready(file);
    EXPECT_EQ(ready != nullptr, is_kept) << file.path;
    if (is_kept) {
      // A kept file's `ready` and `get` return the same pointer, so one decode is shared by all
      // callers.
      EXPECT_EQ(ready, decoded.get(file)) << file.path;
    }
  }
}

TEST(DecodedFiles, AnswersNothingForADamagedEntry) {
  const auto& table = wirasta::embed::interface_files();
  DecodedFiles decoded(table);
  wirasta::embed::EmbeddedFile damaged = *table.find("index.html");
  // Halving the compressed bytes makes the stream undecodable. Both `get` and `ready` must then
  // answer nullptr and never partial content.
  damaged.compressed = damaged.compressed.substr(0, damaged.compressed.size() / 2);
  EXPECT_EQ(decoded.get(damaged), nullptr);
  EXPECT_EQ(decoded.ready(damaged), nullptr);
}

}  // namespace
