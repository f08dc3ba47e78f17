/*
 * Runs one libcurl transfer with its limits set on the easy handle, and routes the callbacks
 * through a Transfer record on fetch's stack that both callbacks reach through their user pointer.
 * on_data fires the started event once, enforces the size cap and hands each piece to the caller;
 * on_progress polls the cancel flag. A callback aborts by recording a Failure and returning an
 * error to curl, and fetch reports that recorded reason ahead of curl's own code. fetch_text
 * gathers the pieces into a string.
 */
#include "update/fetch.h"

#include <memory>

#include "update/curl_library.h"
#include "update/manifest.h"

namespace wirasta::update {

namespace {

struct EasyDeleter {
  const CurlLibrary* lib;
  void operator()(CURL* curl) const { lib->easy_cleanup(curl); }
};

struct Transfer {
  const CurlLibrary* lib;
  const FetchOptions* options;
  const FetchEvents* events;
  CURL* curl;
  bool started = false;
  std::optional<std::uint64_t> announced;
  std::uint64_t received = 0;
  std::optional<Failure> failure;
};

// Runs once: it is called from the first data callback and again after the transfer, so an empty
// body still gets exactly one started event.
void start(Transfer& t) {
  if (t.started) return;
  t.started = true;
  curl_off_t length = -1;
  // curl gives -1 when the response has no length, as with chunked bodies, and announced then
  // stays empty.
  if (t.lib->easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
    t.announced = static_cast<std::uint64_t>(length);
  }
  if (t.events->started) t.events->started(t.announced);
}

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  start(t);
  // Refuses on the announced length before the first piece is counted, so an oversized download
  // stops before its bytes reach piece.
  if (t.announced && *t.announced > t.options->max_bytes) {
    t.failure = Failure{"Berkas pembaruan terlalu besar"};
    return CURL_WRITEFUNC_ERROR;
  }
  // The running total also catches bodies that have no length or run past the one announced.
  t.received += length;
  if (t.received > t.options->max_bytes) {
    t.failure = Failure{"Berkas pembaruan terlalu besar"};
    return CURL_WRITEFUNC_ERROR;
  }
  if (t.events->piece && !t.events->piece({reinterpret_cast<const std::uint8_t*>(data), length})) {
    // A failure recorded earlier keeps its reason.
    if (!t.failure) t.failure = Failure{"Unduhan pembaruan dihentikan"};
    return CURL_WRITEFUNC_ERROR;
  }
  return length;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.options->cancelled && t.options->cancelled->load()) {
    t.failure = Failure{"Unduhan pembaruan dibatalkan"};
    // A non-zero return makes curl abort; the failure is set first so fetch reports the
    // cancellation rather than curl's abort code.
    return 1;
  }
  return 0;
}

}  // namespace

Outcome<Done> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events) {
  if (!acceptable_url(url, options.allow_loopback_http)) return Failure{"Alamat pembaruan harus HTTPS"};
  const CurlLibrary* lib = curl_library();
  if (!lib) return Failure{"Tidak bisa mengunduh pembaruan: pustaka libcurl tidak terpasang"};
  std::unique_ptr<CURL, EasyDeleter> handle(lib->easy_init(), EasyDeleter{lib});
  if (!handle) return Failure{"Tidak bisa menyiapkan unduhan"};
  CURL* curl = handle.get();
  Transfer t{lib, &options, &events, curl, false, std::nullopt, 0, std::nullopt};
  const char* protocols = options.allow_loopback_http ? "http,https" : "https";

  lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Both lists limit the first request and every redirect to the same allowed schemes.
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // An HTTP status of 400 or more fails the transfer instead of passing an error page on as the
  // download.
  lib->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for its time-outs, which matters when the download runs off the
  // main thread.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_USERAGENT, "Wirasta-Updater");
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s);
  // Together with LOW_SPEED_TIME, a rate below 1 byte per second for stall_timeout_s seconds
  // aborts the transfer.
  lib->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stall_timeout_s);
  lib->easy_setopt(curl, CURLOPT_TIMEOUT, options.total_timeout_s);
  lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_data);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Without this curl never calls the progress callback, and a cancel would never be seen.
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = lib->easy_perform(curl);
  // A callback's own reason comes before the generic code that its abort produced.
  if (t.failure) return *t.failure;
  if (code == CURLE_FILESIZE_EXCEEDED) return Failure{"Berkas pembaruan terlalu besar"};
  if (code != CURLE_OK) return Failure{std::string("Unduhan pembaruan gagal: ") + lib->easy_strerror(code)};
  start(t);
  // A length that was announced but not reached counts as a broken download, even though curl
  // returned success.
  if (t.announced && t.received != *t.announced) return Failure{"Unduhan pembaruan terputus"};
  return Done{};
}

Outcome<std::string> fetch_text(const std::string& url, const FetchOptions& options) {
  std::string text;
  FetchEvents events;
  // Always returns true, so only options.max_bytes and the time-outs bound what is gathered.
  events.piece = [&text](std::span<const std::uint8_t> piece) {
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  };
  auto outcome = fetch(url, options, events);
  if (auto* failure = failed(outcome)) return *failure;
  return text;
}

}  // namespace wirasta::update
