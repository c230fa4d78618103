// The Win32 message loop on the main thread, with tasks posted from any thread.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "window/platform.hpp"
#include "window/win32/display.hpp"
#include "window/win32/win32_window.hpp"

namespace morvane {
namespace {

// Private message on the hidden task window that tells it to drain the task queue. Taking it from
// the WM_APP range keeps it clear of system messages.
constexpr UINT kRunTasks = WM_APP + 1;

class Win32EventLoop final : public EventLoop {
public:
    // DPI awareness and OLE are set up before any window is created on this thread, including the
    // probe below.
    Win32EventLoop() {
        becomeDpiAware();
        // Drag and drop and the web view need a single-threaded apartment on this thread.
        if (FAILED(OleInitialize(nullptr))) throw std::runtime_error("cannot initialise OLE on the main thread");
        // A message-only window (HWND_MESSAGE) receives the posted task and wake-up messages
        // without ever being shown.
        WNDCLASSEXW taskClass{};
        taskClass.cbSize = sizeof taskClass;
        taskClass.lpfnWndProc = &Win32EventLoop::taskProc;
        taskClass.hInstance = GetModuleHandleW(nullptr);
        taskClass.lpszClassName = L"MorvaneTasks";
        RegisterClassExW(&taskClass);
        taskWindow_ = CreateWindowExW(0, taskClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (!taskWindow_) throw std::runtime_error("cannot create the task window");
        // taskProc finds the loop through this user data. Until it is set, a kRunTasks message
        // falls through to DefWindowProcW.
        SetWindowLongPtrW(taskWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // A session without a desktop (no display) cannot hold a top-level window: find out now.
        HWND probe = CreateWindowExW(0, registerWindowClass(), L"", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        if (!probe) throw std::runtime_error("no desktop to open windows on");
        DestroyWindow(probe);
    }

    // Ready is reported before the first message. The loop then pumps until requestExit sets the
    // flag, or GetMessageW returns 0 (WM_QUIT) or -1 (error). After that it reports Exit and ends
    // the process with the stored code, so it never returns.
    [[noreturn]] void run(std::function<void(Event)> callback) override {
        callback_ = std::move(callback);
        callback_(Event::Ready);
        MSG message;
        while (!exitRequested_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
            // A message turned into a menu command by an accelerator is consumed and never
            // dispatched.
            if (preDispatch(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        callback_(Event::Exit);
        ExitProcess(static_cast<UINT>(exitCode_));
    }

    // The flag is only checked after GetMessageW returns, so the WM_NULL post is needed to wake a
    // loop blocked on an empty queue.
    void requestExit(int code) override {
        exitCode_ = code;
        if (callback_) callback_(Event::ExitRequested);
        exitRequested_ = true;
        PostMessageW(taskWindow_, WM_NULL, 0, 0);  // wakes GetMessageW
    }

    // One kRunTasks is posted per task, but one drain runs every task queued so far, so later
    // posts may find the queue empty and do nothing.
    void postToMain(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        PostMessageW(taskWindow_, kRunTasks, 0, 0);
    }

    Window& createWindow(const WindowSettings& settings, const RgbaImage& icon, WebViewSpec webview,
                         WindowEventHandler onEvent) override {
        auto window = std::make_unique<Win32Window>(settings, icon, std::move(onEvent));
        // A window reaches windows_ only after its web view is attached; if attaching throws, the
        // unique_ptr destroys it here.
        window->attachWebView(std::move(webview));  // on failure the window goes with the exception
        windows_.push_back(std::move(window));
        return *windows_.back();
    }

    // Windows whose hwnd_ was cleared at WM_NCDESTROY are freed here, not when destroyed. Each
    // Win32Window object lives until the next call.
    std::vector<Window*> windows() override {
        std::erase_if(windows_, [](const auto& window) { return window->destroyed(); });
        std::vector<Window*> list;
        for (auto& window : windows_) list.push_back(window.get());
        return list;
    }

private:
    // Keyboard shortcuts of a window's menus go before the message reaches the focused control.
    bool preDispatch(MSG& message) {
        // Only the accelerator table of the window that owns the message's target, itself or a
        // child, is tried.
        for (auto& window : windows_)
            if (!window->destroyed() && window->accelerators() &&
                (message.hwnd == window->handle() || IsChild(window->handle(), message.hwnd)) &&
                TranslateAcceleratorW(window->handle(), window->accelerators(), &message))
                return true;
        return false;
    }

    // The whole queue is swapped out under the lock and run unlocked. A task may therefore post
    // more tasks; those land in the fresh queue and run on their own kRunTasks message.
    void runTasks() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(tasks_);
        }
        for (auto& task : batch) task();
    }

    static LRESULT CALLBACK taskProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kRunTasks)
            if (auto* loop = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
                loop->runTasks();
                return 0;
            }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND taskWindow_ = nullptr;
    std::function<void(Event)> callback_;
    std::vector<std::unique_ptr<Win32Window>> windows_;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    int exitCode_ = 0;
    bool exitRequested_ = false;
};

}  // namespace

std::unique_ptr<EventLoop> createEventLoop() { return std::make_unique<Win32EventLoop>(); }

}  // namespace morvane
