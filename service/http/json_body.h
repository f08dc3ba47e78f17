#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wirasta {

// The text of a JSON value. Bytes that are not UTF-8 (only request data, such
// as a multipart part name, can bring them in) are replaced instead of
// failing the whole answer.
std::string json_text(const nlohmann::json& value);
// Appends `text` as a JSON string, for answers written out directly rather
// than built as a JSON tree (long lists, where the tree is the slow part).
void append_json_string(std::string& out, std::string_view text);

// A request body that must be one JSON object. Every failure to read it, or a
// field of it, is a 400 with a message the client can show.
class JsonBody {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  static JsonBody parse(const std::string& raw);

  // A field that must be present and a string.
  std::string text(std::string_view key) const;
  // A field that may be absent or null, and otherwise a string.
  std::optional<std::string> optional_text(std::string_view key) const;
  // True when the field is present, even as null.
  bool has(std::string_view key) const;
  // The field as sent; null when absent.
  const nlohmann::json& value(std::string_view key) const;
  // Refuses a body carrying a field outside `known`, so a misspelt field is
  // reported instead of silently ignored.
  void refuse_unknown(std::initializer_list<std::string_view> known) const;

 private:
  explicit JsonBody(nlohmann::json value) : value_(std::move(value)) {}
  nlohmann::json value_;
};

}  // namespace wirasta
