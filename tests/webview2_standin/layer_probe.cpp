// A bare Win32 window holding the WebView2 layer, with echoing scheme handlers: checks the layer on
// its own under Wine with the stand-in loader, apart from the application around it.
#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "window/win32/webview2/webview2_host.hpp"

namespace {

// A private message that carries a heap-allocated task in its LPARAM to the window thread.
constexpr UINT kRunTask = WM_APP + 7;
// Global so that the window procedure and the capture-less hook lambdas can reach the host.
std::unique_ptr<morvane::webview2::WebView2Host> host;
HWND window = nullptr;

// Flushes all C streams before `ExitProcess`, so the message is written out. Exit code 101 tells a
// creation failure apart from a normal end (0).
[[noreturn]] void fail(const std::string& error) {
    std::fprintf(stderr, "Failed to setup app: %s\n", error.c_str());
    std::fflush(nullptr);
    ExitProcess(101);
}

// Echoes what the handler was given, so the record shows what the layer handed over.
morvane::SchemeResponse echo(const morvane::SchemeRequest& request) {
    // One line of method and URL, one "name=value" line per header in the order received, then the
    // raw body.
    std::string text = request.method + " " + request.url + "\n";
    for (const auto& [name, value] : request.headers) text += name + "=" + value + "\n";
    text += request.body;
    // Status 201, an empty reason and a mixed-case header are values the record can show passing
    // through the layer unchanged.
    return {201, "", {{"Access-Control-Allow-Origin", "http://app.localhost"}, {"X-Mixed-Case", "kept"}}, text};
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        // WM_SIZE can arrive while `CreateWindowExW` runs, before the host exists, which is why
        // `host` is checked.
        case WM_SIZE:
            if (host) {
                RECT client;
                GetClientRect(hwnd, &client);
                host->setBounds(client);
            }
            return 0;
        case kRunTask: {
            // Takes ownership of the function allocated by `postToMain`, so it is deleted once it
            // has run.
            std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(l));
            (*task)();
            return 0;
        }
        case WM_DESTROY:
            // The host is destroyed while the window still exists, before the loop is asked to
            // quit.
            host.reset();
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd, message, w, l);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The WebView2 layer runs on an apartment-threaded COM thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WNDCLASSW type{};
    type.lpfnWndProc = windowProc;
    type.hInstance = instance;
    type.lpszClassName = L"MorvaneLayerProbe";
    RegisterClassW(&type);
    window = CreateWindowExW(0, type.lpszClassName, L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                             CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);

    morvane::WebViewSpec spec;
    spec.label = "main";
    spec.startUrl = "app://localhost/";
    // The data folder is set only when the environment variable is present.
    if (const char* folder = std::getenv("PROBE_DATA_FOLDER")) spec.dataFolder = folder;
    spec.language = "de-DE";
    spec.engineArgs = "--probe-argument";
    // Three scripts, so the record can show whether they run in the order given.
    spec.initScripts = {"first();", "second();", "third();"};
    spec.schemes.emplace_back(
        "app", [](morvane::SchemeRequest request, morvane::Responder respond) { respond(echo(request)); });
    // Answers later from another thread, as a command handler may.
    spec.schemes.emplace_back("ipc", [](morvane::SchemeRequest request, morvane::Responder respond) {
        std::thread([request = std::move(request), respond = std::move(respond)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            respond(echo(request));
        }).detach();
    });
    // Never calls its responder, so requests on this scheme stay unanswered.
    spec.schemes.emplace_back("never", [](morvane::SchemeRequest, morvane::Responder) {});

    morvane::webview2::WebViewHooks hooks;
    hooks.onCreationFailed = fail;
    // The task is moved to the heap and its pointer sent in LPARAM; `windowProc` runs it and frees
    // it.
    hooks.postToMain = [](std::function<void()> task) {
        PostMessageW(window, kRunTask, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
    };
    // The message text is pasted into the script as it is, so it must already be a script
    // expression.
    hooks.onMessage = [](const std::string& message, const std::string& source) {
        host->evaluateScript("answer(" + message + ", '" + source + "')");
    };
    hooks.onNavigationStarting = [](const std::string& url) { host->evaluateScript("starting('" + url + "')"); };
    hooks.onPageLoaded = [](const std::string& url) { host->evaluateScript("loaded('" + url + "')"); };
    // An exception from the constructor ends the process through the same path as
    // `onCreationFailed`.
    try {
        host = std::make_unique<morvane::webview2::WebView2Host>(window, spec, hooks);
    } catch (const std::exception& error) {
        fail(error.what());
    }

    MSG message;
    // Runs until WM_QUIT (0) or an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fflush(nullptr);
    ExitProcess(0);
}
