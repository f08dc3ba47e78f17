#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wirasta {

// Without leading and trailing ASCII white space.
std::string trim(std::string_view text);
// Characters (Unicode code points) in UTF-8 text.
std::size_t character_count(std::string_view text);
// Trimmed and lower-cased, the form e-mail addresses are compared and stored in.
std::string normalize_email(std::string_view email);
// One `@`, something before it, a dotted domain after it, no spaces or
// control characters, at most 254 characters.
bool is_valid_email(std::string_view email);

}  // namespace wirasta
