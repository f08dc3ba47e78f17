/*
 * Holds one request's route parameters, principal and parsed body, and takes the database mutex
 * lazily through db(), keeping it in db_lock_ until release_db() or the context's destruction. The
 * principal() and organization_id() calls throw logic_error when a route's access rules do not
 * guarantee them.
 */
#include "http/request_context.h"

#include <stdexcept>

#include "app/app.h"

namespace wirasta {

RequestContext::RequestContext(App& a, const httplib::Request& req, httplib::Response& res, PathParams params)
    : app(a), request(req), response(res), params_(std::move(params)) {}

const std::string& RequestContext::param(std::string_view name) const {
  auto it = params_.find(name);
  // A missing name means the handler asks for a parameter its pattern lacks, a programming error,
  // not a client one.
  if (it == params_.end()) throw std::logic_error("route has no parameter " + std::string(name));
  return it->second;
}

Database& RequestContext::db() {
  // A unique_lock member keeps the mutex held across calls until release_db() or destruction.
  if (!db_lock_.owns_lock()) db_lock_ = std::unique_lock(app.db().mutex());
  return app.db();
}

void RequestContext::release_db() {
  if (db_lock_.owns_lock()) db_lock_.unlock();
}

const Principal& RequestContext::principal() const {
  if (!principal_) throw std::logic_error("route reads the principal but allows anyone");
  return *principal_;
}

const std::string& RequestContext::organization_id() const {
  const Principal& p = principal();
  if (!p.organization_id) throw std::logic_error("route reads the organization but is not for members");
  return *p.organization_id;
}

const JsonBody& RequestContext::body() {
  // Parsed on first call only; later calls return the same object.
  if (!body_) body_ = JsonBody::parse(request.body);
  return *body_;
}

void RequestContext::send_json(int status, const nlohmann::json& value) {
  response.status = status;
  response.set_content(json_text(value), "application/json; charset=utf-8");
}

void RequestContext::send_json_text(int status, std::string text) {
  response.status = status;
  // As set_content does, without copying a long answer.
  response.body = std::move(text);
  // Erased first so set_header leaves exactly one Content-Type.
  response.headers.erase("Content-Type");
  response.set_header("Content-Type", "application/json; charset=utf-8");
}

void RequestContext::send_no_content() {
  response.status = 204;
  response.body.clear();
}

void RequestContext::send_token(const std::string& token) { response.set_header("set-auth-token", token); }

}  // namespace wirasta
