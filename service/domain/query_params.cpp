/*
 * Reads optional query parameters, treating an empty value as absent; query_date also demands a
 * real calendar date and throws an invalid-input error otherwise.
 */
#include "domain/query_params.h"

#include "domain/clock.h"
#include "http/api_error.h"

namespace wirasta {

std::optional<std::string> query_param(const httplib::Request& request, const char* name) {
  std::string value = request.get_param_value(name);
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> query_date(const httplib::Request& request, const char* name) {
  auto value = query_param(request, name);
  if (value && !parse_calendar_date(*value)) {
    throw ApiError::invalid("Tanggal harus tanggal yang ada, berformat YYYY-MM-DD.");
  }
  return value;
}

}  // namespace wirasta
