#include "http/server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/app.h"
#include "http/api_error.h"
#include "http/json_body.h"

namespace wirasta {

namespace {

constexpr std::size_t kMaxRequestBytes = 12 * 1024 * 1024;
constexpr std::size_t kWorkerThreads = 32;

void write_error(httplib::Response& res, const ApiError& error) {
  res.status = error.status();
  nlohmann::json body = {{"error", {{"code", error.code()}, {"message", error.what()}}}};
  res.set_content(json_text(body), "application/json; charset=utf-8");
}

// What httplib itself refused before any route ran.
ApiError transport_error(int status) {
  switch (status) {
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

}  // namespace

HttpServer::HttpServer(App& app) : app_(app) {
  server_.set_payload_max_length(kMaxRequestBytes);
  server_.set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes; without this, Nagle and delayed
  // acknowledgements hold every answer back by about 40 ms.
  server_.set_tcp_nodelay(true);
  // A kept-alive connection holds its worker until it goes idle, so the pool
  // must be larger than the number of connections a client keeps open.
  // httplib takes ownership of the queue it is handed.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  const auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { this->dispatch(req, res); };
  server_.Get(".*", dispatch);
  server_.Post(".*", dispatch);
  server_.Put(".*", dispatch);
  server_.Patch(".*", dispatch);
  server_.Delete(".*", dispatch);
  server_.Options(".*", [this](const httplib::Request& req, httplib::Response& res) { preflight(req, res); });

  server_.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req,
                                                                         httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    apply_cors(req, res);
    write_error(res, transport_error(res.status));
    return httplib::Server::HandlerResponse::Handled;
  }));
  server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    write_error(res, transport_error(500));
  });
  // One line per request. The path is logged without its query, and no header
  // or body ever is, so tokens and passwords stay out of the log.
  server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    const std::string timing = res.get_header_value("Server-Timing");
    const auto at = timing.find("dur=");
    const std::string ms = at == std::string::npos ? "-" : timing.substr(at + 4) + "ms";
    std::fprintf(stderr, "%s %s %d %s\n", req.method.c_str(), req.path.c_str(), res.status, ms.c_str());
  });
}

int HttpServer::bind(const std::string& host, int port) {
  if (port == 0) {
    const int chosen = server_.bind_to_any_port(host);
    if (chosen <= 0) throw std::runtime_error("cannot listen on " + host);
    return chosen;
  }
  if (!server_.bind_to_port(host, port)) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  return port;
}

void HttpServer::run() { server_.listen_after_bind(); }

bool HttpServer::apply_cors(const httplib::Request& req, httplib::Response& res) const {
  const std::string origin = req.get_header_value("Origin");
  const auto& allowed = app_.settings().cors_origins;
  if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return false;
  res.set_header("Access-Control-Allow-Origin", origin);
  res.set_header("Access-Control-Allow-Credentials", "true");
  res.set_header("Access-Control-Expose-Headers", "set-auth-token");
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
