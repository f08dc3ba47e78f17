/*
 * Deleters that let unique_ptr own a GObject reference, dropped with g_object_unref, or a
 * GLib-allocated block, released with g_free.
 */
#pragma once
// Owning pointers for GLib/GObject values.
#include <glib-object.h>

#include <memory>

namespace wirasta::platform::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

}  // namespace wirasta::platform::gtk
