/*
 * Starts a real HttpServer on a loopback port with short silence, body and idle limits and a pool
 * of 2 to 64 workers, then drives it over raw sockets. The tests check that clients that stall or
 * drip a request body get a 408 and a closed connection, that kept-alive connections sending
 * nothing are closed silently, and that ordinary clients are still served meanwhile. SetUp builds
 * the App and server and runs the server loop on its own thread; TearDown stops the server before
 * joining that thread. Raw replies are read by read_until_closed, which depends on the receive
 * timeout set in connect_client.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using namespace std::chrono_literals;

// A service with short limits and a small pool, so a handful of stalled
// clients would take every worker if waiting for them held one.
class SlowClients : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lookup lambda passed to parse_command_line answers nullptr for every name, so only these
    // arguments feed the settings.
    std::vector<const char*> argv = {"wirasta-service", "--db", ":memory:", "--seed-demo"};
    auto command_line =
        parse_command_line(static_cast<int>(argv.size()), argv.data(), [](const char*) { return nullptr; });
    app_ = std::make_unique<App>(command_line.settings, PasswordHasher::fastest());
    ListenerLimits limits;
    // The silence limit of 1.5 s is well above the 100 ms gaps of the dripping test, so only the 3
    // s body limit can end that request.
    limits.request.silence = 1500ms;
    limits.request.body = 3s;
    // Connections that send nothing at all are expected to be dropped after this 1 s idle limit.
    limits.idle = 1s;
    limits.min_workers = 2;
    limits.max_workers = 64;
    server_ = std::make_unique<HttpServer>(*app_, limits);
    // Port 0 lets the system choose a free port; the value bind answers is the port every client
    // connects to.
    port_ = server_->bind("127.0.0.1", 0);
    // run blocks, so it gets a thread of its own; stop in TearDown is what lets it return.
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // Stop must come first, or join would wait on a run that never ends.
    server_->stop();
    thread_.join();
  }

  int connect_client() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EXPECT rather than ASSERT because the function returns a value; on a failed connect the fd
    // is still returned and later sends fail.
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // After 20 s without data recv fails, which read_until_closed turns into "<still open>".
    timeval limit{20, 0};  // a hung test fails instead of waiting forever
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
  }

  static void send_text(int fd, const std::string& text) {
    // MSG_NOSIGNAL makes a send to a socket the server already closed fail instead of raising
    // SIGPIPE in the test process; the ASSERT returns only from this helper.
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  }

  // Everything the service sends until it closes the connection.
  static std::string read_until_closed(int fd) {
    std::string received;
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      // Zero bytes means the server closed the connection in order.
      if (n == 0) return received;
      // A negative result includes the receive timeout; the marker makes expectations on the text
      // fail visibly.
      if (n < 0) return received + "<still open>";
      received.append(chunk, static_cast<std::size_t>(n));
    }
  }

  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(10);
    return c;
  }

  std::unique_ptr<App> app_;
  std::unique_ptr<HttpServer> server_;
  int port_ = 0;
  std::thread thread_;
};

// The declared body of 12,000,000 bytes is never sent in full, so such a request can only end
// through a limit.
const std::string kStalledHead =
    "POST /api/auth/sign-in/email HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
    "Content-Length: 12000000\r\n\r\n";

TEST_F(SlowClients, StalledBodiesAreCutOffAndClosedWhileOthersAreServed) {
  std::vector<int> stalled;
  std::vector<int> idle;
  // 16 stalled plus 16 idle connections, 32 in all, are held open at once while the ordinary
  // requests below are made.
  for (int i = 0; i < 16; ++i) {
    stalled.push_back(connect_client());
    // Part of the body is sent, so the server has the full head and is waiting inside the body.
    send_text(stalled.back(), kStalledHead + "{\"email\"");
    idle.push_back(connect_client());
  }

  // These requests are made while all 32 connections are still open and before any limit has
  // fired.
  auto health = client().Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  auto signed_in = client().Post("/api/auth/sign-in/email",
                                 R"({"email":"owner@wirasta.test","password":"wirasta123"})", "application/json");
  ASSERT_TRUE(signed_in);
  const std::string token = signed_in->get_header_value("set-auth-token");
  auto me = client().Get("/api/me", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);

  for (int fd : stalled) {
    const std::string answer = read_until_closed(fd);
    // rfind with position 0 only matches at the start, so this checks that the answer begins with
    // the 408 status line.
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_NE(answer.find("REQUEST_TIMEOUT"), std::string::npos) << answer;
    ::close(fd);
  }
  // Kept-alive connections that send nothing are closed without an answer.
  for (int fd : idle) {
    // An empty string means closed with no bytes sent; "<still open>" would mean the idle limit
    // never closed it.
    EXPECT_EQ(read_until_closed(fd), "");
    ::close(fd);
  }
}

TEST_F(SlowClients, ABodyDrippedSlowerThanItsLimitIsCutOff) {
  const int fd = connect_client();
  send_text(fd, kStalledHead);
  // Never silent long enough for the silence limit, yet never finished.
  std::string answer;
  // At most 100 rounds of one byte and 100 ms sleep, about 10 s, which is well past the 3 s body
  // limit; the loop stops early once a send fails or the server has started answering.
  for (int i = 0; i < 100; ++i) {
    if (::send(fd, "x", 1, MSG_NOSIGNAL) != 1) break;
    std::this_thread::sleep_for(100ms);
    char peek;
    // MSG_PEEK leaves the byte in place for read_until_closed, and MSG_DONTWAIT keeps the check
    // from blocking.
    if (::recv(fd, &peek, 1, MSG_PEEK | MSG_DONTWAIT) > 0) break;
  }
  answer = read_until_closed(fd);
  EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
  ::close(fd);
}

// Answers httplib gives before any route runs are dated by the service's
// clock too.
TEST_F(SlowClients, RefusalsBeforeRoutingCarryTheServiceDate) {
  // The clock is set before either request, and the check below matches the Date header only up to
  // the minutes.
  app_->clock().set(*parse_instant("2031-07-04T09:15:00.000Z"));
  const int garbled = connect_client();
  // A garbled request line is refused by the parser; the stalled head is refused by the body
  // limit. Neither reaches a route.
  send_text(garbled, "NOT A REQUEST\r\n\r\n");
  const int stalled = connect_client();
  send_text(stalled, kStalledHead);
  for (int fd : {garbled, stalled}) {
    const std::string answer = read_until_closed(fd);
    EXPECT_NE(answer.find("\r\nDate: Fri, 04 Jul 2031 09:15:"), std::string::npos) << answer;
    ::close(fd);
  }
}

TEST_F(SlowClients, RequestsOnOneConnectionAreAnsweredInOrder) {
  const int fd = connect_client();
  // Two requests in one write, the second asking to close: both answered.
  send_text(fd,
            "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"
            "GET /api/nothing-here HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string answer = read_until_closed(fd);
  const auto second = answer.find("HTTP/1.1 404");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(second, std::string::npos) << answer;
  ::close(fd);

  // A kept-alive connection serves request after request.
  httplib::Client kept = client();
  // With keep-alive the five GETs below reuse one connection.
  kept.set_keep_alive(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kept.Get("/healthz")->status, 200);
}

}  // namespace
}  // namespace wirasta::testing
