#pragma once
// The release manifest the update endpoint answers: the offered version with
// its notes and date, and the download address and signature for this
// build's target (`platforms["<os>-<arch>"]`, else the top-level fields).
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "update/outcome.h"
#include "update/version.h"

namespace wirasta::update {

inline constexpr std::size_t max_manifest_size = 1 << 20;

struct Release {
  std::string version_text;
  Version version;
  std::string body;  // "notes"
  std::string date;  // "pub_date"
  std::string url;
  std::string signature;
  nlohmann::json raw;
};

// The addresses the updater may fetch: HTTPS, and in test builds also plain
// HTTP to a loopback host.
bool acceptable_url(std::string_view url, bool allow_loopback_http);

// `target` is this build's key, for example "linux-x86_64".
Outcome<Release> parse_manifest(std::string_view text, std::string_view target, bool allow_loopback_http);

// The manifest key of the platform the host was built for.
std::string build_target();

}  // namespace wirasta::update
