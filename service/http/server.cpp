#include "http/server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/app.h"
#include "http/api_error.h"
#include "http/json_body.h"

namespace wirasta {

namespace {

constexpr std::size_t kMaxRequestBytes = 12 * 1024 * 1024;
constexpr std::size_t kMaxRequestsPerConnection = 1000;
// A worker that has answered waits this long for the next request on the same
// connection before handing it back to the listener: clients that send one
// request after another keep their worker.
constexpr std::chrono::milliseconds kLinger{5};

// The connection the current thread is serving, for the error handler.
thread_local const Connection* serving = nullptr;

void write_error(httplib::Response& res, const ApiError& error) {
  res.status = error.status();
  nlohmann::json body = {{"error", {{"code", error.code()}, {"message", error.what()}}}};
  res.set_content(json_text(body), "application/json; charset=utf-8");
}

// What httplib itself refused before any route ran.
ApiError transport_error(int status) {
  switch (status) {
    case 408:
      return {408, "REQUEST_TIMEOUT", "Permintaan terlalu lama terkirim. Coba lagi."};
    case 413:
      return ApiError::bad_request("Isi permintaan terlalu besar.", "BODY_TOO_LARGE");
    case 400:
      return ApiError::bad_request("Permintaan tidak bisa dibaca.");
    case 404:
      return {404, "NOT_FOUND", "Alamat tidak ditemukan."};
    case 405:
      return {405, "METHOD_NOT_ALLOWED", "Metode ini tidak didukung untuk alamat ini."};
    default:
      if (status >= 500) return {500, "INTERNAL", "Terjadi kesalahan di server. Coba lagi."};
      return {status, "BAD_REQUEST", "Permintaan ditolak."};
  }
}

// An instant as HTTP writes dates (IMF-fixdate): "Mon, 01 Mar 2027 00:30:00 GMT".
std::string http_date(Instant at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Names written out: strftime's %a and %b follow the locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace

HttpServer::HttpServer(App& app, const ListenerLimits& limits)
    : app_(app), listener_(limits, [this](Connection& connection) { return serve(connection); }) {
  protocol_.set_payload_max_length(kMaxRequestBytes);
  // Only written into the Keep-Alive header; the Listener enforces both.
  protocol_.set_keep_alive_max_count(kMaxRequestsPerConnection);
  protocol_.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idle).count());
  const auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { this->dispatch(req, res); };
  protocol_.Get(".*", dispatch);
  protocol_.Post(".*", dispatch);
  protocol_.Put(".*", dispatch);
  protocol_.Patch(".*", dispatch);
  protocol_.Delete(".*", dispatch);
  protocol_.Options(".*", [this](const httplib::Request& req, httplib::Response& res) { preflight(req, res); });

  protocol_.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req,
                                                                         httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    apply_cors(req, res);
    if (serving && (serving->timed_out() || serving->broken())) {
      // The request did not arrive in time: answer, then close.
      if (serving->timed_out()) res.status = 408;
      res.set_header("Connection", "close");
    }
    write_error(res, transport_error(res.status));
    return httplib::Server::HandlerResponse::Handled;
  }));
  // httplib runs this just before it writes any answer: routed or not,
  // success or refusal, including its own 400/408/413. The date is the
  // service's clock, which tests and demonstrations move, so a client run
  // against a moved clock takes its "now" from here.
  protocol_.set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", http_date(app_.clock().now()));
  });
  protocol_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    write_error(res, transport_error(500));
  });
  // One line per request. The path is logged without its query, and no header
  // or body ever is, so tokens and passwords stay out of the log.
  protocol_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    const std::string timing = res.get_header_value("Server-Timing");
    const auto at = timing.find("dur=");
    const std::string ms = at == std::string::npos ? "-" : timing.substr(at + 4) + "ms";
    std::fprintf(stderr, "%s %s %d %s\n", req.method.c_str(), req.path.c_str(), res.status, ms.c_str());
  });
}

bool HttpServer::serve(Connection& connection) {
  serving = &connection;
  for (;;) {
    connection.begin_request();
    connection.count_request();
    const bool last = connection.requests_served() >= kMaxRequestsPerConnection || listener_.stopping();
    bool client_closes = false;
    const bool answered = protocol_.process_request(connection, last, client_closes,
                                                    [&](httplib::Request&) { connection.begin_body(); });
    if (!answered || last || client_closes || connection.timed_out() || connection.broken()) break;
    if (!connection.next_request_within(kLinger)) {
      serving = nullptr;
      return true;
    }
  }
  serving = nullptr;
  return false;
}

bool HttpServer::apply_cors(const httplib::Request& req, httplib::Response& res) const {
  const std::string origin = req.get_header_value("Origin");
  const auto& allowed = app_.settings().cors_origins;
  if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return false;
  res.set_header("Access-Control-Allow-Origin", origin);
  res.set_header("Access-Control-Allow-Credentials", "true");
  res.set_header("Access-Control-Expose-Headers", "set-auth-token, content-disposition");
  res.set_header("Vary", "Origin");
  return true;
}

void HttpServer::preflight(const httplib::Request& req, httplib::Response& res) {
  if (!apply_cors(req, res)) {
    write_error(res, ApiError(403, "ORIGIN_NOT_ALLOWED", "Asal permintaan tidak diizinkan."));
    return;
  }
  res.status = 204;
  res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
  res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, Accept");
  res.set_header("Access-Control-Max-Age", "600");
}

void HttpServer::dispatch(const httplib::Request& req, httplib::Response& res) {
  const auto started = std::chrono::steady_clock::now();
  apply_cors(req, res);
  try {
    const Router::Match match = app_.router().match(req.method == "HEAD" ? "GET" : req.method, req.path);
    if (!match.route) throw transport_error(match.path_known ? 405 : 404);
    RequestContext ctx(app_, req, res, match.params);
    authorize(*match.route, ctx);
    match.route->handler(ctx);
  } catch (const ApiError& error) {
    write_error(res, error);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s %s: %s\n", req.method.c_str(), req.path.c_str(), error.what());
    write_error(res, transport_error(500));
  }
  const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  char timing[48];
  std::snprintf(timing, sizeof timing, "app;dur=%.1f", took.count());
  res.set_header("Server-Timing", timing);
}

}  // namespace wirasta
