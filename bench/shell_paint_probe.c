// Preloaded into a WebKitGTK program by bench/shell.sh: every content
// manager the program creates gets a script that reports the second frame
// after the interface has mounted into #root, and the first frame after the
// sign-in form's e-mail field is shown and enabled (so it takes typing). The
// wall-clock times (milliseconds) go to the files named by
// WIRASTA_BENCH_PAINT_FILE and WIRASTA_BENCH_INPUT_FILE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <webkit2/webkit2.h>

static const char probe_script[] =
    "(function () {"
    "  function report(what) { window.webkit.messageHandlers.wirastaBenchPaint.postMessage(what); }"
    "  function mounted() { var r = document.getElementById('root'); return r && r.childElementCount > 0; }"
    "  function typable() {"
    "    var f = document.querySelector('form input[type=email]');"
    "    return f && !f.disabled && !f.readOnly && f.getClientRects().length > 0;"
    "  }"
    "  function wait() {"
    "    if (!mounted()) { requestAnimationFrame(wait); return; }"
    "    requestAnimationFrame(function () { requestAnimationFrame(function () { report('painted'); }); });"
    "  }"
    "  function waitForInput() {"
    "    if (!typable()) { requestAnimationFrame(waitForInput); return; }"
    "    requestAnimationFrame(function () { report('input'); });"
    "  }"
    "  requestAnimationFrame(wait);"
    "  requestAnimationFrame(waitForInput);"
    "})();";

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static void write_time(const char *variable) {
  const char *path = getenv(variable);
  FILE *out = path ? fopen(path, "w") : stderr;
  if (!out) return;
  fprintf(out, "%.0f\n", now_ms());
  if (out != stderr) fclose(out);
}

static void on_painted(WebKitUserContentManager *manager, WebKitJavascriptResult *result, gpointer data) {
  (void)manager, (void)data;
  static int painted, input;
  char *what = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  if (strcmp(what, "input") == 0) {
    if (!input++) write_time("WIRASTA_BENCH_INPUT_FILE");
  } else if (!painted++) {
    write_time("WIRASTA_BENCH_PAINT_FILE");
  }
  g_free(what);
}

WebKitUserContentManager *webkit_user_content_manager_new(void) {
  WebKitUserContentManager *(*real)(void) = (WebKitUserContentManager * (*)(void))
      dlsym(RTLD_NEXT, "webkit_user_content_manager_new");
  WebKitUserContentManager *manager = real();
  WebKitUserScript *script = webkit_user_script_new(probe_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  g_signal_connect(manager, "script-message-received::wirastaBenchPaint", G_CALLBACK(on_painted), NULL);
  webkit_user_content_manager_register_script_message_handler(manager, "wirastaBenchPaint");
  return manager;
}
