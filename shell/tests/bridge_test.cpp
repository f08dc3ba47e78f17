/*
 * Tests the command bridge: how parse_request accepts or refuses raw messages, which commands the
 * main window's permission set allows, and how a Dispatcher with demo handlers answers, reports
 * failures and sends channel events, then what the App's own dispatcher does with update and
 * restart commands. Each dispatch gets a fresh RecordingReply that writes into an Outcome, so a
 * test can see both how a call was answered and how many times. Channel events from any call land
 * in one RecordingSink, in delivery order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "bridge/dispatcher.h"
#include "bridge/permissions.h"
#include "bridge/request.h"

namespace {

using nlohmann::json;
using namespace wirasta::bridge;

// What one call's reply received; answers counts every resolve and reject, so a double answer or a
// missing one shows up even when resolved or rejected holds a value.
struct Outcome {
  std::optional<json> resolved;
  std::optional<std::string> rejected;
  int answers = 0;
};

// Reply that only records: each resolve or reject stores its value in the Outcome and bumps its
// count, with no check against answering twice, so the counting is left to the dispatcher and
// Call.
class RecordingReply : public Reply {
 public:
  explicit RecordingReply(Outcome& outcome) : outcome_(outcome) {}
  void resolve(const json& result) override {
    outcome_.resolved = result;
    ++outcome_.answers;
  }
  void reject(std::string_view message) override {
    outcome_.rejected = std::string(message);
    ++outcome_.answers;
  }

 private:
  Outcome& outcome_;
};

// One event as the sink got it: channel id, sequence number and payload.
struct Event {
  std::int64_t channel;
  std::uint64_t seq;
  json data;
};

// Keeps every delivered event in arrival order, so tests can check the sequence numbers the
// dispatcher assigns.
class RecordingSink : public EventSink {
 public:
  void deliver(std::int64_t channel, std::uint64_t seq, const json& data) override {
    events.push_back({channel, seq, data});
  }
  std::vector<Event> events;
};

// A well-formed message keeps its id, full command name and args object unchanged.
TEST(ParseRequest, AcceptsWellFormedMessages) {
  auto parsed = parse_request(R"({"id":4,"cmd":"plugin:updater|download_and_install","args":{"rid":2}})");
  ASSERT_TRUE(std::holds_alternative<Request>(parsed));
  const auto& request = std::get<Request>(parsed);
  EXPECT_EQ(request.id, 4);
  EXPECT_EQ(request.command, "plugin:updater|download_and_install");
  EXPECT_EQ(request.args, json({{"rid", 2}}));

  // When args is absent it comes back as an empty object, not null.
  auto without_args = parse_request(R"({"id":0,"cmd":"plugin:process|restart"})");
  ASSERT_TRUE(std::holds_alternative<Request>(without_args));
  EXPECT_EQ(std::get<Request>(without_args).args, json::object());
}

// Each case must give a RequestError with a non-empty message. Together they show the rules: the
// text must parse as a JSON object, id must be present and an integer, cmd must be a string of the
// form "plugin:<name>|<command>" with lowercase name, both parts non-empty, one bar and no spaces,
// and args, when present, must be an object.
TEST(ParseRequest, RefusesMalformedMessages) {
  const char* cases[] = {
      "",
      "not json",
      R"({"id":1,"cmd":"plugin:updater|check")",  // cut short
      "[1,2,3]",
      "\"plugin:updater|check\"",
      "null",
      R"({"cmd":"plugin:updater|check","args":{}})",  // no id
      R"({"id":"1","cmd":"plugin:updater|check"})",
      R"({"id":1.5,"cmd":"plugin:updater|check"})",
      R"({"id":null,"cmd":"plugin:updater|check"})",
      R"({"id":1})",
      R"({"id":1,"cmd":42})",
      R"({"id":1,"cmd":"updater|check"})",
      R"({"id":1,"cmd":"plugin:updater"})",
      R"({"id":1,"cmd":"plugin:|check"})",
      R"({"id":1,"cmd":"plugin:updater|"})",
      R"({"id":1,"cmd":"plugin:Updater|check"})",
      R"({"id":1,"cmd":"plugin:updater|check|more"})",
      R"({"id":1,"cmd":"plugin:up dater|check"})",
      R"({"id":1,"cmd":"plugin:updater|check","args":[1]})",
      R"({"id":1,"cmd":"plugin:updater|check","args":"x"})",
  };
  for (const char* text : cases) {
    auto parsed = parse_request(text);
    ASSERT_TRUE(std::holds_alternative<RequestError>(parsed)) << text;
    EXPECT_FALSE(std::get<RequestError>(parsed).message.empty()) << text;
  }
  // The args string alone is max_message_size bytes, so the whole message is over the limit
  // however the limit is counted.
  const std::string huge = R"({"id":1,"cmd":"plugin:updater|check","args":{"x":")" +
                           std::string(max_message_size, 'a') + "\"}}";
  EXPECT_TRUE(std::holds_alternative<RequestError>(parse_request(huge)));
  // 100000 nested arrays must be refused rather than parsed, by whichever limit the parser meets
  // first.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(std::holds_alternative<RequestError>(parse_request(deep)));
}

// The set matches whole names exactly: a different case, a trailing space or the empty string is
// refused.
TEST(MainWindowPermissions, HoldsUpdatesAndRestartOnly) {
  const auto& set = main_window_permissions();
  for (const char* allowed : {"plugin:updater|check", "plugin:updater|download", "plugin:updater|install",
                              "plugin:updater|download_and_install", "plugin:process|restart"}) {
    EXPECT_TRUE(set.allows(allowed)) << allowed;
  }
  for (const char* refused :
       {"plugin:process|exit", "plugin:geolocation|check_permissions", "plugin:geolocation|request_permissions",
        "plugin:geolocation|get_current_position", "plugin:notification|cancel", "plugin:notification|notify",
        "plugin:notification|request_permission", "plugin:updater|Check", "plugin:updater|check ", "",
        "plugin:fs|read_file", "plugin:shell|open"}) {
    EXPECT_FALSE(set.allows(refused)) << refused;
  }
}

class DispatcherTest : public testing::Test {
 protected:
  // Dispatches one message with a new recording reply and the fixture's sink, then returns what
  // that reply received by the time dispatch returned.
  Outcome send(const std::string& message) {
    Outcome outcome;
    dispatcher.dispatch(message, std::make_unique<RecordingReply>(outcome), sink);
    return outcome;
  }

  // "unhandled" is permitted but gets no handler, while the geolocation command gets a handler but
  // no permission, so a call needs both to run.
  PermissionSet permissions{"plugin:demo|echo", "plugin:demo|progress", "plugin:demo|throws", "plugin:demo|later",
                            "plugin:demo|unhandled"};
  Dispatcher dispatcher{permissions};
  RecordingSink sink;
  std::optional<Call> parked;
  int handler_runs = 0;

  void SetUp() override {
    // Only this handler and the geolocation one count runs, which lets the refusal test prove no
    // handler was reached.
    dispatcher.add("plugin:demo|echo", [this](Call& call) {
      ++handler_runs;
      call.resolve(call.args());
    });
    dispatcher.add("plugin:demo|progress", [](Call& call) {
      auto channel = call.channel("onEvent");
      // Without a channel argument the call is rejected with this exact text.
      if (!channel) return call.reject("no channel");
      for (int i = 0; i < 3; ++i) channel->send({{"event", "Progress"}, {"data", {{"chunkLength", i}}}});
      call.resolve(nullptr);
    });
    // The dispatcher must turn the thrown exception into one rejection carrying its message.
    dispatcher.add("plugin:demo|throws", [](Call&) -> void { throw std::runtime_error("rusak"); });
    // Moving the Call out leaves the request unanswered when the handler returns.
    dispatcher.add("plugin:demo|later", [this](Call& call) { parked.emplace(std::move(call)); });
    dispatcher.add("plugin:geolocation|get_current_position", [this](Call& call) {
      ++handler_runs;
      call.resolve(json::object());
    });
  }
};

TEST_F(DispatcherTest, RefusesBadMessagesWithoutRunningAnyHandler) {
  const char* messages[] = {
      "{not json",
      R"({"cmd":"plugin:demo|echo","args":{}})",
      R"({"id":1,"cmd":"plugin:demo|nothing"})",
      R"({"id":1,"cmd":"plugin:demo|unhandled"})",
      // registered but not in the window's permission set
      R"({"id":1,"cmd":"plugin:geolocation|get_current_position","args":{}})",
  };
  for (const char* message : messages) {
    const Outcome outcome = send(message);
    EXPECT_EQ(outcome.answers, 1) << message;
    EXPECT_TRUE(outcome.rejected.has_value()) << message;
  }
  // None of the refusals reached a handler, and the echo after them still resolves with its args.
  EXPECT_EQ(handler_runs, 0);
  // and the dispatcher still works afterwards
  EXPECT_EQ(send(R"({"id":2,"cmd":"plugin:demo|echo","args":{"a":1}})").resolved, json({{"a", 1}}));
}

TEST_F(DispatcherTest, NamesTheRefusedCommand) {
  const Outcome outcome = send(R"({"id":1,"cmd":"plugin:geolocation|get_current_position","args":{}})");
  ASSERT_TRUE(outcome.rejected.has_value());
  // The rejection text must contain the refused command's full name.
  EXPECT_NE(outcome.rejected->find("plugin:geolocation|get_current_position"), std::string::npos);
}

TEST_F(DispatcherTest, SendsChannelEventsNumberedInOrderBeforeTheAnswer) {
  // The channel argument is the object {"__channel":5}; all three events must reach the sink with
  // channel 5, with seq numbered from 0, before the single answer.
  const Outcome outcome = send(R"({"id":9,"cmd":"plugin:demo|progress","args":{"onEvent":{"__channel":5}}})");
  ASSERT_EQ(sink.events.size(), 3u);
  for (std::uint64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sink.events[i].channel, 5);
    EXPECT_EQ(sink.events[i].seq, i);
    EXPECT_EQ(sink.events[i].data["data"]["chunkLength"], i);
  }
  EXPECT_EQ(outcome.answers, 1);
  // A bare number in onEvent is not taken as a channel, so the handler's own rejection comes back.
  EXPECT_EQ(send(R"({"id":10,"cmd":"plugin:demo|progress","args":{"onEvent":5}})").rejected, "no channel");
}

TEST_F(DispatcherTest, RejectsWhenAHandlerThrows) {
  const Outcome outcome = send(R"({"id":1,"cmd":"plugin:demo|throws"})");
  EXPECT_EQ(outcome.answers, 1);
  EXPECT_EQ(outcome.rejected, "rusak");
}

TEST_F(DispatcherTest, LetsAHandlerAnswerLaterExactlyOnce) {
  const Outcome outcome = send(R"({"id":1,"cmd":"plugin:demo|later"})");
  // Nothing is answered until the parked Call is used; after resolve, the later reject must be
  // dropped, leaving one answer.
  EXPECT_EQ(outcome.answers, 0);
  ASSERT_TRUE(parked.has_value());
  parked->resolve(json{{"done", true}});
  parked->reject("late");
  EXPECT_EQ(outcome.answers, 1);
  EXPECT_EQ(outcome.resolved, json({{"done", true}}));
}

// Uses the App's real dispatcher: every updater command is permitted but rejected with text
// containing "Pembaruan", and process exit is refused.
TEST(AppCommands, UpdatesRejectClearlyAndRestartEndsTheLoopWithoutAnswering) {
  wirasta::app::App app;
  RecordingSink sink;
  for (const char* command : {"plugin:updater|check", "plugin:updater|download", "plugin:updater|install",
                              "plugin:updater|download_and_install"}) {
    Outcome outcome;
    app.dispatcher().dispatch(std::string(R"({"id":1,"cmd":")") + command + R"(","args":{}})",
                              std::make_unique<RecordingReply>(outcome), sink);
    ASSERT_TRUE(outcome.rejected.has_value()) << command;
    EXPECT_NE(outcome.rejected->find("Pembaruan"), std::string::npos) << *outcome.rejected;
  }

  Outcome refused;
  app.dispatcher().dispatch(R"({"id":1,"cmd":"plugin:process|exit","args":{}})",
                            std::make_unique<RecordingReply>(refused), sink);
  EXPECT_TRUE(refused.rejected.has_value());

  int loop_ends = 0;
  // Restart must call the on_restart callback once, set restart_requested, and never answer the
  // call.
  app.on_restart([&] { ++loop_ends; });
  EXPECT_FALSE(app.restart_requested());
  Outcome restart;
  app.dispatcher().dispatch(R"({"id":2,"cmd":"plugin:process|restart","args":{}})",
                            std::make_unique<RecordingReply>(restart), sink);
  EXPECT_EQ(loop_ends, 1);
  EXPECT_TRUE(app.restart_requested());
  EXPECT_EQ(restart.answers, 0);
}

}  // namespace
