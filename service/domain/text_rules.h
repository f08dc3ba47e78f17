#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "http/json_body.h"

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
// Refuses such a name with a 400 in Indonesian.
void require_clean_name(std::string_view text);
// The name field `field` of a request body, trimmed, from `min` to `max`
// characters and clean; otherwise a 400 naming it by `label` ("Nama cabang
// minimal 2 huruf."). Every route that stores a name reads it through this.
std::string checked_name(const JsonBody& body, std::string_view field, std::string_view label, std::size_t min,
                         std::size_t max);

}  // namespace wirasta
