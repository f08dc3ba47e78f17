#pragma once
// Routes page messages to command handlers. Every message gets exactly one
// answer unless its handler deliberately never returns (restart): refused
// messages are rejected at once, handlers answer through their Call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/permissions.h"
#include "bridge/request.h"

namespace wirasta::bridge {

// The platform's way of settling one call's promise in the page.
class Reply {
 public:
  virtual ~Reply() = default;
  virtual void resolve(const nlohmann::json& result) = 0;
  virtual void reject(std::string_view message) = 0;
};

// The platform's way of sending a channel event to the page.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void deliver(std::int64_t channel, std::uint64_t seq, const nlohmann::json& event) = 0;
};

// A page-side callback passed as an argument ({"__channel": <id>}); events
// are numbered so that the page hands them on in sending order.
class Channel {
 public:
  Channel(EventSink& sink, std::int64_t id) : sink_(&sink), id_(id) {}
  void send(const nlohmann::json& event) { sink_->deliver(id_, next_seq_++, event); }

 private:
  EventSink* sink_;
  std::int64_t id_;
  std::uint64_t next_seq_ = 0;
};

class Call {
 public:
  Call(Request request, std::unique_ptr<Reply> reply, EventSink& sink)
      : request_(std::move(request)), reply_(std::move(reply)), sink_(&sink) {}

  const nlohmann::json& args() const { return request_.args; }
  // The channel passed as argument `name`, if that argument is one.
  std::optional<Channel> channel(std::string_view name) const;

  void resolve(const nlohmann::json& result);
  void reject(std::string_view message);

 private:
  Request request_;
  std::unique_ptr<Reply> reply_;  // null once settled
  EventSink* sink_;
};

// A handler answers through the call, now or later (it may move the call
// away to answer when its work ends). If it throws, the call is rejected with
// the exception's text.
using Handler = std::function<void(Call&)>;

class Dispatcher {
 public:
  explicit Dispatcher(const PermissionSet& permissions) : permissions_(&permissions) {}

  void add(std::string command, Handler handler);
  void dispatch(std::string_view message, std::unique_ptr<Reply> reply, EventSink& sink) const;

 private:
  const PermissionSet* permissions_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace wirasta::bridge
