#pragma once
// Semantic versions (MAJOR.MINOR.PATCH[-pre-release][+build]) ordered by
// precedence, so 0.2.10 is newer than 0.2.9 and a pre-release sits below its
// release. Build metadata takes no part in the order.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirasta::update {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // identifiers between '-' and '+'
};

std::optional<Version> parse_version(std::string_view text);

std::strong_ordering operator<=>(const Version& a, const Version& b);

// Only a strictly newer version is an update: never the same, never older.
bool is_update(const Version& offered, const Version& running);

}  // namespace wirasta::update
