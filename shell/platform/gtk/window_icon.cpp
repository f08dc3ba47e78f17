#include "platform/gtk/window_icon.h"

#include "platform/gtk/gobject_ptr.h"

namespace wirasta::platform::gtk {

void set_window_icon(GtkWindow* window, const embed::FileTable& files) {
  const embed::EmbeddedFile* mark = files.find("favicon.svg");
  if (!mark) return;
  auto svg = embed::decompress(*mark);
  if (!svg) return;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("svg", nullptr));
  if (!loader) return;
  gdk_pixbuf_loader_set_size(loader.get(), 32, 32);
  const bool ok = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(svg->data()), svg->size(),
                                          nullptr);
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !ok) return;
  if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get())) gtk_window_set_icon(window, icon);
}

}  // namespace wirasta::platform::gtk
