// Drives the Win32 window backend under Wine: maximized at start, an 800x600 client area once
// restored, the small icon set, a vetoed close request, then a close that ends the loop with 0.
// A stand-in web view replaces the engine. Prints one line per check; exits 1 on the first failure.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "window/platform.hpp"
#include "window/win32/webview_host.hpp"

namespace morvane {

// Every method is a no-op or returns an empty value, so the checks below exercise only the window
// backend.
class StandInWebView final : public WebView {
public:
    const std::string& label() const override { return label_; }
    void evaluateScript(const std::string&) override {}
    PhysicalPosition position() const override { return {}; }
    PhysicalSize size() const override { return {}; }
    void toggleDevtools() override {}

private:
    std::string label_ = "main";
};

std::unique_ptr<WebView> createWebView(HWND, WebViewSpec, std::function<void(const WindowEvent&)>) {
    return std::make_unique<StandInWebView>();
}

}  // namespace morvane

using namespace morvane;

namespace {

// Flushes first, so the FAIL line is written before _Exit ends the process without running
// destructors.
void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    std::fflush(stdout);
    if (!ok) std::_Exit(1);
}

}  // namespace

int main() {
    auto loop = createEventLoop();
    // 16×16×4 = 1024 bytes of 0xFF, a fully opaque white 16×16 RGBA icon.
    static std::vector<std::uint8_t> pixels(16 * 16 * 4, 0xFF);
    static RgbaImage icon{16, 16, pixels};
    static int closeRequests = 0;
    static bool destroyed = false;
    EventLoop& events = *loop;
    events.run([&](EventLoop::Event event) {
        if (event == EventLoop::Event::Exit) {
            // Reaching Exit means both close requests were seen and Destroyed set the flag.
            check(destroyed && closeRequests == 2, "the loop ends after the window is destroyed");
            return;
        }
        if (event != EventLoop::Event::Ready) return;
        WindowSettings settings;
        settings.title = "Backend check";
        settings.maximized = true;
        Window& window = events.createWindow(settings, icon, WebViewSpec{}, [&](Window&, const WindowEvent& e) {
            // Returning false vetoes the close. The first request makes closeRequests 1, which is
            // not above 1, so it is refused. The second makes it 2 and is accepted.
            if (e.kind == WindowEvent::Kind::CloseRequested) return ++closeRequests > 1;  // veto the first
            if (e.kind == WindowEvent::Kind::Destroyed) {
                destroyed = true;
                events.requestExit(0);
            }
            return true;
        });
        // The class name must match the one the backend registers, or this check fails.
        HWND hwnd = FindWindowW(L"MorvaneWindow", L"Backend check");
        check(hwnd != nullptr && window.title() == "Backend check", "the window carries the settings' title");
        check(window.isMaximized(), "maximized at start");
        check(window.isResizable() && window.isDecorated(), "resizable and decorated");
        check(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0) != 0, "the small icon is set");
        ShowWindow(hwnd, SW_RESTORE);
        PhysicalSize client = window.innerSize();
        std::printf("     restored client area %ux%u\n", client.width, client.height);
        check(!window.isMaximized() && client.width == 800 && client.height == 600,
              "restored to an 800x600 client area");
        // SendMessageW handles the close synchronously, so closeRequests is already updated when
        // it returns.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        check(closeRequests == 1 && IsWindow(hwnd) && events.windows().size() == 1, "a vetoed close keeps the window");
        // The second close is posted through the main queue, so it is handled after this Ready
        // callback has returned.
        events.postToMain([hwnd] { PostMessageW(hwnd, WM_CLOSE, 0, 0); });
    });
}
