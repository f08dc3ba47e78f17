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
// True when a name holds bytes that are not UTF-8, a surrogate code point, or
// a C0/C1 control character: such names would head screens, payslips and
// report documents. Other Unicode (accents, scripts, emoji) is fine.
bool has_forbidden_name_characters(std::string_view text);
// Refuses such a name with a 400 whose Indonesian message starts with `label`.
void require_clean_name(std::string_view text, std::string_view label = "Nama");
// A free-text name as it is stored: trimmed, `min_chars` to `max_chars`
// characters, free of the characters above. Refuses with a 400 whose
// Indonesian message starts with `label` ("Nama", "Nama usaha", ...). Every
// route that stores a name takes it through here.
std::string checked_name(std::string_view raw, std::string_view label, std::size_t min_chars = 2,
                         std::size_t max_chars = 100);

}  // namespace wirasta
