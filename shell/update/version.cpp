/*
 * Parses semantic version text into Version and orders versions by precedence. Build metadata
 * after '+' is checked and then dropped. The pre-release part after the first '-' is split on
 * dots. The core must have exactly three numeric fields without leading zeros. Comparison goes by
 * the core numbers first, then by the pre-release identifiers.
 */
#include "update/version.h"

#include <algorithm>
#include <charconv>

namespace wirasta::update {

namespace {

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> numeric_field(std::string_view s) {
  // "0" is accepted but "01" is not. from_chars refuses values beyond the range of uint64, so an
  // oversized field fails too.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool identifier_chars(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Keeps empty parts, so "1..2" gives "1", "" and "2". These empty parts then fail the digit and
// identifier checks.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// Numeric identifiers compare as numbers and sit below alphanumeric ones.
std::strong_ordering compare_identifier(std::string_view a, std::string_view b) {
  const bool a_num = all_digits(a), b_num = all_digits(b);
  if (a_num && b_num) {
    // With no leading zeros, a longer digit string is larger, so "10" beats "9". Strings of equal
    // length compare the same way as text and as numbers.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros
    return a.compare(b) <=> 0;
  }
  // A numeric identifier sits below an alphanumeric one, so "1" comes before "alpha".
  if (a_num != b_num) return a_num ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  // '+' is split off first, so in "1.0.0+build-5" the dash belongs to the build. An empty build
  // such as "1.0.0+" is refused.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto id : split(text.substr(plus + 1), '.')) {
      if (!identifier_chars(id)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  std::string_view pre;
  bool has_pre = false;
  // Only the first dash splits, so "1.0.0-rc-1" has the single pre-release identifier "rc-1".
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    has_pre = true;
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  Version version;
  const auto major = numeric_field(core[0]), minor = numeric_field(core[1]), patch = numeric_field(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  if (has_pre) {
    for (auto id : split(pre, '.')) {
      // A numeric pre-release identifier like "01" is refused, while "0a" passes as alphanumeric.
      if (!identifier_chars(id) || (all_digits(id) && !numeric_field(id))) return std::nullopt;
      version.pre_release.emplace_back(id);
    }
  }
  return version;
}

std::strong_ordering operator<=>(const Version& a, const Version& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.pre_release.empty() || b.pre_release.empty()) {
    // true <=> false is greater, so 1.0.0 is above 1.0.0-rc.1. When both lists are empty the
    // versions are equal.
    return a.pre_release.empty() <=> b.pre_release.empty();  // the release sits above
  }
  const auto n = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (auto c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  }
  // When one list is a prefix of the other, the longer one wins: 1.0.0-alpha is below
  // 1.0.0-alpha.1.
  return a.pre_release.size() <=> b.pre_release.size();
}

bool is_update(const Version& offered, const Version& running) { return offered > running; }

}  // namespace wirasta::update
