/*
 * Turns GTK drag-and-drop on the web view into window events, and acts only on drags that offer a
 * text/uri-list. One DropState per view lives in the view's object data under kStateKey and is
 * reset between drags. For a new drag, the first motion asks for the data, the data handler emits
 * DragEntered, and later motions emit DragOver. A drop asks for the data again with dropping set,
 * so the data handler emits Dropped and finishes the drag. A leave is deferred to an idle
 * callback, which emits DragCancelled only when no drop has started.
 */
#include "window/gtk/drop_target.hpp"

#include "window/gtk/gtk_window.hpp"
#include "window/gtk/guarded.hpp"

namespace morvane::gtk {

namespace {

// removeDropTarget and the deferred leave callback find the state through this key instead of
// keeping a pointer to it.
constexpr const char* kStateKey = "morvane-drop-state";

struct DropState {
    // The state goes back to holding only this window between drags.
    GtkAppWindow* window;
    GdkDragContext* drag = nullptr;  // the drag under way, not owned
    // Set once the enter data has arrived, so DragOver is never emitted before DragEntered.
    bool entered = false;
    // Tells the data handler that the arriving data belongs to a drop, not to an enter.
    bool dropping = false;
};

GdkAtom uriListAtom() { return gdk_atom_intern_static_string("text/uri-list"); }

bool offersFiles(GdkDragContext* context) {
    for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next)
        if (GDK_POINTER_TO_ATOM(t->data) == uriListAtom()) return true;
    return false;
}

// GTK gives logical coordinates; they are scaled and truncated, for example 101 at scale 1.5 gives
// 151.5, which becomes 151.
PhysicalPosition physical(GtkAppWindow& window, int x, int y) {
    const double scale = window.scaleFactor();
    return {static_cast<std::int64_t>(x * scale), static_cast<std::int64_t>(y * scale)};
}

// URIs that g_filename_from_uri cannot turn into local paths are skipped, so the result may be
// empty even when the list is not.
std::vector<std::string> pathsOf(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
            paths.emplace_back(path);
            g_free(path);
        }
    }
    g_strfreev(uris);
    return paths;
}

// Motions that arrive between the data request and its answer emit nothing. Returning true with a
// copy status marks the view as a drop site for this drag.
gboolean onMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    return guarded("drag motion", [&] {
        auto* state = static_cast<DropState*>(data);
        if (!offersFiles(context)) return false;  // text and links dragged within the page stay the engine's
        // A context not seen before starts a new drag with a fresh state, which also clears
        // entered and dropping left over from an earlier drag.
        if (state->drag != context) {
            *state = DropState{state->window, context};
            gtk_drag_get_data(widget, context, uriListAtom(), time);  // the paths come with the enter event
        } else if (state->entered) {
            WindowEvent event{WindowEvent::Kind::DragOver};
            event.position = physical(*state->window, x, y);
            state->window->emit(event);
        }
        gdk_drag_status(context, GDK_ACTION_COPY, time);
        return true;
    });
}

// Nothing is emitted here: the Dropped event comes from onReceived once the requested data
// arrives.
gboolean onDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data) {
    auto* state = static_cast<DropState*>(data);
    if (!offersFiles(context)) return false;
    state->drag = context;
    state->dropping = true;
    gtk_drag_get_data(widget, context, uriListAtom(), time);
    return true;
}

// Data whose drag is no longer current, for example after a reset, is dropped without an event.
void onReceived(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* selection, guint, guint time,
                gpointer data) {
    guarded("drag data", [&] {
        auto* state = static_cast<DropState*>(data);
        if (state->drag != context) return;
        WindowEvent event{state->dropping ? WindowEvent::Kind::Dropped : WindowEvent::Kind::DragEntered};
        event.paths = pathsOf(selection);
        event.position = physical(*state->window, x, y);
        state->window->emit(event);
        // The drop is finished as a success without deleting the source, and the state is reset so
        // the next drag starts afresh.
        if (state->dropping) {
            gtk_drag_finish(context, true, false, time);
            *state = DropState{state->window};
        } else {
            state->entered = true;
        }
    });
}

// A leave for any drag other than the current one is ignored.
void onLeave(GtkWidget* widget, GdkDragContext* context, guint, gpointer data) {
    auto* state = static_cast<DropState*>(data);
    if (state->drag != context) return;
    // GTK sends a leave right before a drop: decide once the drop had its chance.
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer view) -> gboolean {
            // The state is looked up again because removeDropTarget may have freed it before the
            // idle callback runs; the widget reference taken below keeps the view object alive
            // until then.
            auto* current = static_cast<DropState*>(g_object_get_data(G_OBJECT(view), kStateKey));
            // A drop in between has set dropping, and a completed drop has reset drag to null, so
            // in both cases no cancel is emitted.
            if (current && current->drag && !current->dropping) {
                guarded("drag leave", [&] { current->window->emit({WindowEvent::Kind::DragCancelled}); });
                *current = DropState{current->window};
            }
            return G_SOURCE_REMOVE;
        },
        g_object_ref(widget), g_object_unref);
}

}  // namespace

// The view's object data owns the state and deletes it through its destroy notify. Every handler
// gets the state as its data, which lets removeDropTarget disconnect them all at once.
void installDropTarget(GtkAppWindow& window) {
    GtkWidget* view = GTK_WIDGET(window.viewWidget());
    auto* state = new DropState{&window};
    g_object_set_data_full(G_OBJECT(view), kStateKey, state, [](gpointer p) { delete static_cast<DropState*>(p); });
    g_signal_connect(view, "drag-motion", G_CALLBACK(onMotion), state);
    g_signal_connect(view, "drag-drop", G_CALLBACK(onDrop), state);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(onReceived), state);
    g_signal_connect(view, "drag-leave", G_CALLBACK(onLeave), state);
}

void removeDropTarget(WebKitWebView* view) {
    auto* state = g_object_get_data(G_OBJECT(view), kStateKey);
    if (!state) return;
    g_signal_handlers_disconnect_by_data(view, state);
    // Setting null runs the destroy notify registered by installDropTarget.
    g_object_set_data(G_OBJECT(view), kStateKey, nullptr);  // frees the state; a pending idle finds none
}

}  // namespace morvane::gtk
