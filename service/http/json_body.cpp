/*
 * Reads request bodies as a single JSON object and writes JSON strings for answers that are built
 * by hand. parse caps the size, parses without exceptions and requires an object at the top level.
 * The accessors then turn every missing-field, type or unknown-field problem into a 400 whose
 * message names the field.
 */
#include "http/json_body.h"

#include <algorithm>

#include "http/api_error.h"

namespace wirasta {

std::string json_text(const nlohmann::json& value) {
  // Indent -1 gives compact output. The replace handler substitutes invalid UTF-8 with U+FFFD
  // instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void append_json_string(std::string& out, std::string_view text) {
  // Printable ASCII without quotes or backslashes goes out as it is; anything
  // else takes the JSON library's escaping and UTF-8 handling.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
  });
  if (!plain) {
    out += json_text(nlohmann::json(std::string(text)));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

JsonBody JsonBody::parse(const std::string& raw) {
  // The size is checked before parsing, so an oversized body is never parsed. Exactly kMaxBytes is
  // still accepted.
  if (raw.size() > kMaxBytes) {
    throw ApiError::bad_request("Isi permintaan terlalu besar.", "BODY_TOO_LARGE");
  }
  // With allow_exceptions false, malformed input yields a discarded value instead of throwing a
  // parse error.
  nlohmann::json value = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw ApiError::bad_request("Isi permintaan bukan JSON yang valid.");
  if (!value.is_object()) throw ApiError::bad_request("Isi permintaan harus berupa objek JSON.");
  return JsonBody(std::move(value));
}

std::string JsonBody::text(std::string_view key) const {
  auto value = optional_text(key);
  if (!value) throw ApiError::invalid("Kolom " + std::string(key) + " wajib diisi.");
  return *value;
}

std::optional<std::string> JsonBody::optional_text(std::string_view key) const {
  auto it = value_.find(key);
  // Null is treated as absent, so text() reports a null field as a missing one.
  if (it == value_.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ApiError::invalid("Kolom " + std::string(key) + " harus berupa teks.");
  return it->get<std::string>();
}

bool JsonBody::has(std::string_view key) const { return value_.find(key) != value_.end(); }

const nlohmann::json& JsonBody::value(std::string_view key) const {
  // A static null lets the returned reference outlive the call. Here absent and null look the
  // same, so use has() to tell them apart.
  static const nlohmann::json absent;
  auto it = value_.find(key);
  return it == value_.end() ? absent : *it;
}

void JsonBody::refuse_unknown(std::initializer_list<std::string_view> known) const {
  for (const auto& item : value_.items()) {
    // Keys are compared exactly, so case matters. The first unknown key in the object's iteration
    // order is the one reported.
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      throw ApiError::invalid("Kolom " + item.key() + " tidak dikenal.");
    }
  }
}

}  // namespace wirasta
