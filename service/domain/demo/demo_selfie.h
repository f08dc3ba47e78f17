#pragma once

#include <string>

namespace wirasta {

// A tiny JPEG (16×16, a skin-tone gradient) standing in for every demo selfie.
const std::string& demo_selfie_jpeg();

}  // namespace wirasta
