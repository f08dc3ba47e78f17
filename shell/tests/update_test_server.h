/*
 * Runs an httplib server on a loopback port that the system picks, with fixed routes that each act
 * out one download behaviour, so updater tests can send real transfers to it. The constructor
 * registers every route, binds, starts listening on its own thread and blocks until the server
 * reports running, so url() works as soon as construction returns. The destructor raises stopping_
 * before stopping the server, so a /slow response that is still sleeping ends its wait early and
 * the join does not block for seconds.
 */
#pragma once
// A loopback HTTP server on a free port for the updater's download tests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace wirasta::update::testing {

class TestServer {
 public:
  // Routes: /whole (with length), /chunked (no length), /short (announces
  // more than it sends), /slow (a piece, then silence), /missing (404),
  // /redirect (to /whole), /loop (redirects forever). `body` is what the
  // first four send.
  explicit TestServer(std::string body) : body_(std::move(body)) {
    server_.Get("/whole", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/octet-stream");
    });
    server_.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
      // httplib calls the provider again with the offset moved on by what was written, so a
      // 2500-byte body goes out as pieces of 1000, 1000 and 500, and then done() ends the chunked
      // stream.
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= body_.size()) {
          sink.done();
          return true;
        }
        const auto piece = body_.substr(offset, 1000);
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Get("/short", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body_.size(), "application/octet-stream",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The response announces body_.size(), but the second call, at
                                 // offset size/2, ends it; a 10000-byte body announces 10000 and
                                 // delivers 5000.
                                 if (offset >= body_.size() / 2) return false;  // hang up halfway
                                 return sink.write(body_.data(), body_.size() / 2);
                               });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
        // The body must hold at least 100 bytes for this first piece.
        if (offset == 0) return sink.write(body_.data(), 100);
        // Waits up to 50 times 100 ms, about five seconds, unless the destructor has begun, then
        // returns false to drop the connection.
        for (int i = 0; i < 50 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return false;
      });
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/whole"); });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // The system picks the port on the loopback address; it is stored before listening starts so
    // url() can build addresses.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~TestServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  httplib::Server& server() { return server_; }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace wirasta::update::testing
