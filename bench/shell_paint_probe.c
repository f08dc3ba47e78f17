// Preloaded into a WebKitGTK program by bench/shell.sh: every content
// manager the program creates gets a script that reports the second frame
// after the interface has mounted into #root. The wall-clock time of that
// frame (milliseconds) goes to the file named by WIRASTA_BENCH_PAINT_FILE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <webkit2/webkit2.h>

static const char probe_script[] =
    "(function () {"
    "  function mounted() { var r = document.getElementById('root'); return r && r.childElementCount > 0; }"
    "  function wait() {"
    "    if (!mounted()) { requestAnimationFrame(wait); return; }"
    "    requestAnimationFrame(function () { requestAnimationFrame(function () {"
    "      window.webkit.messageHandlers.wirastaBenchPaint.postMessage('painted');"
    "    }); });"
    "  }"
    "  requestAnimationFrame(wait);"
    "})();";

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static void on_painted(WebKitUserContentManager *manager, JSCValue *value, gpointer data) {
  (void)manager, (void)value, (void)data;
  static int reported;
  if (reported++) return;
  const char *path = getenv("WIRASTA_BENCH_PAINT_FILE");
  FILE *out = path ? fopen(path, "w") : stderr;
  if (!out) return;
  fprintf(out, "%.0f\n", now_ms());
  if (out != stderr) fclose(out);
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
