// The Win32 window's web view: WebView2 through WebView2Host, following the parent window's size,
// visibility, moves and focus by subclassing it.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "window/win32/webview2/webview2_host.hpp"
#include "window/win32/webview_host.hpp"

namespace morvane {

namespace {

// WebView2WebView ties one WebView2Host to its parent window and forwards the parent's size,
// visibility, moves and focus to it through a window subclass.
class WebView2WebView final : public WebView {
public:
    WebView2WebView(HWND parent, WebViewSpec spec, std::function<void(const WindowEvent&)> emit)
        : parent_(parent), label_(spec.label) {
        // The subclass is installed before the host exists; until host_ is set, parentProc passes
        // every message straight to DefSubclassProc.
        SetWindowSubclass(parent_, &WebView2WebView::parentProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        webview2::WebViewHooks hooks;
        // Each hook wraps a host callback into a WindowEvent for emit. A navigation start is
        // reported as PageCommitted, carrying the URL of the document about to show.
        hooks.onCreationFailed = [emit](const std::string& error) {
            WindowEvent event{WindowEvent::Kind::CreationFailed};
            event.error = error;
            emit(event);
        };
        hooks.onNavigationStarting = [emit](const std::string& url) {
            WindowEvent event{WindowEvent::Kind::PageCommitted};
            event.url = url;
            emit(event);
        };
        hooks.onPageLoaded = [emit](const std::string& url) {
            WindowEvent event{WindowEvent::Kind::PageLoaded};
            event.url = url;
            emit(event);
        };
        // Messages skip emit and go to the spec's own handler, captured by value. With no handler
        // set they are dropped.
        hooks.onMessage = [onMessage = spec.onMessage](const std::string& message, const std::string& source) {
            if (onMessage) onMessage(message, source);
        };
        // A task crosses threads as a heap-allocated std::function whose pointer rides in the
        // LPARAM of the registered task message, and parentProc takes ownership. If posting fails
        // nothing will ever receive it, so it is freed here.
        hooks.postToMain = [parent](std::function<void()> task) {
            auto* job = new std::function<void()>(std::move(task));
            if (!PostMessageW(parent, taskMessage(), 0, reinterpret_cast<LPARAM>(job)))
                delete job;  // the window is gone
        };
        // If the host cannot start, the subclass is removed before rethrowing, so the parent stops
        // calling into this object that is never finished.
        try {
            host_ = std::make_unique<webview2::WebView2Host>(parent_, spec, std::move(hooks));
        } catch (...) {
            RemoveWindowSubclass(parent_, &WebView2WebView::parentProc, kSubclassId);
            throw;
        }
    }

    ~WebView2WebView() override { RemoveWindowSubclass(parent_, &WebView2WebView::parentProc, kSubclassId); }

    const std::string& label() const override { return label_; }
    void evaluateScript(const std::string& script) override { host_->evaluateScript(script); }
    PhysicalPosition position() const override { return {0, 0}; }  // it fills the client area
    // The web view covers the whole client area from its origin, so its size is the parent's
    // client rectangle.
    PhysicalSize size() const override {
        RECT client{};
        GetClientRect(parent_, &client);
        return {static_cast<std::uint32_t>(client.right - client.left),
                static_cast<std::uint32_t>(client.bottom - client.top)};
    }
    void toggleDevtools() override {}  // developer tools are off

private:
    static constexpr UINT_PTR kSubclassId = 0x57563256;  // "WV2V"

    // Registered once on first use and reused. The same name always yields the same message
    // number, so poster and receiver agree.
    static UINT taskMessage() {
        static const UINT message = RegisterWindowMessageW(L"MorvaneWebView2Task");
        return message;
    }

    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
        auto* view = reinterpret_cast<WebView2WebView*>(self);
        if (!view->host_) return DefSubclassProc(window, message, w, l);  // still being made
        if (message == taskMessage()) {
            // The unique_ptr takes ownership, so the task is deleted after it runs, even if it
            // throws.
            std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(l));
            (*task)();
            return 0;
        }
        switch (message) {
            // The web view takes the whole new client area. It is hidden while the parent is
            // minimised (wParam SIZE_MINIMIZED) and shown for any other size change.
            case WM_SIZE: {
                RECT client{};
                GetClientRect(window, &client);
                view->host_->setBounds(client);
                view->host_->setVisible(w != SIZE_MINIMIZED);
                break;
            }
            case WM_MOVE: view->host_->parentMoved(); break;
            case WM_SETFOCUS: view->host_->focus(); break;
            default: break;
        }
        // Handled messages still fall through, so the window's own procedure sees them as well.
        return DefSubclassProc(window, message, w, l);
    }

    HWND parent_;
    std::string label_;
    std::unique_ptr<webview2::WebView2Host> host_;
};

}  // namespace

std::unique_ptr<WebView> createWebView(HWND parent, WebViewSpec spec, std::function<void(const WindowEvent&)> emit) {
    return std::make_unique<WebView2WebView>(parent, std::move(spec), std::move(emit));
}

}  // namespace morvane
