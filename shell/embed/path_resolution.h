#pragma once
// Maps a request path of the interface's origin to an entry of the file
// table. Only table entries can ever be answered: nothing here touches the
// disk, and any path that is not an entry (including malformed or hostile
// ones) gets the entry document, so the interface's router can take over.
#include <optional>
#include <string>
#include <string_view>

#include "embed/file_table.h"

namespace wirasta::embed {

inline constexpr std::string_view entry_document = "index.html";

// Percent-decodes a path; nothing when an escape is malformed or the result
// holds a NUL byte.
std::optional<std::string> percent_decode(std::string_view path);

// The entry for `request_path` (the URL's path, still percent-encoded), or
// null when not even the entry document is in the table.
const EmbeddedFile* resolve(const FileTable& table, std::string_view request_path);

}  // namespace wirasta::embed
