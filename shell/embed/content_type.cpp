/*
 * Maps a path to a content type using the extension after the last dot of its final component,
 * falling back to application/octet-stream.
 */
#include "embed/content_type.h"

#include <array>
#include <utility>

namespace wirasta::embed {

std::string_view content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
      {".html", "text/html"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".js", "text/javascript"},
      {".woff2", "font/woff2"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain"},
  }};
  const auto slash = path.rfind('/');
  // The last component is taken first, so a dot in a folder name is ignored: assets.v2/app has no
  // extension. Matching is case-sensitive, so .HTML falls back.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const std::string_view extension = name.substr(dot);
    for (const auto& [ext, type] : types) {
      if (ext == extension) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace wirasta::embed
