#pragma once
#include <string_view>

namespace wirasta::embed {

// The content type a file of the interface is served with, by extension.
std::string_view content_type_for(std::string_view path);

}  // namespace wirasta::embed
