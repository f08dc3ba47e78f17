#pragma once

#include <httplib.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wirasta {

// What a multipart form may hold: named text fields and one JPEG file part.
struct UploadRules {
  std::vector<std::string> text_fields;
  std::string image_field;
  std::size_t max_image_bytes = 5 * 1024 * 1024;
  bool image_required = true;
};

struct UploadForm {
  std::map<std::string, std::string> text;
  std::optional<std::string> image;  // the JPEG's bytes
};

// Reads a multipart form strictly: each part named in `rules` at most once,
// no other part, text fields as plain fields, the image as a file part whose
// bytes are a JPEG (checked by its signature, never by the declared type or
// file name) within the size cap. Every refusal is a 400.
UploadForm read_upload(const httplib::Request& request, const UploadRules& rules);

// True when `bytes` start with the JPEG start-of-image marker and end with
// its end-of-image marker.
bool looks_like_jpeg(const std::string& bytes);

}  // namespace wirasta
