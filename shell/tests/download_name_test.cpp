/*
 * Checks that a suggested download name is cut down to a plain file name, and that a save path
 * gets a number instead of reusing one already taken. `plain_download_name` produces the name, and
 * `free_download_path` places it in a folder, asking an `exists` callback which paths are taken.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/download_name.h"

namespace {

using wirasta::platform::free_download_path;
using wirasta::platform::plain_download_name;

// Only the text after the last '/' or '\\' survives, and control characters are dropped, so
// "a\nb\x01.pdf" becomes "ab.pdf". When nothing usable is left, as with "..", a trailing slash or
// an empty string, the name falls back to "unduhan". Spaces stay as they are.
TEST(PlainDownloadName, KeepsOnlyTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"slip-gaji-2026-02-Budi-Santoso.pdf", "slip-gaji-2026-02-Budi-Santoso.pdf"},
      {"../../.bashrc", ".bashrc"},
      {"..\\..\\x.pdf", "x.pdf"},
      {"/etc/passwd", "passwd"},
      {"a\nb\x01.pdf", "ab.pdf"},
      {"..", "unduhan"},
      {"dir/", "unduhan"},
      {"", "unduhan"},
      {"laporan Januari.pdf", "laporan Januari.pdf"},
  };
  for (const auto& [suggested, expected] : cases) EXPECT_EQ(plain_download_name(suggested), expected) << suggested;
}

TEST(FreeDownloadPath, NumbersInsteadOfOverwriting) {
  std::set<std::string> taken;
  const auto exists = [&](const std::string& path) { return taken.contains(path); };
  // Each returned path goes into `taken`, so the next call with the same name sees it as existing
  // and has to pick a new one.
  const auto save = [&](const std::string& folder, const std::string& name) {
    const std::string path = free_download_path(folder, name, exists);
    taken.insert(path);
    return path;
  };
  EXPECT_EQ(save("/home/u/Unduhan", "slip.pdf"), "/home/u/Unduhan/slip.pdf");
  // A trailing slash on the folder does not double the separator. The counter then moves on from
  // the first free number.
  EXPECT_EQ(save("/home/u/Unduhan/", "slip.pdf"), "/home/u/Unduhan/slip (1).pdf");
  EXPECT_EQ(save("/home/u/Unduhan", "slip.pdf"), "/home/u/Unduhan/slip (2).pdf");
  EXPECT_EQ(save("/d", "README"), "/d/README");
  EXPECT_EQ(save("/d", "README"), "/d/README (1)");
  // A name that starts with a dot and has no other dot counts as having no extension, so " (1)"
  // goes at its end.
  EXPECT_EQ(save("/d", ".profile"), "/d/.profile");
  EXPECT_EQ(save("/d", ".profile"), "/d/.profile (1)");
  EXPECT_EQ(save("/d", "a.tar.gz"), "/d/a.tar.gz");
  // The number goes in front of the last extension only, so "a.tar.gz" becomes "a.tar (1).gz" and
  // not "a (1).tar.gz".
  EXPECT_EQ(save("/d", "a.tar.gz"), "/d/a.tar (1).gz");
}

}  // namespace
