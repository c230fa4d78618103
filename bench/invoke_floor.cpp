// The engine's fastest page-to-host channel, measured with the least code around it: one web view
// with the application's web-process extension, whose messages this host answers at once with a
// fixed JSON value (no parsing, no grants, no dispatch). The page calls the extension's link with a
// request shaped like an invocation (its URL, four headers, a 100-byte JSON body).
// Reads commands on standard input, one per line, and prints one JSON line per command:
//   seq ROUNDS     per-call times in ms, one per block of ten sequential calls
//   burst COUNT    ms until COUNT concurrent calls have all been answered
// usage: invoke-floor EXTENSION_FOLDER
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "window/invoke_link.hpp"

namespace {

WebKitWebView* view = nullptr;

constexpr const char* kPage = R"(<!doctype html><title>floor</title><script>
const url = 'ipc://localhost/plugin%3Aapp%7Cname';
const headers = [['content-type', 'application/json'], ['morvane-callback', '3141592653'],
                 ['morvane-error', '2718281828'], ['morvane-invoke-key', 'abcdefghijklmnopqrst']];
const body = JSON.stringify({ padding: 'x'.repeat(84) });
const call = () => new Promise((resolve) => window.__MORVANE_LINK__(url, headers, body, (status, type, buffer) => resolve(buffer)));
window.seq = async (rounds) => {
  for (let i = 0; i < 50; i++) await call();
  const samples = [];
  for (let block = 0; block < rounds / 10; block++) {
    const t = performance.now();
    for (let i = 0; i < 10; i++) await call();
    samples.push((performance.now() - t) / 10);
  }
  return JSON.stringify(samples);
};
window.burst = async (count) => {
  const t = performance.now();
  const all = [];
  for (let i = 0; i < count; i++) all.push(call());
  await Promise.all(all);
  return JSON.stringify(performance.now() - t);
};
</script>)";

gboolean answer(WebKitWebView*, WebKitUserMessage* message, gpointer) {
    static const char kValue[] = "\"Morvane Studios Cloud\"";
    GVariant* body = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, kValue, sizeof kValue - 1, 1);
    webkit_user_message_send_reply(
        message,
        webkit_user_message_new(morvane::kInvokeMessageName, g_variant_new("(is@ay)", 200, "application/json", body)));
    return true;
}

void printResult(GObject* source, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!value) {
        std::printf("{\"error\":\"%s\"}\n", error->message);
        g_error_free(error);
    } else {
        gchar* text = jsc_value_to_string(value);
        std::printf("%s\n", text);
        g_free(text);
        g_object_unref(value);
    }
    std::fflush(stdout);
}

void runCommand(const char* line) {
    char kind[16] = {};
    unsigned count = 0;
    if (std::sscanf(line, "%15s %u", kind, &count) == 2 && (!std::strcmp(kind, "seq") || !std::strcmp(kind, "burst"))) {
        const std::string script = std::string("return await window.") + kind + "(" + std::to_string(count) + ");";
        webkit_web_view_call_async_javascript_function(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                       printResult, nullptr);
    } else {
        std::printf("{\"error\":\"unknown command\"}\n");
        std::fflush(stdout);
    }
}

gboolean onInput(GIOChannel* channel, GIOCondition, gpointer) {
    // The channel reads ahead: handle every whole line it already holds.
    do {
        gchar* line = nullptr;
        if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }
        runCommand(line);
        g_free(line);
    } while (g_io_channel_get_buffer_condition(channel) & G_IO_IN);
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: invoke-floor EXTENSION_FOLDER\n");
        return 2;
    }
    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_set_web_extensions_directory(context, argv[1]);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(view, "user-message-received", G_CALLBACK(answer), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                         if (event != WEBKIT_LOAD_FINISHED) return;
                         std::printf("{\"ready\":true}\n");
                         std::fflush(stdout);
                         GIOChannel* input = g_io_channel_unix_new(0);
                         g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), onInput, nullptr);
                     }),
                     nullptr);
    gtk_widget_show_all(window);
    webkit_web_view_load_html(view, kPage, "http://localhost/");
    gtk_main();
}
