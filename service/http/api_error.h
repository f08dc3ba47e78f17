#pragma once

#include <stdexcept>
#include <string>

namespace wirasta {

// A refusal the caller is meant to read: it becomes the error body
// {"error":{"code","message"}} with `status`. `message` is shown to users as is,
// so it is always Indonesian.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(std::move(code)) {}

  int status() const { return status_; }
  const std::string& code() const { return code_; }

  static ApiError bad_request(const std::string& message, std::string code = "BAD_REQUEST") {
    return {400, std::move(code), message};
  }
  static ApiError invalid(const std::string& message) { return {400, "VALIDATION_ERROR", message}; }
  static ApiError unauthorized() { return {401, "UNAUTHORIZED", "Sesi berakhir. Silakan masuk lagi."}; }
  static ApiError forbidden(const std::string& message = "Anda tidak punya izin untuk tindakan ini.") {
    return {403, "FORBIDDEN", message};
  }
  // The request is sound but the records' state forbids it.
  static ApiError conflict(const std::string& message) { return {409, "CONFLICT", message}; }
  static ApiError not_found(const std::string& message = "Data tidak ditemukan.") {
    return {404, "NOT_FOUND", message};
  }

 private:
  int status_;
  std::string code_;
};

}  // namespace wirasta
