#include "update/fetch.h"

#include <curl/curl.h>

#include <memory>

#include "update/manifest.h"

namespace wirasta::update {

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Transfer {
  const FetchOptions* options;
  const FetchEvents* events;
  CURL* curl;
  bool started = false;
  std::optional<std::uint64_t> announced;
  std::uint64_t received = 0;
  std::optional<Failure> failure;
};

void start(Transfer& t) {
  if (t.started) return;
  t.started = true;
  curl_off_t length = -1;
  if (curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
    t.announced = static_cast<std::uint64_t>(length);
  }
  if (t.events->started) t.events->started(t.announced);
}

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  start(t);
  if (t.announced && *t.announced > t.options->max_bytes) {
    t.failure = Failure{"Berkas pembaruan terlalu besar"};
    return CURL_WRITEFUNC_ERROR;
  }
  t.received += length;
  if (t.received > t.options->max_bytes) {
    t.failure = Failure{"Berkas pembaruan terlalu besar"};
    return CURL_WRITEFUNC_ERROR;
  }
  if (t.events->piece && !t.events->piece({reinterpret_cast<const std::uint8_t*>(data), length})) {
    if (!t.failure) t.failure = Failure{"Unduhan pembaruan dihentikan"};
    return CURL_WRITEFUNC_ERROR;
  }
  return length;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.options->cancelled && t.options->cancelled->load()) {
    t.failure = Failure{"Unduhan pembaruan dibatalkan"};
    return 1;
  }
  return 0;
}

}  // namespace

Outcome<Done> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events) {
  static CurlGlobal global;
  if (!acceptable_url(url, options.allow_loopback_http)) return Failure{"Alamat pembaruan harus HTTPS"};
  std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
  if (!handle) return Failure{"Tidak bisa menyiapkan unduhan"};
  CURL* curl = handle.get();
  Transfer t{&options, &events, curl, false, std::nullopt, 0, std::nullopt};
  const char* protocols = options.allow_loopback_http ? "http,https" : "https";

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Wirasta-Updater");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stall_timeout_s);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.total_timeout_s);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl_easy_perform(curl);
  if (t.failure) return *t.failure;
  if (code == CURLE_FILESIZE_EXCEEDED) return Failure{"Berkas pembaruan terlalu besar"};
  if (code != CURLE_OK) return Failure{std::string("Unduhan pembaruan gagal: ") + curl_easy_strerror(code)};
  start(t);
  if (t.announced && t.received != *t.announced) return Failure{"Unduhan pembaruan terputus"};
  return Done{};
}

Outcome<std::string> fetch_text(const std::string& url, const FetchOptions& options) {
  std::string text;
  FetchEvents events;
  events.piece = [&text](std::span<const std::uint8_t> piece) {
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  };
  auto outcome = fetch(url, options, events);
  if (auto* failure = failed(outcome)) return *failure;
  return text;
}

}  // namespace wirasta::update
