/*
 * Looks up embedded files by binary search over the path-sorted span, and expands one entry with
 * Brotli into a buffer of its recorded size.
 */
#include "embed/file_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace wirasta::embed {

const EmbeddedFile* FileTable::find(std::string_view path) const {
  auto it = std::lower_bound(files_.begin(), files_.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
  return it != files_.end() && it->path == path ? &*it : nullptr;
}

std::optional<std::string> decompress(const EmbeddedFile& file) {
  std::string out(file.size, '\0');
  std::size_t decoded = out.size();
  auto result = BrotliDecoderDecompress(file.compressed.size(),
                                        reinterpret_cast<const std::uint8_t*>(file.compressed.data()),
                                        &decoded, reinterpret_cast<std::uint8_t*>(out.data()));
  // A size mismatch counts as damage just as a decoder error does; for example, 900 bytes decoded
  // where 1000 were recorded.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.size) return std::nullopt;
  return out;
}

}  // namespace wirasta::embed
