/*
 * Carries one page message to its handler: dispatch parses it, checks the command against the
 * permission set, finds the handler and wraps request, reply and event sink in a Call. Call
 * settles its reply at most once and drops it afterwards, so any later resolve or reject does
 * nothing.
 */
#include "bridge/dispatcher.h"

#include <exception>
#include <variant>

namespace wirasta::bridge {

std::optional<Channel> Call::channel(std::string_view name) const {
  const auto arg = request_.args.find(name);
  if (arg == request_.args.end() || !arg->is_object()) return std::nullopt;
  const auto id = arg->find("__channel");
  if (id == arg->end() || !id->is_number_integer()) return std::nullopt;
  // Channel keeps a pointer to the sink, so the sink must outlive any channel a handler holds on
  // to.
  return Channel(*sink_, id->get<std::int64_t>());
}

void Call::resolve(const nlohmann::json& result) {
  if (!reply_) return;
  reply_->resolve(result);
  reply_.reset();
}

void Call::reject(std::string_view message) {
  if (!reply_) return;
  reply_->reject(message);
  reply_.reset();
}

void Dispatcher::add(std::string command, Handler handler) { handlers_[std::move(command)] = std::move(handler); }

void Dispatcher::dispatch(std::string_view message, std::unique_ptr<Reply> reply, EventSink& sink) const {
  auto parsed = parse_request(message);
  if (auto* error = std::get_if<RequestError>(&parsed)) {
    reply->reject(error->message);
    return;
  }
  auto& request = std::get<Request>(parsed);
  if (!permissions_->allows(request.command)) {
    reply->reject("Perintah tidak diizinkan: " + request.command);
    return;
  }
  const auto handler = handlers_.find(request.command);
  if (handler == handlers_.end()) {
    reply->reject("Perintah tidak tersedia: " + request.command);
    return;
  }
  Call call(std::move(request), std::move(reply), sink);
  try {
    handler->second(call);
  } catch (const std::exception& e) {
    // Ignored when the handler had already answered or moved the call away, because reply_ is then
    // null.
    call.reject(e.what());
  }
}

}  // namespace wirasta::bridge
