/*
 * Percent-decodes a request path and tries it against the table three ways: as given, with .html
 * appended, and as a folder's index.html. Any failure falls back to the entry document. Decoding
 * refuses truncated or non-hex escapes and NUL bytes, whether escaped or literal.
 */
#include "embed/path_resolution.h"

namespace wirasta::embed {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      // An escape needs two more characters. For "a%4" (size 3) at i=1, i+2 is 3, so it is
      // refused; "a%41" passes.
      if (i + 2 >= path.size()) return std::nullopt;
      int high = hex_value(path[i + 1]);
      int low = hex_value(path[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out.push_back(c);
  }
  return out;
}

const EmbeddedFile* resolve(const FileTable& table, std::string_view request_path) {
  const EmbeddedFile* entry = table.find(entry_document);
  auto decoded = percent_decode(request_path);
  if (!decoded) return entry;
  std::string_view path = *decoded;
  if (path.starts_with('/')) path.remove_prefix(1);
  if (path.empty()) return entry;

  const std::string key(path);
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (const EmbeddedFile* file = table.find(candidate)) return file;
  }
  return entry;
}

}  // namespace wirasta::embed
