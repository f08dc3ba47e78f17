/*
 * Runs `fetch` against a local TestServer and records what it reports: one `started` call carrying
 * the announced length or none, then one `piece` call per chunk. The `download` helper always sets
 * `allow_loopback_http` so the plain-http loopback server can be reached; the last test calls
 * `fetch` directly without that flag. The failure cases cover a short body, a 404, a redirect
 * loop, a stall, a refused connection, a non-loopback http host, the size cap and a cancel.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "update/fetch.h"
#include "update_test_server.h"

namespace {

using namespace wirasta::update;
using wirasta::update::testing::TestServer;

// `events` holds "Started:<n>" or "Started:null", then one "Progress" per piece. `total` and
// `body` record what actually arrived.
struct Recorded {
  std::vector<std::string> events;  // "Started:<length|null>", "Progress"
  std::uint64_t total = 0;
  std::string body;
};

Outcome<Done> download(const std::string& url, Recorded& seen, FetchOptions options = {}) {
  options.allow_loopback_http = true;
  FetchEvents events;
  events.started = [&](std::optional<std::uint64_t> length) {
    seen.events.push_back("Started:" + (length ? std::to_string(*length) : std::string("null")));
  };
  // Returning true lets `fetch` go on with the transfer.
  events.piece = [&](std::span<const std::uint8_t> piece) {
    seen.events.push_back("Progress");
    seen.total += piece.size();
    seen.body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  };
  return fetch(url, options, events);
}

// The body is 300000 bytes of i*31 % 251, for example 59 at byte 10, so a dropped or reordered
// piece changes the result.
const std::string body = [] {
  std::string s(300000, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 31 % 251);
  return s;
}();

TEST(UpdateFetch, ReportsStartedOnceThenEveryPieceInOrder) {
  TestServer server(body);
  // The chunked response announces no length, so `started` gets null. The redirect ends at the
  // whole body and reports its length.
  for (const auto& [path, started] : {std::pair{"/whole", "Started:300000"}, std::pair{"/chunked", "Started:null"},
                                      std::pair{"/redirect", "Started:300000"}}) {
    Recorded seen;
    auto outcome = download(server.url(path), seen);
    ASSERT_FALSE(failed(outcome)) << path << ": " << failed(outcome)->message;
    ASSERT_GE(seen.events.size(), 2u) << path;
    EXPECT_EQ(seen.events.front(), started) << path;
    for (std::size_t i = 1; i < seen.events.size(); ++i) EXPECT_EQ(seen.events[i], "Progress") << path;
    EXPECT_EQ(seen.total, body.size()) << path;
    EXPECT_EQ(seen.body, body) << path;
  }
}

TEST(UpdateFetch, FailsOnEveryBrokenTransfer) {
  TestServer server(body);
  FetchOptions small;
  // The cap sits one byte below the body size.
  small.max_bytes = body.size() - 1;
  FetchOptions impatient;
  // A one-second stall timeout against "/slow" keeps the stalled case short.
  impatient.stall_timeout_s = 1;
  struct Case {
    const char* name;
    std::string url;
    FetchOptions options;
  };
  const Case cases[] = {
      {"short body", server.url("/short"), {}},
      {"404", server.url("/missing"), {}},
      {"redirect loop", server.url("/loop"), {}},
      {"stalled", server.url("/slow"), impatient},
      {"nobody listening", "http://127.0.0.1:9/whole", {}},
      {"plain http elsewhere", "http://example.invalid/whole", {}},
  };
  for (const auto& c : cases) {
    Recorded seen;
    EXPECT_TRUE(failed(download(c.url, seen, c.options))) << c.name;
  }
  // An announced length over the cap is refused before a byte is taken;
  // without a length the cap still ends the transfer.
  for (const char* path : {"/whole", "/chunked"}) {
    Recorded seen;
    EXPECT_TRUE(failed(download(server.url(path), seen, small))) << path;
    EXPECT_LE(seen.total, small.max_bytes) << path;
    // With an announced length, the cap is refused before any piece arrives. A chunked body is cut
    // off at or below the cap.
    if (std::string(path) == "/whole") {
      EXPECT_EQ(seen.total, 0u);
    }
  }
}

// No stall timeout is set here, so only the cancel flag, raised after 300 ms, can end the "/slow"
// transfer. It has to do so well within 4 s.
TEST(UpdateFetch, ACancelEndsAStalledTransfer) {
  TestServer server(body);
  std::atomic<bool> cancelled{false};
  FetchOptions options;
  options.cancelled = &cancelled;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancelled = true;
  });
  Recorded seen;
  const auto started = std::chrono::steady_clock::now();
  auto outcome = download(server.url("/slow"), seen, options);
  canceller.join();
  EXPECT_TRUE(failed(outcome));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST(UpdateFetch, ReleaseBuildsRefusePlainHttp) {
  TestServer server(body);
  FetchEvents none;
  // Default options leave `allow_loopback_http` off, so even the loopback server's http URL is
  // refused.
  EXPECT_TRUE(failed(fetch(server.url("/whole"), FetchOptions{}, none)));
}

}  // namespace
