/*
 * Cuts a page-suggested name down to its last component without control bytes. It then asks the
 * exists callback for the first free path, numbering copies before the extension.
 */
#include "platform/download_name.h"

namespace wirasta::platform {

std::string plain_download_name(std::string_view suggested) {
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    name += c;
  }
  if (name.empty() || name == "." || name == "..") return "unduhan";
  return name;
}

std::string free_download_path(const std::string& folder, const std::string& name,
                               const std::function<bool(const std::string&)>& exists) {
  // An empty folder gives a bare name, and a folder already ending in '/' gets no second slash.
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::string candidate = base + name;
  if (!exists(candidate)) return candidate;
  const auto dot = name.find_last_of('.');
  // dot > 0 keeps a leading-dot name such as .bashrc whole, so its copy becomes .bashrc (1).
  const bool has_extension = dot != std::string::npos && dot > 0;
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string extension = has_extension ? name.substr(dot) : "";
  for (int n = 1;; ++n) {
    candidate = base + stem + " (" + std::to_string(n) + ")" + extension;
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace wirasta::platform
