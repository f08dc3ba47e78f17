#include "platform/gtk/window_icon.h"

#include "platform/gtk/gobject_ptr.h"

namespace wirasta::platform::gtk {

namespace {

// Rendering the SVG loads the image loaders and librsvg: tens of
// milliseconds at start-up, so it happens on a worker thread.
GdkPixbuf* draw_icon(const embed::EmbeddedFile& mark) {
  auto svg = embed::decompress(mark);
  if (!svg) return nullptr;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("svg", nullptr));
  if (!loader) return nullptr;
  gdk_pixbuf_loader_set_size(loader.get(), 32, 32);
  const bool ok = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(svg->data()), svg->size(),
                                          nullptr);
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !ok) return nullptr;
  GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get());
  return icon ? GDK_PIXBUF(g_object_ref(icon)) : nullptr;
}

}  // namespace

void set_window_icon(GtkWindow* window, const embed::FileTable& files) {
  const embed::EmbeddedFile* mark = files.find("favicon.svg");
  if (!mark) return;
  // The task holds the window until the icon is set (or not drawn).
  GTask* task = g_task_new(window, nullptr, +[](GObject* source, GAsyncResult* result, gpointer) {
    GObjectPtr<GdkPixbuf> icon(static_cast<GdkPixbuf*>(g_task_propagate_pointer(G_TASK(result), nullptr)));
    if (icon) gtk_window_set_icon(GTK_WINDOW(source), icon.get());
  }, nullptr);
  g_task_set_task_data(task, const_cast<embed::EmbeddedFile*>(mark), nullptr);
  g_task_run_in_thread(task, +[](GTask* self, gpointer, gpointer data, GCancellable*) {
    GdkPixbuf* icon = draw_icon(*static_cast<const embed::EmbeddedFile*>(data));
    if (icon) g_task_return_pointer(self, icon, g_object_unref);
    else g_task_return_pointer(self, nullptr, nullptr);
  });
  g_object_unref(task);
}

}  // namespace wirasta::platform::gtk
