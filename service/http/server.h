#pragma once

#include <httplib.h>

#include <string>

namespace wirasta {

class App;

// Serves the App's route table over HTTP: CORS, error bodies, the request
// log. Requests never see a 5xx for a refusal: only a fault of the service
// itself is a 500.
class HttpServer {
 public:
  explicit HttpServer(App& app);

  // Binds to the configured host; port 0 picks a free one. Answers the port.
  int bind(const std::string& host, int port);
  // Serves until stop(); in-flight requests finish first.
  void run();
  void stop() { server_.stop(); }

 private:
  void dispatch(const httplib::Request& req, httplib::Response& res);
  void preflight(const httplib::Request& req, httplib::Response& res);
  bool apply_cors(const httplib::Request& req, httplib::Response& res) const;

  App& app_;
  httplib::Server server_;
};

}  // namespace wirasta
