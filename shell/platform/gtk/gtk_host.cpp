// The host on GTK 3 + WebKitGTK 4.1.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/origin.h"
#include "build_settings.h"
#include "platform/download_name.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/scheme_handler.h"
#include "platform/gtk/window_icon.h"
#include "platform/host.h"

namespace wirasta::platform {

namespace gtk {
namespace {

// This must match the ::wirasta detail of the message signal and messageHandlers.wirasta in the
// page script; if it differs, the page finds no handler.
constexpr const char* handler_name = "wirasta";

// Runs before any script of the page: the host-present flag and the page's
// way into the bridge (see core/bridge.ts).
constexpr const char* page_script = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.wirasta;
  if (!handler) return;
  Object.defineProperty(window, '__WIRASTA_HOST__', {
    value: { post: (message) => handler.postMessage(message) },
    writable: false, configurable: false, enumerable: false,
  });
})();)JS";

// Text that a native service got from elsewhere (a file name, a server's
// message) may not be valid UTF-8; replace such bytes rather than throw.
std::string to_json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Files the page hands over as downloads (payslips, reports) go to the user's
// download folder under a plain file name, next to what is there already.
gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  const char* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // When no download folder is configured, ~/Downloads under the home directory is used.
  const std::string folder = special ? special : std::string(g_get_home_dir()) + "/Downloads";
  // Creates the folder with owner-only permissions when it is missing.
  g_mkdir_with_parents(folder.c_str(), 0700);
  // If report.pdf already exists the path becomes report (1).pdf, then report (2).pdf, and so on.
  const std::string path = free_download_path(folder, plain_download_name(suggested ? suggested : ""),
                                              [](const std::string& p) { return g_file_test(p.c_str(), G_FILE_TEST_EXISTS) != 0; });
  // WebKit will not replace a file that appears at the chosen path before the download writes.
  webkit_download_set_allow_overwrite(download, FALSE);
  // This API generation takes the destination as a URI.
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) {
    webkit_download_cancel(download);
    // TRUE means the destination is settled by this handler, whether it was set or the download
    // was cancelled.
    return TRUE;
  }
  webkit_download_set_destination(download, uri.get());
  return TRUE;
}

// Each download gets its own destination handler; the folder is looked up again for every
// download, so no user data is passed.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

// Wraps one WebKit message reply, holding its own references to the reply and to the JS context.
// This lets it answer after the signal handler has returned, for example when a handler moves the
// call away for later work.
class ScriptReply final : public bridge::Reply {
 public:
  ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~ScriptReply() override { webkit_script_message_reply_unref(reply_); }
  ScriptReply(const ScriptReply&) = delete;
  ScriptReply& operator=(const ScriptReply&) = delete;

  void resolve(const nlohmann::json& result) override {
    const std::string text = to_json_text(result);
    // The result goes back as one JS string value that holds the JSON text, not as a JS object.
    GObjectPtr<JSCValue> value(jsc_value_new_string(context_.get(), text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }
  void reject(std::string_view message) override {
    // The std::string copy supplies the NUL terminator that a string_view does not guarantee.
    webkit_script_message_reply_return_error_message(reply_, std::string(message).c_str());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

// One object is both the host and the event sink, so channel events that handlers send reach the
// page through deliver.
class GtkHost final : public Host, public bridge::EventSink {
 public:
  GtkHost(const HostOptions& options, const bridge::Dispatcher& dispatcher)
      : options_(options), dispatcher_(dispatcher) {}
  ~GtkHost() override {
    if (window_) gtk_widget_destroy(window_);
  }
  GtkHost(const GtkHost&) = delete;
  GtkHost& operator=(const GtkHost&) = delete;

  std::optional<StartError> start();

  void run() override {
    // running_ guards quit, so gtk_main_quit is only called while gtk_main runs. For example, the
    // destroy handler fired from ~GtkHost after run has returned does nothing.
    running_ = true;
    gtk_main();
    running_ = false;
  }
  void quit() override {
    if (running_) gtk_main_quit();
  }

  void post(std::function<void()> task) override {
    // An idle source on the default context: thread-safe, and unlike
    // g_main_context_invoke never run inline, so tasks keep their order even
    // when posted from the loop's own thread.
    struct Posted {
      std::function<void()> task;
      // A weak reference to alive_: once the host is destroyed the shared flag is freed, and tasks
      // still queued are skipped.
      std::weak_ptr<bool> alive;
    };
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        +[](gpointer data) -> gboolean {
          auto* posted = static_cast<Posted*>(data);
          // A task posted before the host went away is dropped unrun; either way the source
          // removes itself after one dispatch.
          if (!posted->alive.expired()) posted->task();
          return G_SOURCE_REMOVE;
        },
        new Posted{std::move(task), alive_}, +[](gpointer data) { delete static_cast<Posted*>(data); });
    g_source_attach(source, nullptr);
    // The attached context holds its own reference, so dropping this one leaves the source queued.
    g_source_unref(source);
  }

  void deliver(std::int64_t channel, std::uint64_t seq, const nlohmann::json& event) override {
    // After the window is destroyed view_ is null, and events are dropped.
    if (!view_) return;
    // When the page object has no deliver function, the expression stops short and nothing is
    // called, instead of throwing.
    const std::string script = "window.__WIRASTA_HOST__ && window.__WIRASTA_HOST__.deliver && "
                               "window.__WIRASTA_HOST__.deliver(" +
                               std::to_string(channel) + "," + std::to_string(seq) + "," + to_json_text(event) + ")";
    // No callback is given, so the outcome of the script is not reported back.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  WebKitWebView* create_view(bool controlled_by_automation);
  void open_window(WebKitWebView* view);
  void on_message(JSCValue* value, WebKitScriptMessageReply* reply);

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
    // scheme_ is created before the scheme is registered in start, so every request finds it set.
    static_cast<GtkHost*>(self)->scheme_->answer(request);
  }
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self) {
    static_cast<GtkHost*>(self)->on_message(value, reply);
    // TRUE marks the message as handled; the answer goes through the ScriptReply, now or later.
    return TRUE;
  }
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer self);
  // Only logs the reason; any reason other than a crash is reported as running out of memory.
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    std::fprintf(stderr, "Wirasta: proses tampilan web berhenti (%s)\n",
                 reason == WEBKIT_WEB_PROCESS_CRASHED ? "crash" : "kehabisan memori");
  }

  HostOptions options_;
  // A reference, so the dispatcher must outlive the host.
  const bridge::Dispatcher& dispatcher_;
  std::unique_ptr<InterfaceScheme> scheme_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> content_;
  GObjectPtr<WebKitSettings> settings_;
  GtkWidget* window_ = nullptr;  // owned by GTK once shown; destroyed in ~GtkHost
  // Not owned here: the window holds the view once it is added. It is cleared together with
  // window_ in the destroy handler.
  WebKitWebView* view_ = nullptr;
  bool running_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted tasks check it
};

// Builds the web context with per-app data and cache folders and registers the interface scheme as
// secure and CORS-enabled. It then installs the page script and the message handler that can
// reply. Last, it either opens the window at once or, under automation, waits for the driver to
// ask for a view.
std::optional<StartError> GtkHost::start() {
  // First, so the entry files decode while the web process starts.
  scheme_ = std::make_unique<InterfaceScheme>(*options_.files, options_.scheme_host);
  // For an app id "demo" with default XDG settings these are ~/.local/share/demo and
  // ~/.cache/demo.
  const std::string data_dir = std::string(g_get_user_data_dir()) + "/" + options_.app_id;
  const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + options_.app_id;
  // The local reference is dropped when start returns, and the context keeps its own.
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  if (!context_) return StartError{"tidak bisa membuat konteks tampilan web"};

  // Storage is keyed by scheme and host: the origin must never change.
  webkit_web_context_register_uri_scheme(context_.get(), options_.scheme.c_str(), on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
  // Marking the scheme secure makes its pages a secure context, which web APIs such as
  // crypto.subtle require.
  webkit_security_manager_register_uri_scheme_as_secure(security, options_.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, options_.scheme.c_str());
  g_signal_connect(context_.get(), "download-started", G_CALLBACK(on_download_started), nullptr);

  content_.reset(webkit_user_content_manager_new());
  WebKitUserScript* script =
      webkit_user_script_new(page_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_.get(), script);
  // The content manager holds its own reference to the script once it has been added.
  webkit_user_script_unref(script);
  g_signal_connect(content_.get(), "script-message-with-reply-received::wirasta", G_CALLBACK(on_script_message),
                   this);
  // A null world name registers the handler in the page's default script world, the same one
  // page_script runs in.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(), handler_name, nullptr);

  settings_.reset(webkit_settings_new());
  // The web inspector is available only in dev-server builds.
  webkit_settings_set_enable_developer_extras(settings_.get(), settings::dev_server);

  if (options_.automation) {
    // WebKitWebDriver asks for the window itself through the session.
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
    // No window is opened yet; on_automation_view creates it when the driver's session asks.
    return std::nullopt;
  }
  WebKitWebView* view = create_view(false);
  open_window(view);
  webkit_web_view_load_uri(view, options_.start_url.c_str());
  return std::nullopt;
}

WebKitWebView* GtkHost::create_view(bool controlled_by_automation) {
  // Every view shares the one context, content manager and settings, so each gets the scheme, the
  // page script and the message handler.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                            "user-content-manager", content_.get(), "settings", settings_.get(),
                                            "is-controlled-by-automation", controlled_by_automation, nullptr));
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
  return view;
}

void GtkHost::open_window(WebKitWebView* view) {
  const WindowOptions& w = options_.window;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), w.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), w.width, w.height);
  GdkGeometry hints{};
  hints.min_width = w.min_width;
  hints.min_height = w.min_height;
  // Only the minimum size is hinted, so the user can shrink the window to it and no further.
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
  gtk_window_set_decorated(GTK_WINDOW(window_), TRUE);
  gtk_window_set_role(GTK_WINDOW(window_), "main");
  set_window_icon(GTK_WINDOW(window_), *options_.files);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view));
  view_ = view;

  // Closing the main window ends the process.
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* host = static_cast<GtkHost*>(self);
                     // Nulling both pointers first keeps ~GtkHost from destroying the window a
                     // second time and keeps deliver from scripting a view that is gone.
                     host->window_ = nullptr;
                     host->view_ = nullptr;
                     // Also reached from ~GtkHost's gtk_widget_destroy, where running_ is false
                     // and quit does nothing.
                     host->quit();
                   }),
                   this);
  gtk_widget_show_all(window_);
  gtk_window_present(GTK_WINDOW(window_));
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

void GtkHost::on_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  // Created before the checks, so every refusal still settles the page's promise through this
  // reply.
  auto answer = std::make_unique<ScriptReply>(reply, jsc_value_get_context(value));
  // Only the interface's own pages may reach native commands.
  const char* page = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  bool trusted = false;
  for (const auto& origin : options_.bridge_origins) trusted = trusted || (page && app::url_has_origin(page, origin));
  if (!trusted) {
    answer->reject("Perintah tidak diizinkan dari halaman ini");
    return;
  }
  if (!jsc_value_is_string(value)) {
    answer->reject("Pesan perintah tidak terbaca");
    return;
  }
  // jsc_value_to_string returns a newly allocated copy, which GCharPtr frees after dispatch
  // returns.
  GCharPtr text(jsc_value_to_string(value));
  // dispatch parses the text before returning, and the reply and this host, as the sink, travel
  // with the Call.
  dispatcher_.dispatch(text.get(), std::move(answer), *this);
}

void GtkHost::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, host->options_.app_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // A version with fewer than three numeric parts leaves the rest at zero, so 2.5 is reported as
  // 2.5.0.
  std::sscanf(host->options_.app_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The same host pointer is passed on, so the view callback can reach the options and the window.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
}

WebKitWebView* GtkHost::on_automation_view(WebKitAutomationSession*, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  // A later create-web-view request gets the existing view instead of a second window.
  if (host->view_) return host->view_;
  WebKitWebView* view = host->create_view(true);
  host->open_window(view);
  // The driver ends its session by closing the view; that ends the process.
  g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                     auto* owner = static_cast<GtkHost*>(data);
                     // Destroying the window runs the destroy handler, which clears the pointers
                     // and quits the loop.
                     if (owner->window_) gtk_widget_destroy(owner->window_);
                   }),
                   host);
  webkit_web_view_load_uri(view, host->options_.start_url.c_str());
  return view;
}

// Measured under Xvfb (bench/shell.sh): without a GPU the DMA-BUF renderer
// costs about 110 MiB more PSS and a slower first paint than the
// shared-memory path, so the host turns it off where there is no render
// node to use. With a GPU WebKit's own choice stands, as does any value the
// user set.
void choose_renderer() {
  // Any entry in /dev/dri whose name starts with renderD counts as a render node.
  GDir* nodes = g_dir_open("/dev/dri", 0, nullptr);
  bool render_node = false;
  if (nodes) {
    while (const char* name = g_dir_read_name(nodes)) render_node = render_node || g_str_has_prefix(name, "renderD");
    g_dir_close(nodes);
  }
  // The FALSE argument keeps a value the user has already set in the environment.
  if (!render_node) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

bool web_runtime_present() {
  const std::string process = std::string(settings::webkit_helpers_dir) + "/WebKitWebProcess";
  // Either WEBKIT_EXEC_PATH is set, which is taken as given without checking it, or an executable
  // web process is in the build's helper folder.
  return g_getenv("WEBKIT_EXEC_PATH") != nullptr || g_file_test(process.c_str(), G_FILE_TEST_IS_EXECUTABLE);
}

void tell_runtime_missing(const std::string& message) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                             message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Wirasta");
  // gtk_dialog_run blocks in a nested loop until the user closes the dialog, and only then is the
  // error returned.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace
}  // namespace gtk

// The GTK host needs three things: GTK must initialize, the web runtime must be found and start
// must succeed. Each failure returns a StartError instead of a host.
std::variant<std::unique_ptr<Host>, StartError> create_host(const HostOptions& options,
                                                            const bridge::Dispatcher& dispatcher) {
  // Window managers group and name the window by these.
  g_set_prgname(options.app_id.c_str());
  g_set_application_name(options.app_name.c_str());
  // gtk_init_check reports a missing display as false, where gtk_init would end the process.
  if (!gtk_init_check(nullptr, nullptr)) return StartError{"tidak bisa membuka layar (periksa DISPLAY)"};
  if (!gtk::web_runtime_present()) {
    StartError error{"Runtime tampilan web (WebKitGTK) tidak ditemukan. Pasang paket libwebkit2gtk-4.1-0, "
                     "lalu buka Wirasta lagi."};
    // GTK is already initialized here, so the message can be shown in a dialog as well as being
    // returned.
    gtk::tell_runtime_missing(error.message);
    return error;
  }
  // Called before start creates any web context, so the environment variable is in place first.
  gtk::choose_renderer();
  auto host = std::make_unique<gtk::GtkHost>(options, dispatcher);
  // On failure the partly built host is destroyed here; window_ is still null then, so no window
  // is torn down.
  if (auto error = host->start()) return *error;
  return std::unique_ptr<Host>(std::move(host));
}

}  // namespace wirasta::platform
