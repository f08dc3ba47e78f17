// The least a WebKitGTK program can be: one 1440 x 900 window whose web view
// shows a document from disk. bench/shell.sh sets it beside the host.
//   shell_bare_window <index.html built with an absolute file-system base>
// The document gets the address file:/// so that the interface sees the root
// path, as it does in the host, and takes the same route to its first screen;
// under the file's own address it would meet an unknown route and paint an
// empty frame before the sign-in form. Its files load from disk by their
// absolute paths.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  gtk_init(&argc, &argv);
  gchar *html = NULL;
  if (!g_file_get_contents(argv[1], &html, NULL, NULL)) return 1;
  WebKitUserContentManager *content = webkit_user_content_manager_new();
  WebKitSettings *settings = webkit_settings_new();
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, "settings",
                                            settings, NULL));
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), html, "file:///");
  gtk_main();
  g_object_unref(content);
  g_object_unref(settings);
  g_free(html);
  return 0;
}
