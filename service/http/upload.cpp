/*
 * Checks a multipart upload against UploadRules one part at a time and throws an ApiError 400 at
 * the first part that breaks a rule. Text parts and the file part both come through request.files
 * and are told apart by whether they carry a file name. The JPEG check reads only the bytes.
 */
#include "http/upload.h"

#include <algorithm>

#include "http/api_error.h"

namespace wirasta {

bool looks_like_jpeg(const std::string& bytes) {
  // Reads each byte as unsigned so that it compares with 0xFF instead of a negative char.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t n = bytes.size();
  // The length test comes first, so no index runs past the end. Five bytes is the least that holds
  // the three start bytes and the two end bytes.
  return n >= 5 && at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF && at(n - 2) == 0xFF && at(n - 1) == 0xD9;
}

UploadForm read_upload(const httplib::Request& request, const UploadRules& rules) {
  if (!request.is_multipart_form_data()) {
    throw ApiError::bad_request("Unggahan harus berupa formulir multipart.");
  }
  UploadForm form;
  for (const auto& [name, part] : request.files) {
    // A repeated name is refused when it is first seen, so a later part never overwrites an
    // earlier one.
    if (request.files.count(name) > 1) throw ApiError::bad_request("Bagian " + name + " dikirim lebih dari sekali.");
    const bool is_text = std::find(rules.text_fields.begin(), rules.text_fields.end(), name) != rules.text_fields.end();
    if (name == rules.image_field) {
      if (part.filename.empty()) throw ApiError::bad_request("Foto harus dikirim sebagai berkas.");
      if (part.content.size() > rules.max_image_bytes) {
        throw ApiError::bad_request("Foto terlalu besar.", "FILE_TOO_LARGE");
      }
      if (!looks_like_jpeg(part.content)) throw ApiError::bad_request("Foto harus berupa gambar JPEG.", "INVALID_IMAGE");
      form.image = part.content;
    } else if (is_text) {
      if (!part.filename.empty()) throw ApiError::bad_request("Bagian " + name + " harus berupa teks.");
      form.text.emplace(name, part.content);
    } else {
      throw ApiError::bad_request("Bagian formulir tidak dikenal: " + name + ".");
    }
  }
  // This runs after the loop because the image part may come at any position.
  if (rules.image_required && !form.image) throw ApiError::bad_request("Foto wajib dikirim.", "IMAGE_REQUIRED");
  return form;
}

}  // namespace wirasta
