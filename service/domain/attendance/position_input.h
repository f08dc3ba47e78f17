#pragma once

#include <optional>
#include <string>

#include "domain/attendance/evaluation.h"

namespace wirasta {

// Three position values as sent in text; all empty → nothing. Latitude
// −90…90, longitude −180…180, accuracy a number above 0; anything else,
// half a position included, is a 400.
std::optional<PositionReading> position_from_text(const std::string& latitude, const std::string& longitude,
                                                  const std::string& accuracy);

}  // namespace wirasta
