/*
 * Finds the files the entry document names and decodes them, entry first, on one background
 * thread; each slot's shared future carries its result. kept_ is filled entirely in the
 * constructor before the worker starts and never changes afterwards, so readers on other threads
 * scan it without locking. ready polls a slot's future with a zero wait. get waits on that future,
 * and falls back to a fresh decode for files outside the set or whose kept decode failed.
 */
#include "embed/decoded_files.h"

#include <algorithm>
#include <chrono>

#include "embed/path_resolution.h"

namespace wirasta::embed {

namespace {

DecodedFiles::Content decode(const EmbeddedFile& file) {
  auto content = decompress(file);
  return content ? std::make_shared<const std::string>(std::move(*content)) : nullptr;
}

}  // namespace

std::vector<std::string> named_paths(std::string_view html) {
  std::vector<std::string> paths;
  constexpr std::string_view attributes[] = {"src=\"/", "href=\"/"};
  for (std::size_t from = 0;;) {
    std::size_t at = std::string_view::npos, length = 0;
    for (const auto attribute : attributes) {
      const auto found = html.find(attribute, from);
      // Takes whichever attribute occurs first after `from`; a missing attribute gives npos, the
      // largest size_t, so it never wins.
      if (found < at) at = found, length = attribute.size();
    }
    if (at == std::string_view::npos) break;
    const auto start = at + length;
    const auto end = html.find('"', start);
    if (end == std::string_view::npos) break;
    from = end + 1;
    std::string path(html.substr(start, end - start));
    // Protocol-relative ("//host/…") and empty references name no file of ours.
    if (path.empty() || path.front() == '/') continue;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
  }
  return paths;
}

DecodedFiles::DecodedFiles(const FileTable& files) : files_(files) {
  const EmbeddedFile* entry = files_.find(entry_document);
  if (!entry) return;
  auto add = [this](const EmbeddedFile* file) {
    // A null file covers named paths that are not in the table; the kept check drops repeats, such
    // as a document that names itself.
    if (!file || kept(*file)) return;
    auto slot = std::make_unique<Kept>();
    slot->file = file;
    slot->content = slot->promise.get_future().share();
    kept_.push_back(std::move(slot));
  };
  add(entry);
  // The entry document is small; reading its references here keeps the set fixed from the start.
  if (auto html = decompress(*entry)) {
    for (const auto& path : named_paths(*html)) add(files_.find(path));
  }
  worker_ = std::thread([this] {
    for (auto& slot : kept_) slot->promise.set_value(decode(*slot->file));
  });
}

DecodedFiles::~DecodedFiles() { worker_.join(); }

const DecodedFiles::Kept* DecodedFiles::kept(const EmbeddedFile& file) const {
  for (const auto& slot : kept_) {
    if (slot->file == &file) return slot.get();
  }
  return nullptr;
}

DecodedFiles::Content DecodedFiles::ready(const EmbeddedFile& file) const {
  const Kept* slot = kept(file);
  if (!slot || slot->content.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return slot->content.get();
}

DecodedFiles::Content DecodedFiles::get(const EmbeddedFile& file) const {
  if (const Kept* slot = kept(file)) {
    if (auto content = slot->content.get()) return content;
  }
  return decode(file);
}

std::vector<std::string_view> DecodedFiles::kept_paths() const {
  std::vector<std::string_view> paths;
  for (const auto& slot : kept_) paths.push_back(slot->file->path);
  return paths;
}

}  // namespace wirasta::embed
