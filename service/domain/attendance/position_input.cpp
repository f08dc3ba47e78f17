/*
 * Turns the three text position values of a request into a PositionReading, or into nothing when
 * all three are empty, and turns any malformed or out-of-range value into a 400 error.
 */
#include "domain/attendance/position_input.h"

#include <charconv>
#include <cmath>

#include "http/api_error.h"

namespace wirasta {

namespace {

// Accepts only text that std::from_chars reads in full as a finite double, so leading spaces,
// trailing characters, "inf" and "nan" all give nullopt.
std::optional<double> finite_number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PositionReading> position_from_text(const std::string& latitude, const std::string& longitude,
                                                  const std::string& accuracy) {
  if (latitude.empty() && longitude.empty() && accuracy.empty()) return std::nullopt;
  const auto lat = finite_number(latitude);
  const auto lon = finite_number(longitude);
  // A single value present makes all three required; the coordinates are checked before accuracy,
  // so bad coordinates are reported first, and ±90 and ±180 themselves pass.
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) throw ApiError::invalid("Koordinat tidak valid.");
  const auto acc = finite_number(accuracy);
  if (!acc || *acc <= 0) throw ApiError::invalid("Akurasi GPS tidak valid.");
  return PositionReading{*lat, *lon, *acc};
}

}  // namespace wirasta
