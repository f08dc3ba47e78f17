/*
 * Parses the update manifest JSON into a Release and decides which download addresses the updater
 * may use. parse_manifest needs a valid version string, picks the entry for the build's target,
 * and passes its url through acceptable_url before accepting it. build_target supplies the target
 * key from compile-time platform macros.
 */
#include "update/manifest.h"

#include <algorithm>
#include <cctype>

namespace wirasta::update {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

const nlohmann::json* text_field(const nlohmann::json& object, std::string_view name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return nullptr;
  return &*found;
}

std::string optional_text(const nlohmann::json& object, std::string_view name) {
  const auto* field = text_field(object, name);
  return field ? field->get<std::string>() : std::string();
}

}  // namespace

bool acceptable_url(std::string_view url, bool allow_loopback_http) {
  // Without "://", find returns npos and substr takes the whole URL; the next line then refuses
  // the URL.
  const std::string scheme = lower(url.substr(0, url.find("://")));
  if (url.find("://") == std::string_view::npos) return false;
  auto rest = url.substr(scheme.size() + 3);
  // The authority runs up to the first '/', '?' or '#'; an '@' in it means user info, which is
  // refused.
  const auto authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  // A control character, a space or DEL anywhere in the URL means refusal.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
  if (scheme == "https") return true;
  if (scheme != "http" || !allow_loopback_http) return false;
  std::string_view host = authority;
  if (host.starts_with('[')) {
    // A bracketed IPv6 host keeps its brackets; with no ']' the npos + 1 wraps to 0, and the empty
    // host matches nothing.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  const std::string h = lower(host);
  return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

Outcome<Release> parse_manifest(std::string_view text, std::string_view target, bool allow_loopback_http) {
  if (text.size() > max_manifest_size) return Failure{"Manifes pembaruan terlalu besar"};
  // Parses without exceptions; bad JSON comes back as a discarded value.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Failure{"Manifes pembaruan bukan JSON"};

  Release release;
  const auto* version = text_field(json, "version");
  const auto parsed = version ? parse_version(version->get<std::string>()) : std::nullopt;
  if (!parsed) return Failure{"Versi di manifes pembaruan tidak sah"};
  release.version_text = version->get<std::string>();
  release.version = *parsed;
  release.body = optional_text(json, "notes");
  release.date = optional_text(json, "pub_date");

  const nlohmann::json* entry = nullptr;
  // When "platforms" is an object, only the target's entry counts, with no fallback to the top
  // level; a missing entry fails below.
  if (const auto platforms = json.find("platforms"); platforms != json.end() && platforms->is_object()) {
    if (const auto found = platforms->find(target); found != platforms->end() && found->is_object()) {
      entry = &*found;
    }
  } else {
    // With no platforms object, url and signature are read from the top level.
    entry = &json;
  }
  const auto* url = entry ? text_field(*entry, "url") : nullptr;
  const auto* signature = entry ? text_field(*entry, "signature") : nullptr;
  if (!url || !signature || signature->get<std::string>().empty()) {
    return Failure{"Manifes pembaruan tidak punya berkas untuk " + std::string(target)};
  }
  release.url = url->get<std::string>();
  if (!acceptable_url(release.url, allow_loopback_http)) return Failure{"Alamat unduhan pembaruan harus HTTPS"};
  release.signature = signature->get<std::string>();
  // raw keeps the whole parsed manifest.
  release.raw = std::move(json);
  return release;
}

std::string build_target() {
#if defined(_WIN32)
  std::string os = "windows";
#elif defined(__APPLE__)
  std::string os = "darwin";
#else
  std::string os = "linux";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  return os + "-x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return os + "-aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return os + "-i686";
#else
  return os + "-unknown";
#endif
}

}  // namespace wirasta::update
