/*
 * Turns one page message into a Request. The steps are a size cap, a JSON parse without
 * exceptions, an integer id, a command of the form plugin:<part>|<part>, and args that are an
 * object or absent. Each failure comes back as a RequestError instead of a throw.
 */
#include "bridge/request.h"

namespace wirasta::bridge {

namespace {

bool is_name_part(std::string_view part) {
  if (part.empty()) return false;
  for (char c : part) {
    // Only lowercase letters, digits, underscore and hyphen are allowed, so a second bar fails
    // here: plugin:a|b|c splits into "a" and "b|c".
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool is_command_name(std::string_view name) {
  constexpr std::string_view prefix = "plugin:";
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  const auto bar = name.find('|');
  if (bar == std::string_view::npos) return false;
  return is_name_part(name.substr(0, bar)) && is_name_part(name.substr(bar + 1));
}

std::variant<Request, RequestError> parse_request(std::string_view text) {
  if (text.size() > max_message_size) return RequestError{"Pesan perintah terlalu besar"};
  auto message = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded() || !message.is_object()) return RequestError{"Pesan perintah tidak terbaca"};

  const auto id = message.find("id");
  if (id == message.end() || !id->is_number_integer()) return RequestError{"Pesan perintah tanpa nomor panggilan"};

  const auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string() || !is_command_name(cmd->get_ref<const std::string&>()))
    return RequestError{"Nama perintah tidak sah"};

  Request request;
  request.id = id->get<std::int64_t>();
  request.command = cmd->get<std::string>();
  const auto args = message.find("args");
  // Absent or null args become an empty object, which keeps args an object in every Request.
  if (args == message.end() || args->is_null()) {
    request.args = nlohmann::json::object();
  } else if (args->is_object()) {
    request.args = std::move(*args);
  } else {
    return RequestError{"Argumen perintah harus berupa objek"};
  }
  return request;
}

}  // namespace wirasta::bridge
