#pragma once
// Where a download from the web view is saved: the page suggests a name, the
// host keeps only a plain file name of it and never overwrites a file.
#include <functional>
#include <string>
#include <string_view>

namespace wirasta::platform {

// The last path component of `suggested` (either slash), without control
// characters; "unduhan" when nothing usable is left ("", ".", "..").
std::string plain_download_name(std::string_view suggested);

// `folder`/`name` when no file is there yet, else the first free of
// "name (1).ext", "name (2).ext", … (the extension is what follows the last
// dot of a name that does not start with it).
std::string free_download_path(const std::string& folder, const std::string& name,
                               const std::function<bool(const std::string&)>& exists);

}  // namespace wirasta::platform
