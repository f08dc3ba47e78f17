/*
 * Loads libcurl with dlopen the first time curl_library is called, binds each needed function by
 * name and runs the global initialisation. The result sits in a function-local static, so later
 * calls return the same table, or the same nullptr, without trying again.
 */
#include "update/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace wirasta::update {

namespace {

template <typename Function>
bool bind(void* handle, const char* name, Function& out) {
  // dlsym yields a void*; the cast gives it the function pointer type of the member being filled.
  out = reinterpret_cast<Function>(::dlsym(handle, name));
  return out != nullptr;
}

std::optional<CurlLibrary> open_curl() {
  // Kept open for the rest of the process.
  void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  CurlLibrary curl{};
  CURLcode (*global_init)(long) = nullptr;
  if (!bind(handle, "curl_global_init", global_init) || !bind(handle, "curl_easy_init", curl.easy_init) ||
      !bind(handle, "curl_easy_setopt", curl.easy_setopt) || !bind(handle, "curl_easy_perform", curl.easy_perform) ||
      !bind(handle, "curl_easy_getinfo", curl.easy_getinfo) || !bind(handle, "curl_easy_cleanup", curl.easy_cleanup) ||
      !bind(handle, "curl_easy_strerror", curl.easy_strerror)) {
    return std::nullopt;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return curl;
}

}  // namespace

const CurlLibrary* curl_library() {
  // A function-local static is initialised exactly once, even when callers arrive at the same
  // time.
  static const std::optional<CurlLibrary> library = open_curl();
  return library ? &*library : nullptr;
}

}  // namespace wirasta::update
