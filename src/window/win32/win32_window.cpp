/*
 * Creates and drives one top-level Win32 window behind the platform Window interface, with a web
 * view filling its client area. The constructor builds the window hidden, sized from logical
 * pixels at the system scale, then swaps in windowProc. windowProc finds the object through
 * GWLP_USERDATA and routes messages to handle. attachWebView must follow: it creates the web view,
 * turns on reporting_ and only then shows the window, and events raised before that are swallowed
 * by emit. WM_NCDESTROY clears hwnd_, which destroyed() reads and which lets the event loop
 * release the object.
 */
#include "window/win32/win32_window.hpp"

#include <ole2.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "window/win32/display.hpp"
#include "window/win32/drop_target.hpp"
#include "window/win32/webview_host.hpp"
#include "window/win32/wide_text.hpp"

namespace morvane {
namespace {

// A colour icon from straight RGBA pixels (32-bit BGRA bitmap with alpha, empty mask).
HICON makeIcon(const RgbaImage& image) {
    // A zero-sized image yields no icon, and the constructor then sets none.
    if (image.width == 0 || image.height == 0) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = static_cast<LONG>(image.width);
    // A negative height makes the first row in memory the top row, matching the image's row order.
    header.bV5Height = -static_cast<LONG>(image.height);  // top-down rows
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // With these masks, each pixel's bytes sit in memory as blue, green, red, alpha.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    auto* out = static_cast<std::uint8_t*>(bits);
    // Red and blue are swapped per pixel. For example, RGBA bytes (10, 20, 30, 255) are stored as
    // (30, 20, 10, 255).
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        out[i] = image.pixels[i + 2];
        out[i + 1] = image.pixels[i + 1];
        out[i + 2] = image.pixels[i];
        out[i + 3] = image.pixels[i + 3];
    }
    HBITMAP mask = CreateBitmap(static_cast<int>(image.width), static_cast<int>(image.height), 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies both bitmaps into the icon, so they are deleted right after.
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

DWORD styleFor(const WindowSettings& settings) {
    // Without decorations, WS_POPUP drops the caption while the frame and caption-button styles
    // stay, subject to the settings below.
    DWORD style = settings.decorations ? WS_OVERLAPPEDWINDOW
                                       : (WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (!settings.resizable) style &= ~static_cast<DWORD>(WS_THICKFRAME);
    // A window that cannot be resized also loses its maximise box. For example, resizable false
    // with maximizable true keeps neither the thick frame nor the box.
    if (!settings.maximizable || !settings.resizable) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    if (!settings.minimizable) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    // WS_CLIPCHILDREN keeps the parent's painting out of child windows such as the web view's.
    return style | WS_CLIPCHILDREN;
}

}  // namespace

const wchar_t* registerWindowClass() {
    // A function-local static registers the class once. If registration throws, the static stays
    // uninitialised and the next call tries again.
    static const wchar_t* name = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        // Messages sent during CreateWindowExW, before the constructor swaps in windowProc, get
        // plain default handling.
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its object
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"MorvaneWindow";
        if (!RegisterClassExW(&windowClass)) throw std::runtime_error("cannot register the window class");
        return windowClass.lpszClassName;
    }();
    return name;
}

Win32Window::Win32Window(const WindowSettings& settings, const RgbaImage& icon, WindowEventHandler onEvent)
    : label_(settings.label),
      closable_(settings.closable),
      maximizeAtStart_(settings.maximized),
      visibleAtStart_(settings.visible),
      onEvent_(std::move(onEvent)) {
    DWORD style = styleFor(settings);
    // The settings give the client area in logical pixels.
    double scale = systemScaleFactor();
    // Example: 800×600 logical at scale 1.5 gives a 1200×900 client area, which AdjustWindowRectEx
    // grows to the outer frame size for this style.
    RECT frame{0, 0, static_cast<LONG>(std::lround(settings.width * scale)),
               static_cast<LONG>(std::lround(settings.height * scale))};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    // A given position is scaled the same way, so x = 100 at 1.5 becomes 150. A missing one lets
    // the system choose.
    int x = settings.x ? static_cast<int>(std::lround(*settings.x * scale)) : CW_USEDEFAULT;
    int y = settings.y ? static_cast<int>(std::lround(*settings.y * scale)) : CW_USEDEFAULT;
    hwnd_ =
        CreateWindowExW(0, registerWindowClass(), widen(settings.title).c_str(), style, x, y, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throw std::runtime_error("cannot create the window (error " + std::to_string(GetLastError()) + ")");
    // User data is set before the procedure is swapped, so windowProc finds the object from its
    // first call.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Window::windowProc));
    if ((icon_ = makeIcon(icon))) {
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    }
    // A window that cannot be closed has Close greyed in its system menu. isClosable reports the
    // stored flag rather than reading the menu.
    if (!closable_) EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // Drop events go through emit, so any that arrive before the web view attaches are not
    // reported.
    if (settings.dragDropEnabled) acceptFileDrops(hwnd_, [this](const WindowEvent& event) { emit(event); });
}

// Reporting is switched off first, so messages sent while tearing down never reach the handler.
// The web view goes before the window, so its subclass is removed while the parent still exists.
Win32Window::~Win32Window() {
    reporting_ = false;
    webview_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
    if (icon_) DestroyIcon(icon_);
}

void Win32Window::attachWebView(WebViewSpec spec) {
    webview_ = createWebView(hwnd_, std::move(spec), [this](const WindowEvent& event) { emit(event); });
    reporting_ = true;
    // The window is shown only after reporting_ is on, so the Resized, Moved and Focused events of
    // the first show reach the handler.
    if (visibleAtStart_) ShowWindow(hwnd_, maximizeAtStart_ ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

// While not reporting, every event counts as accepted; a WM_CLOSE then destroys the window.
bool Win32Window::emit(const WindowEvent& event) { return !reporting_ || onEvent_(*this, event); }

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handle(message, wParam, lParam);
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The handler's return value decides: false keeps the window open.
            if (emit(WindowEvent::Kind::CloseRequested)) DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY: RevokeDragDrop(hwnd_); break;
        case WM_NCDESTROY: {
            // Default processing runs first. hwnd_ is then cleared, so destroyed() is already true
            // when the handler sees Destroyed.
            LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
            hwnd_ = nullptr;  // windows() no longer lists this one
            emit(WindowEvent::Kind::Destroyed);
            return result;
        }
        case WM_SIZE: {
            WindowEvent event(WindowEvent::Kind::Resized);
            // The new client size in physical pixels, from the low and high words of lParam.
            event.size = {LOWORD(lParam), HIWORD(lParam)};
            emit(event);
            break;
        }
        case WM_MOVE: {
            WindowEvent event(WindowEvent::Kind::Moved);
            event.position = outerPosition();
            emit(event);
            break;
        }
        case WM_ACTIVATE:
            emit(LOWORD(wParam) == WA_INACTIVE ? WindowEvent::Kind::Blurred : WindowEvent::Kind::Focused);
            break;
        case WM_DPICHANGED: {
            // lParam points to the rectangle suggested for the new DPI. It is applied before the
            // event, so sizes read in the handler are current. The scale is the new DPI over 96,
            // so 144 gives 1.5.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            WindowEvent event(WindowEvent::Kind::ScaleChanged);
            event.scaleFactor = HIWORD(wParam) / 96.0;
            emit(event);
            return 0;
        }
        case WM_SETTINGCHANGE:
            // Only the ImmersiveColorSet change, when lParam names it, raises ThemeChanged; other
            // setting changes pass through.
            if (lParam && std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) == L"ImmersiveColorSet") {
                WindowEvent event(WindowEvent::Kind::ThemeChanged);
                event.theme = theme();
                emit(event);
            }
            break;
        default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

std::string Win32Window::title() const {
    // The buffer holds the length plus a terminator and is then trimmed to the count copied. For a
    // title "Hi", the buffer is 3 long and is resized to 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

PhysicalPosition Win32Window::innerPosition() const {
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    return {origin.x, origin.y};
}

PhysicalPosition Win32Window::outerPosition() const {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    return {rect.left, rect.top};
}

PhysicalSize Win32Window::innerSize() const {
    RECT rect{};
    GetClientRect(hwnd_, &rect);
    return {static_cast<std::uint32_t>(rect.right - rect.left), static_cast<std::uint32_t>(rect.bottom - rect.top)};
}

PhysicalSize Win32Window::outerSize() const {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    return {static_cast<std::uint32_t>(rect.right - rect.left), static_cast<std::uint32_t>(rect.bottom - rect.top)};
}

double Win32Window::scaleFactor() const { return windowScaleFactor(hwnd_); }

Theme Win32Window::theme() const { return systemTheme(); }

void Win32Window::toggleMaximize() { ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE); }

std::vector<MonitorInfo> Win32Window::availableMonitors() const { return allMonitors(); }

std::optional<MonitorInfo> Win32Window::currentMonitor() const {
    return monitorInfo(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
}

std::optional<MonitorInfo> Win32Window::primaryMonitor() const {
    // The primary monitor holds the screen origin, so the point (0, 0) picks it.
    return monitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::optional<MonitorInfo> Win32Window::monitorFromPoint(double x, double y) const {
    // Coordinates are truncated toward zero. A point off every monitor gives nullopt.
    HMONITOR monitor = MonitorFromPoint(POINT{static_cast<LONG>(x), static_cast<LONG>(y)}, MONITOR_DEFAULTTONULL);
    if (!monitor) return std::nullopt;
    return monitorInfo(monitor);
}

PhysicalPosition Win32Window::cursorPosition() const {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

void Win32Window::destroy() {
    // After WM_NCDESTROY, hwnd_ is null, so a second call does nothing.
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace morvane
