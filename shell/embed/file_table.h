#pragma once
// The interface's files as compiled into the executable: each entry holds
// the file's path (without the leading '/') and its Brotli-compressed bytes.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wirasta::embed {

struct EmbeddedFile {
  std::string_view path;
  std::string_view compressed;
  std::size_t size;  // bytes after decompression
};

class FileTable {
 public:
  // `files` must be sorted by path (the embed tool writes them so).
  explicit FileTable(std::span<const EmbeddedFile> files) : files_(files) {}

  const EmbeddedFile* find(std::string_view path) const;
  std::span<const EmbeddedFile> files() const { return files_; }

 private:
  std::span<const EmbeddedFile> files_;
};

// The original bytes, or nothing when the entry is damaged.
std::optional<std::string> decompress(const EmbeddedFile& file);

// The table generated from the interface build.
const FileTable& interface_files();

}  // namespace wirasta::embed
