#pragma once
// Decoded interface files for the scheme handler. The entry document and the
// files it names (the entry chunk, its style sheet) are decoded once, ahead of
// their requests, and kept for the life of the process; every other file is
// decoded when asked for and not kept. Safe to use from any thread.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "embed/file_table.h"

namespace wirasta::embed {

// The same-origin paths (without the leading '/') that an HTML document names
// in src="/…" and href="/…" attributes, in document order, without repeats.
std::vector<std::string> named_paths(std::string_view html);

class DecodedFiles {
 public:
  using Content = std::shared_ptr<const std::string>;

  // Sets aside the entry document and the table entries it names, and starts
  // decoding them on a thread of its own, entry document first.
  explicit DecodedFiles(const FileTable& files);
  ~DecodedFiles();
  DecodedFiles(const DecodedFiles&) = delete;
  DecodedFiles& operator=(const DecodedFiles&) = delete;

  // The kept content of `file` if it is decoded already, else null. Never waits.
  Content ready(const EmbeddedFile& file) const;

  // The content of `file`: the kept copy (waiting for it if it is still being
  // decoded), or a fresh decode. Null when the entry is damaged.
  Content get(const EmbeddedFile& file) const;

  std::vector<std::string_view> kept_paths() const;

 private:
  struct Kept {
    const EmbeddedFile* file;
    std::promise<Content> promise;
    std::shared_future<Content> content;
  };
  const Kept* kept(const EmbeddedFile& file) const;

  const FileTable& files_;
  std::vector<std::unique_ptr<Kept>> kept_;  // in decoding order
  std::thread worker_;
};

}  // namespace wirasta::embed
