#pragma once

#include <httplib.h>

#include <string>

#include "http/listener.h"

namespace wirasta {

class App;

// Serves the App's route table over HTTP: CORS, error bodies, the request
// log. Requests never see a 5xx for a refusal: only a fault of the service
// itself is a 500.
class HttpServer {
 public:
  explicit HttpServer(App& app, const ListenerLimits& limits = {});

  // Binds to the configured host; port 0 picks a free one. Answers the port.
  int bind(const std::string& host, int port) { return listener_.bind(host, port); }
  // Serves until stop(); in-flight requests finish first.
  void run() { listener_.run(); }
  void stop() { listener_.stop(); }

 private:
  // httplib reads, routes and answers requests; connections and their time
  // limits are the Listener's.
  class Protocol : public httplib::Server {
   public:
    using httplib::Server::process_request;
  };

  bool serve(Connection& connection);
  void dispatch(const httplib::Request& req, httplib::Response& res);
  void preflight(const httplib::Request& req, httplib::Response& res);
  bool apply_cors(const httplib::Request& req, httplib::Response& res) const;

  App& app_;
  Protocol protocol_;
  Listener listener_;
};

}  // namespace wirasta
