#include "platform/gtk/scheme_handler.h"

#include <libsoup/soup.h>

#include <cstdio>
#include <string>

#include "app/origin.h"
#include "embed/content_type.h"
#include "embed/path_resolution.h"
#include "platform/gtk/gobject_ptr.h"

namespace wirasta::platform::gtk {

namespace {

void fail(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// With WIRASTA_SCHEME_TIMINGS=1 every answered request writes one line to
// stderr once WebKit has read its last byte and let the body go:
//   wirasta-scheme <path> <ms until answered> <ms until last byte read>
// bench/shell.sh reads them. Without the variable nothing is timed.
bool timings_wanted() {
  static const bool wanted = [] {
    const char* value = g_getenv("WIRASTA_SCHEME_TIMINGS");
    return value && std::string(value) == "1";
  }();
  return wanted;
}

struct Body {
  embed::DecodedFiles::Content content;
  std::string path;
  gint64 started = 0;  // monotonic µs; 0 when not timed
  gint64 answered = 0;
};

void release_body(gpointer data) {
  auto* body = static_cast<Body*>(data);
  if (body->started) {
    const gint64 done = g_get_monotonic_time();
    std::fprintf(stderr, "wirasta-scheme %s %.2f %.2f\n", body->path.c_str(),
                 static_cast<double>(body->answered - body->started) / 1000.0,
                 static_cast<double>(done - body->started) / 1000.0);
  }
  delete body;
}

void respond(WebKitURISchemeRequest* request, const embed::EmbeddedFile& file, embed::DecodedFiles::Content content,
             gint64 started) {
  if (!content) {
    fail(request, "damaged interface file");
    return;
  }
  auto* body = new Body{std::move(content), std::string(file.path), started};
  GBytes* bytes = g_bytes_new_with_free_func(body->content->data(), body->content->size(), release_body, body);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  const auto size = static_cast<gint64>(g_bytes_get_size(bytes));
  g_bytes_unref(bytes);

  const std::string type(embed::content_type_for(file.path));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  // Without the header, fetch() in the page would see no content type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  if (started) body->answered = g_get_monotonic_time();
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// A request whose file is being decoded on a worker thread.
struct Pending {
  GObjectPtr<WebKitURISchemeRequest> request;
  const embed::EmbeddedFile* file;
  std::shared_ptr<embed::DecodedFiles> decoded;
  gint64 started;
  embed::DecodedFiles::Content content;
};

}  // namespace

InterfaceScheme::InterfaceScheme(const embed::FileTable& files, std::string expected_host)
    : files_(files), expected_host_(std::move(expected_host)), decoded_(std::make_shared<embed::DecodedFiles>(files)) {}

void InterfaceScheme::answer(WebKitURISchemeRequest* request) {
  const gint64 started = timings_wanted() ? g_get_monotonic_time() : 0;
  // Other hosts of the scheme would be other origins sharing our files.
  const std::string origin = std::string(webkit_uri_scheme_request_get_scheme(request)) + "://" + expected_host_;
  if (!app::url_has_origin(webkit_uri_scheme_request_get_uri(request), origin)) {
    fail(request, "unknown host");
    return;
  }

  const char* path = webkit_uri_scheme_request_get_path(request);
  const embed::EmbeddedFile* file = embed::resolve(files_, path ? path : "/");
  if (!file) {
    fail(request, "the interface is missing from this build");
    return;
  }
  if (auto content = decoded_->ready(*file)) {
    respond(request, *file, std::move(content), started);
    return;
  }

  // WebKit lets a request be finished later; the task's callback runs back on this thread.
  auto* pending = new Pending{GObjectPtr<WebKitURISchemeRequest>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
                              file, decoded_, started, nullptr};
  GTask* task = g_task_new(
      nullptr, nullptr,
      +[](GObject*, GAsyncResult* result, gpointer) {
        auto* done = static_cast<Pending*>(g_task_get_task_data(G_TASK(result)));
        respond(done->request.get(), *done->file, std::move(done->content), done->started);
      },
      nullptr);
  g_task_set_task_data(task, pending, +[](gpointer data) { delete static_cast<Pending*>(data); });
  g_task_run_in_thread(task, +[](GTask* self, gpointer, gpointer data, GCancellable*) {
    auto* work = static_cast<Pending*>(data);
    work->content = work->decoded->get(*work->file);
    g_task_return_boolean(self, TRUE);
  });
  g_object_unref(task);
}

}  // namespace wirasta::platform::gtk
