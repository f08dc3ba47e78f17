#pragma once

#include <httplib.h>

#include <optional>
#include <string>

namespace wirasta {

// A query parameter's value; absent and empty are the same.
std::optional<std::string> query_param(const httplib::Request& request, const char* name);
// A query parameter that must be a calendar date that exists (2026-02-30
// does not), `YYYY-MM-DD`; else 400.
std::optional<std::string> query_date(const httplib::Request& request, const char* name);

}  // namespace wirasta
