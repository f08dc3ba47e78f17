#pragma once
// Replacing the running executable on Linux without ever writing into it:
// the new program is written to a file created exclusively beside it (same
// folder, so the rename stays on one file system), synced, and renamed over
// the executable's path; then the folder is synced so the new name survives
// a power cut. Until commit() succeeds the old file is untouched, and a
// staged file that is never committed is removed.
#include <cstdint>
#include <span>
#include <string>

#include "update/outcome.h"

namespace wirasta::update {

class StagedFile {
 public:
  // A new empty file in `target`'s folder with `target`'s permission bits.
  static Outcome<StagedFile> create(const std::string& target);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();

  Outcome<Done> write(std::span<const std::uint8_t> bytes);
  // Flushes the bytes to disk; call before commit().
  Outcome<Done> sync();
  // Renames the staged file over the target and syncs the folder.
  Outcome<Done> commit();

 private:
  StagedFile(std::string target, std::string path, int fd, int dir_fd)
      : target_(std::move(target)), path_(std::move(path)), fd_(fd), dir_fd_(dir_fd) {}

  std::string target_;
  std::string path_;
  int fd_ = -1;
  int dir_fd_ = -1;
  bool committed_ = false;
};

}  // namespace wirasta::update
