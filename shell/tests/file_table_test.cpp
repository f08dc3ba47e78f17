// The table compiled into the host against the interface build it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "embed/file_table.h"

namespace {

namespace fs = std::filesystem;

// Reads a file's raw bytes in binary mode. A file that cannot be opened yields an empty string.
std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Walks every regular file under the build setting WIRASTA_UI_DIR. Each one must be in the table
// under its '/'-separated relative path and must decompress to exactly the bytes on disk.
// Comparing the two path sets at the end also catches table entries that have no file on disk.
TEST(InterfaceTable, HoldsEveryBuiltFileByteForByte) {
  const fs::path root = WIRASTA_UI_DIR;
  const auto& table = wirasta::embed::interface_files();
  std::set<std::string> on_disk;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    const std::string path = fs::relative(item.path(), root).generic_string();
    on_disk.insert(path);
    const auto* entry = table.find(path);
    ASSERT_NE(entry, nullptr) << path << " is missing from the table";
    const auto content = wirasta::embed::decompress(*entry);
    ASSERT_TRUE(content.has_value()) << path;
    EXPECT_TRUE(*content == read_bytes(item.path())) << path << " differs";
    // Compression may add at most 63 bytes of overhead, so a 10-byte file may be stored in no more
    // than 73 bytes.
    EXPECT_LT(entry->compressed.size(), entry->size + 64) << path;
  }
  std::set<std::string> in_table;
  for (const auto& entry : table.files()) in_table.emplace(entry.path);
  EXPECT_EQ(in_table, on_disk);
}

TEST(InterfaceTable, IsSortedAndHasTheEntryDocumentAndIcon) {
  const auto files = wirasta::embed::interface_files().files();
  // Requiring each path to be strictly less than the next proves the table is sorted and holds no
  // duplicate paths.
  for (std::size_t i = 1; i < files.size(); ++i) EXPECT_LT(files[i - 1].path, files[i].path);
  EXPECT_NE(wirasta::embed::interface_files().find("index.html"), nullptr);
  EXPECT_NE(wirasta::embed::interface_files().find("favicon.svg"), nullptr);
}

// `decompress` must refuse three kinds of damage: a stream cut in half, a stored size one more
// than the decoded length, and input that is not a brotli stream at all.
TEST(Decompress, RefusesDamagedEntries) {
  const auto* index = wirasta::embed::interface_files().find("index.html");
  ASSERT_NE(index, nullptr);
  wirasta::embed::EmbeddedFile truncated = *index;
  truncated.compressed = truncated.compressed.substr(0, truncated.compressed.size() / 2);
  EXPECT_FALSE(wirasta::embed::decompress(truncated).has_value());

  wirasta::embed::EmbeddedFile wrong_size = *index;
  wrong_size.size += 1;
  EXPECT_FALSE(wirasta::embed::decompress(wrong_size).has_value());

  const wirasta::embed::EmbeddedFile garbage{"x", "not brotli at all", 10};
  EXPECT_FALSE(wirasta::embed::decompress(garbage).has_value());
}

}  // namespace
