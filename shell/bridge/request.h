#pragma once
// One message from the page: {"id": <integer>, "cmd": "plugin:<service>|<command>",
// "args": {...}}. The id is part of the wire format so that hosts whose
// message channel has no per-call reply can match answers to calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace wirasta::bridge {

struct Request {
  std::int64_t id = 0;
  std::string command;
  nlohmann::json args;  // always an object
};

struct RequestError {
  std::string message;
};

// Messages beyond this size are refused unread.
inline constexpr std::size_t max_message_size = 1 << 20;

bool is_command_name(std::string_view name);

std::variant<Request, RequestError> parse_request(std::string_view text);

}  // namespace wirasta::bridge
