/*
 * Provides text checks shared by request handlers: trimming, counting UTF-8 characters,
 * normalizing and checking email addresses, and rejecting names with control characters or invalid
 * UTF-8. checked_name combines them: it trims a body field, bounds its length in characters, then
 * checks its characters.
 */
#include "domain/text_rules.h"

#include <algorithm>
#include <cctype>

#include "http/api_error.h"

namespace wirasta {

std::string trim(std::string_view text) {
  // Only bytes accepted by std::isspace are trimmed; multibyte spaces are kept.
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::size_t character_count(std::string_view text) {
  // Counts every byte that is not a continuation byte 10xxxxxx, e.g. "Dédé" is 6 bytes and 4
  // characters.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string normalize_email(std::string_view email) {
  std::string out = trim(email);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool is_valid_email(std::string_view email) {
  // An address may be at most 254 bytes.
  if (email.empty() || email.size() > 254) return false;
  for (unsigned char c : email) {
    // Spaces, control bytes and DEL are rejected, while bytes above 127 pass.
    if (c <= 32 || c == 127) return false;
  }
  const auto at = email.find('@');
  // The address needs exactly one @, and it cannot be in first place.
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = email.substr(at + 1);
  const auto dot = domain.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() && domain.find("..") == std::string_view::npos;
}

bool has_forbidden_name_characters(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    // The lead byte gives the sequence length and its payload bits; any other lead byte makes the
    // text forbidden.
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return true;
    }
    // A sequence cut off by the end of the text is forbidden.
    if (i + length > text.size()) return true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return true;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms and code points beyond Unicode are not UTF-8.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0 in two bytes, which is below 0x80, so it is refused.
    if (point < smallest[length] || point > 0x10FFFF) return true;
    // C0 controls, DEL and the C1 range 0x7F to 0x9F are forbidden; tab and newline fall under C0.
    if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return true;
    // Surrogate halves are not valid code points in UTF-8.
    if (point >= 0xD800 && point <= 0xDFFF) return true;
    i += length;
  }
  return false;
}

void require_clean_name(std::string_view text) {
  if (has_forbidden_name_characters(text)) throw ApiError::invalid("Nama tidak boleh berisi karakter kontrol.");
}

std::string checked_name(const JsonBody& body, std::string_view field, std::string_view label, std::size_t min,
                         std::size_t max) {
  // Length is measured after trimming and in characters, so "  Ani  " counts 3.
  const std::string name = trim(body.text(field));
  const std::size_t length = character_count(name);
  if (length < min) throw ApiError::invalid(std::string(label) + " minimal " + std::to_string(min) + " huruf.");
  if (length > max) throw ApiError::invalid(std::string(label) + " maksimal " + std::to_string(max) + " huruf.");
  require_clean_name(name);
  return name;
}

}  // namespace wirasta
