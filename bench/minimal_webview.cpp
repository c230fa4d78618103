// The smallest WebKitGTK program that shows the same documents: one window, one web view, the app
// scheme answered straight from the embedded table. The start-up benchmark compares against it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "content/asset_table.hpp"

namespace {

// Answers every app-scheme request from the embedded table. The path "" or "/" becomes
// /index.html, and a path the table lacks is answered with /index.html.
void serve(WebKitURISchemeRequest* request, gpointer) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (path.empty() || path == "/") path = "/index.html";
    auto body = morvane::embeddedAssets().get(path);
    if (!body) body = morvane::embeddedAssets().get("/index.html");
    // The MIME type follows the requested path's extension, with text/html for anything not
    // listed.
    const std::string type = path.ends_with(".css")     ? "text/css"
                             : path.ends_with(".js")    ? "text/javascript"
                             : path.ends_with(".png")   ? "image/png"
                             : path.ends_with(".woff2") ? "font/woff2"
                             : path.ends_with(".txt")   ? "text/plain"
                                                        : "text/html";
    // The body moves to the heap and the GBytes owns it through the free function. The stream can
    // then read it after serve returns, and it is deleted when the last reference drops.
    auto* owned = new std::string(std::move(*body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(g_bytes_get_size(bytes)), type.c_str());
    g_object_unref(stream);
    // The memory stream holds its own reference to the bytes, so releasing ours here does not free
    // the body early.
    g_bytes_unref(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_new();
    // The scheme is registered on this context only, the one the web view below is created with.
    webkit_web_context_register_uri_scheme(context, "app", serve, nullptr, nullptr);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The default size sets the size the window returns to if it is later unmaximised.
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    gtk_window_maximize(GTK_WINDOW(window));
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                         if (event == WEBKIT_LOAD_FINISHED) {
                             // The line on standard error marks the moment the first document has
                             // finished loading.
                             std::fprintf(stderr, "page loaded\n");
                             std::fflush(stderr);
                         }
                     }),
                     nullptr);
    gtk_widget_show_all(window);
    // The path "/" is served as /index.html by serve.
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/");
    gtk_main();
}
