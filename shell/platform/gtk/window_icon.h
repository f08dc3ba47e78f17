#pragma once
#include <gtk/gtk.h>

#include "embed/file_table.h"

namespace wirasta::platform::gtk {

// Sets the 32 x 32 window icon drawn from the interface's own mark, once a
// worker thread has drawn it; a build without it keeps the default icon.
void set_window_icon(GtkWindow* window, const embed::FileTable& files);

}  // namespace wirasta::platform::gtk
