/*
 * Gives the host its own declarations of the WebView2 COM interfaces, built only on the Windows
 * headers. Every interface derives from IUnknown, whose three methods fill slots 0 to 2, so the
 * first method declared in each struct takes slot 3 and every later method, placeholder or real,
 * takes the next one. Each placeholder is named after the slot it fills, so a real method's
 * position can be checked by counting: in ICoreWebView2Controller, placeholders 7 to 11 put
 * MoveFocus in slot 12. Versioned interfaces derive from their base and carry the numbering on
 * from where the base ends. The handler and options interfaces are the ones the host implements;
 * the others are called on objects the runtime hands over.
 */
#pragma once
// The WebView2 interfaces this host calls or implements, declared from Microsoft's documented ABI:
// COM interfaces (IUnknown first), methods in vtable order. Only what the host uses is spelled out;
// methods it never calls are declared as placeholders to keep later slots where the runtime has them.
#include <windows.h>
#include <objidl.h>
#include <unknwn.h>
#include <eventtoken.h>

#include <cstdint>

namespace morvane::webview2 {

// Each enum names only the one value the host passes, and its fixed underlying type pins the
// argument's size in the method signatures below.
enum WebResourceContext : std::int32_t { kResourceContextAll = 0 };
// All bits set; webview2_host.cpp passes it with the newer request filter.
enum WebResourceRequestSourceKinds : std::uint32_t { kRequestSourceAll = 0xFFFFFFFFu };
// Passed by WebView2Host::focus to ICoreWebView2Controller::MoveFocus.
enum MoveFocusReason : std::int32_t { kMoveFocusProgrammatic = 0 };

// The declarations are laid out slot by slot, which the formatter would reflow.
// clang-format off
#define MORVANE_WV2_METHOD virtual HRESULT STDMETHODCALLTYPE
// A slot of the runtime's vtable that this host never calls.
#define MORVANE_WV2_UNUSED(n) MORVANE_WV2_METHOD unusedSlot##n() = 0;
// Each argument is pasted into a method name, so no two placeholders in one struct may share a
// slot number, or the two declarations would clash.
#define MORVANE_WV2_UNUSED2(a, b) MORVANE_WV2_UNUSED(a) MORVANE_WV2_UNUSED(b)
// Ten placeholders from a tens prefix: MORVANE_WV2_UNUSED10(4) pastes 4 before each digit 0 to 9
// and yields unusedSlot40 through unusedSlot49, while MORVANE_WV2_UNUSED10(11) yields slots 110 to
// 119.
#define MORVANE_WV2_UNUSED10(t)                                                                                       \
    MORVANE_WV2_UNUSED2(t##0, t##1) MORVANE_WV2_UNUSED2(t##2, t##3) MORVANE_WV2_UNUSED2(t##4, t##5)                \
        MORVANE_WV2_UNUSED2(t##6, t##7) MORVANE_WV2_UNUSED2(t##8, t##9)

// Forward declarations let signatures name interfaces defined further down; the environment
// handler's Invoke, for example, takes an ICoreWebView2Environment pointer before that struct
// exists.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebResourceResponse;
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2HttpRequestHeaders;
struct ICoreWebView2HttpHeadersCollectionIterator;
struct ICoreWebView2Deferral;

// Handlers the host implements: one Invoke after IUnknown.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // Invoke in slot 3 carries the outcome of environment creation; the host's callback treats a
    // failing error and a null environment alike as failure.
    static constexpr GUID kIid{0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
    MORVANE_WV2_METHOD Invoke(HRESULT error, ICoreWebView2Environment* result) = 0;
};
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    // The controller counterpart: the host's callback again treats a failing code or a null
    // controller as failure.
    static constexpr GUID kIid{0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
    MORVANE_WV2_METHOD Invoke(HRESULT error, ICoreWebView2Controller* result) = 0;
};
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    // The host ignores the returned id; only the error decides whether the pending-script count
    // may drop toward the first navigation.
    static constexpr GUID kIid{0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
    MORVANE_WV2_METHOD Invoke(HRESULT error, LPCWSTR id) = 0;
};
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
    // webview2_host.cpp passes a null handler to ExecuteScript, so the result JSON is never read
    // there.
    static constexpr GUID kIid{0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
    MORVANE_WV2_METHOD Invoke(HRESULT error, LPCWSTR resultAsJson) = 0;
};
struct ICoreWebView2WebResourceRequestedEventArgs;
struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    // Event handlers take the sending web view and that event's args; the host's handlers always
    // return S_OK, whatever they find.
    static constexpr GUID kIid{0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};
    MORVANE_WV2_METHOD Invoke(ICoreWebView2* sender, ICoreWebView2WebResourceRequestedEventArgs* args) = 0;
};
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    // Raised for messages from the page; the host reads the string and its source.
    static constexpr GUID kIid{0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
    MORVANE_WV2_METHOD Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    // Raised as a navigation begins; only the target URI is read from its args.
    static constexpr GUID kIid{0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};
    MORVANE_WV2_METHOD Invoke(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};
struct ICoreWebView2NavigationCompletedEventArgs;
struct ICoreWebView2NavigationCompletedEventHandler : IUnknown {
    // Raised when a navigation ends; the host reads the URL from the sender, not from these args.
    static constexpr GUID kIid{0xd33a35bf, 0x1c49, 0x4f98, {0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c}};
    MORVANE_WV2_METHOD Invoke(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) = 0;
};

// The options object the host implements and hands to environment creation.
struct ICoreWebView2EnvironmentOptions : IUnknown {
    // All eight methods are real because the host's own object fills every slot; getters and
    // setters alternate, each get before its put.
    static constexpr GUID kIid{0x2fde08a8, 0x1e9a, 0x4766, {0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5}};
    MORVANE_WV2_METHOD get_AdditionalBrowserArguments(LPWSTR* value) = 0;
    MORVANE_WV2_METHOD put_AdditionalBrowserArguments(LPCWSTR value) = 0;
    MORVANE_WV2_METHOD get_Language(LPWSTR* value) = 0;
    MORVANE_WV2_METHOD put_Language(LPCWSTR value) = 0;
    MORVANE_WV2_METHOD get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
    MORVANE_WV2_METHOD put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
    MORVANE_WV2_METHOD get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;
    MORVANE_WV2_METHOD put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;
};

struct ICoreWebView2Environment : IUnknown {
    static constexpr GUID kIid{0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
    // Slot 3; the controller arrives later through the handler, and the returned code only says
    // whether creation started.
    MORVANE_WV2_METHOD CreateCoreWebView2Controller(HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
    // Slot 4; builds a response from a content stream, status code, reason phrase and a header
    // block, the call behind makeResponse.
    MORVANE_WV2_METHOD CreateWebResourceResponse(IStream* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers,
                                                 ICoreWebView2WebResourceResponse** response) = 0;
    // Slots 5 to 7 come after the last method the host calls.
    MORVANE_WV2_UNUSED2(5, 6) MORVANE_WV2_UNUSED(7)
};

struct ICoreWebView2Controller : IUnknown {
    static constexpr GUID kIid{0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
    MORVANE_WV2_METHOD get_IsVisible(BOOL* visible) = 0;
    MORVANE_WV2_METHOD put_IsVisible(BOOL visible) = 0;
    MORVANE_WV2_METHOD get_Bounds(RECT* bounds) = 0;
    MORVANE_WV2_METHOD put_Bounds(RECT bounds) = 0;
    // Placeholders 7 to 11 sit between the bounds setter in slot 6 and MoveFocus in slot 12.
    MORVANE_WV2_UNUSED2(7, 8) MORVANE_WV2_UNUSED2(9, 10) MORVANE_WV2_UNUSED(11)
    MORVANE_WV2_METHOD MoveFocus(MoveFocusReason reason) = 0;
    // Skipping slots 13 to 22 puts NotifyParentWindowPositionChanged in 23, Close in 24 and
    // get_CoreWebView2 in 25, the last slot of the base.
    MORVANE_WV2_UNUSED2(13, 14) MORVANE_WV2_UNUSED2(15, 16) MORVANE_WV2_UNUSED2(17, 18) MORVANE_WV2_UNUSED2(19, 20)
    MORVANE_WV2_UNUSED2(21, 22)
    MORVANE_WV2_METHOD NotifyParentWindowPositionChanged() = 0;
    MORVANE_WV2_METHOD Close() = 0;
    MORVANE_WV2_METHOD get_CoreWebView2(ICoreWebView2** webview) = 0;
};
// Numbering continues at 26 after the base's slot 25; ten placeholders bring get_AllowExternalDrop
// to 36 and its setter to 37.
struct ICoreWebView2Controller4 : ICoreWebView2Controller {
    static constexpr GUID kIid{0x97d418d5, 0xa426, 0x4e49, {0xa1, 0x51, 0xe1, 0xa1, 0x0f, 0x32, 0x7d, 0x9e}};
    MORVANE_WV2_UNUSED2(26, 27) MORVANE_WV2_UNUSED2(28, 29) MORVANE_WV2_UNUSED2(30, 31) MORVANE_WV2_UNUSED2(32, 33)
    MORVANE_WV2_UNUSED2(34, 35)
    MORVANE_WV2_METHOD get_AllowExternalDrop(BOOL* allow) = 0;
    MORVANE_WV2_METHOD put_AllowExternalDrop(BOOL allow) = 0;
};

struct ICoreWebView2Settings : IUnknown {
    static constexpr GUID kIid{0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
    // Slots 3 to 9 are skipped, so the status-bar setter is slot 10; the other setters sit at 12,
    // 14 and 18 with unused slots between them.
    MORVANE_WV2_UNUSED2(3, 4) MORVANE_WV2_UNUSED2(5, 6) MORVANE_WV2_UNUSED2(7, 8) MORVANE_WV2_UNUSED(9)
    MORVANE_WV2_METHOD put_IsStatusBarEnabled(BOOL enabled) = 0;
    MORVANE_WV2_UNUSED(11)
    MORVANE_WV2_METHOD put_AreDevToolsEnabled(BOOL enabled) = 0;
    MORVANE_WV2_UNUSED(13)
    MORVANE_WV2_METHOD put_AreDefaultContextMenusEnabled(BOOL enabled) = 0;
    MORVANE_WV2_UNUSED2(15, 16) MORVANE_WV2_UNUSED(17)
    MORVANE_WV2_METHOD put_IsZoomControlEnabled(BOOL enabled) = 0;
    MORVANE_WV2_UNUSED2(19, 20)
};
// Continues at 21 after the base's slot 20; nine placeholders put the pinch setter in slot 30, and
// the host reaches it only through a query that older runtimes fail.
struct ICoreWebView2Settings5 : ICoreWebView2Settings {
    static constexpr GUID kIid{0x183e7052, 0x1d03, 0x43a0, {0xab, 0x99, 0x98, 0xe0, 0x43, 0xb6, 0x6b, 0x39}};
    MORVANE_WV2_UNUSED2(21, 22) MORVANE_WV2_UNUSED2(23, 24) MORVANE_WV2_UNUSED2(25, 26) MORVANE_WV2_UNUSED2(27, 28)
    MORVANE_WV2_UNUSED(29)
    MORVANE_WV2_METHOD put_IsPinchZoomEnabled(BOOL enabled) = 0;
};

// get_Settings, get_Source and Navigate fill slots 3 to 5; the other methods used sit at 7, 15,
// 27, 29, 34, 55 and 57, and slots 58 to 60 end the base.
struct ICoreWebView2 : IUnknown {
    static constexpr GUID kIid{0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
    MORVANE_WV2_METHOD get_Settings(ICoreWebView2Settings** settings) = 0;
    MORVANE_WV2_METHOD get_Source(LPWSTR* uri) = 0;
    MORVANE_WV2_METHOD Navigate(LPCWSTR uri) = 0;
    MORVANE_WV2_UNUSED(6)
    MORVANE_WV2_METHOD add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler, EventRegistrationToken* token) = 0;
    MORVANE_WV2_UNUSED2(8, 9) MORVANE_WV2_UNUSED2(10, 11) MORVANE_WV2_UNUSED2(12, 13) MORVANE_WV2_UNUSED(14)
    MORVANE_WV2_METHOD add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler, EventRegistrationToken* token) = 0;
    MORVANE_WV2_UNUSED(16) MORVANE_WV2_UNUSED2(17, 18) MORVANE_WV2_UNUSED2(19, 20) MORVANE_WV2_UNUSED2(21, 22)
    MORVANE_WV2_UNUSED2(23, 24) MORVANE_WV2_UNUSED2(25, 26)
    MORVANE_WV2_METHOD AddScriptToExecuteOnDocumentCreated(LPCWSTR javaScript, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;
    MORVANE_WV2_UNUSED(28)
    MORVANE_WV2_METHOD ExecuteScript(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;
    MORVANE_WV2_UNUSED2(30, 31) MORVANE_WV2_UNUSED2(32, 33)
    MORVANE_WV2_METHOD add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) = 0;
    // Slots 35 to 54 are all placeholders, with MORVANE_WV2_UNUSED10(4) covering 40 to 49, so
    // add_WebResourceRequested lands in slot 55.
    MORVANE_WV2_UNUSED(35) MORVANE_WV2_UNUSED2(36, 37) MORVANE_WV2_UNUSED2(38, 39) MORVANE_WV2_UNUSED10(4)
    MORVANE_WV2_UNUSED(50) MORVANE_WV2_UNUSED2(51, 52) MORVANE_WV2_UNUSED2(53, 54)
    MORVANE_WV2_METHOD add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler, EventRegistrationToken* token) = 0;
    MORVANE_WV2_UNUSED(56)
    MORVANE_WV2_METHOD AddWebResourceRequestedFilter(LPCWSTR uri, WebResourceContext context) = 0;
    MORVANE_WV2_UNUSED2(58, 59) MORVANE_WV2_UNUSED(60)
};
// Later versions of the web view interface, reached through QueryInterface; only the filter that
// also covers cross-origin frames and workers is used.
struct ICoreWebView2_22 : ICoreWebView2 {
    static constexpr GUID kIid{0xdb75dfc7, 0xa857, 0x4632, {0xa3, 0x98, 0x69, 0x69, 0xdd, 0xe2, 0x6c, 0x0a}};
    // The versions between the base and this one are not declared, so their slots appear here as
    // placeholders: 61 to 122, five runs of ten among them, put the source-kinds filter in slot
    // 123.
    MORVANE_WV2_UNUSED(61) MORVANE_WV2_UNUSED2(62, 63) MORVANE_WV2_UNUSED2(64, 65) MORVANE_WV2_UNUSED2(66, 67)
    MORVANE_WV2_UNUSED2(68, 69) MORVANE_WV2_UNUSED10(7) MORVANE_WV2_UNUSED10(8) MORVANE_WV2_UNUSED10(9)
    MORVANE_WV2_UNUSED10(10) MORVANE_WV2_UNUSED10(11) MORVANE_WV2_UNUSED2(120, 121) MORVANE_WV2_UNUSED(122)
    MORVANE_WV2_METHOD AddWebResourceRequestedFilterWithRequestSourceKinds(LPCWSTR uri, WebResourceContext context,
                                                                          WebResourceRequestSourceKinds kinds) = 0;
};

// The host reads the request from slot 3, sets an answer through slot 5 and takes a deferral from
// slot 6 when the answer comes after the event handler returns.
struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    static constexpr GUID kIid{0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
    MORVANE_WV2_METHOD get_Request(ICoreWebView2WebResourceRequest** request) = 0;
    MORVANE_WV2_UNUSED(4)
    MORVANE_WV2_METHOD put_Response(ICoreWebView2WebResourceResponse* response) = 0;
    MORVANE_WV2_METHOD GetDeferral(ICoreWebView2Deferral** deferral) = 0;
    MORVANE_WV2_UNUSED(7)
};

// Getters in slots 3, 5, 7 and 9 with a placeholder between each; nothing follows get_Headers
// because the host never calls a later slot.
struct ICoreWebView2WebResourceRequest : IUnknown {
    static constexpr GUID kIid{0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
    MORVANE_WV2_METHOD get_Uri(LPWSTR* uri) = 0;
    MORVANE_WV2_UNUSED(4)
    MORVANE_WV2_METHOD get_Method(LPWSTR* method) = 0;
    MORVANE_WV2_UNUSED(6)
    MORVANE_WV2_METHOD get_Content(IStream** content) = 0;
    MORVANE_WV2_UNUSED(8)
    MORVANE_WV2_METHOD get_Headers(ICoreWebView2HttpRequestHeaders** headers) = 0;
};

// No methods are declared: the host only creates responses through the environment and hands them
// to put_Response.
struct ICoreWebView2WebResourceResponse : IUnknown {
    static constexpr GUID kIid{0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
};

// Five placeholders put GetIterator in slot 8; the host walks headers only through the iterator.
struct ICoreWebView2HttpRequestHeaders : IUnknown {
    static constexpr GUID kIid{0xe86cac0e, 0x5523, 0x465c, {0xb5, 0x36, 0x8f, 0xb9, 0xfc, 0x8c, 0x8c, 0x60}};
    MORVANE_WV2_UNUSED2(3, 4) MORVANE_WV2_UNUSED2(5, 6) MORVANE_WV2_UNUSED(7)
    MORVANE_WV2_METHOD GetIterator(ICoreWebView2HttpHeadersCollectionIterator** iterator) = 0;
};

// GetCurrentHeader returns the pair at the cursor, get_HasCurrentHeader says whether one exists,
// and MoveNext advances and reports whether another follows.
struct ICoreWebView2HttpHeadersCollectionIterator : IUnknown {
    static constexpr GUID kIid{0x0702fc30, 0xf43b, 0x47bb, {0xab, 0x52, 0xa4, 0x2c, 0xb5, 0x52, 0xad, 0x9f}};
    MORVANE_WV2_METHOD GetCurrentHeader(LPWSTR* name, LPWSTR* value) = 0;
    MORVANE_WV2_METHOD get_HasCurrentHeader(BOOL* hasCurrent) = 0;
    MORVANE_WV2_METHOD MoveNext(BOOL* hasNext) = 0;
};

// PendingResource calls Complete after setting a response, ending the runtime's wait on a deferred
// request.
struct ICoreWebView2Deferral : IUnknown {
    static constexpr GUID kIid{0xc10e7f7b, 0xb585, 0x46f0, {0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0}};
    MORVANE_WV2_METHOD Complete() = 0;
};

// The Try form fails for messages that are not strings, which the host uses to drop them;
// get_Source is slot 3 and the Try form slot 5.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    static constexpr GUID kIid{0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
    MORVANE_WV2_METHOD get_Source(LPWSTR* source) = 0;
    MORVANE_WV2_UNUSED(4)
    MORVANE_WV2_METHOD TryGetWebMessageAsString(LPWSTR* message) = 0;
};

// Only the first getter of each navigation args interface is declared; the host reads nothing
// beyond it, so no trailing placeholders are needed.
struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    static constexpr GUID kIid{0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
    MORVANE_WV2_METHOD get_Uri(LPWSTR* uri) = 0;
};

struct ICoreWebView2NavigationCompletedEventArgs : IUnknown {
    static constexpr GUID kIid{0x30d68b7d, 0x20d9, 0x4752, {0xa9, 0xca, 0xec, 0x84, 0x48, 0xfb, 0xb5, 0xc1}};
    MORVANE_WV2_METHOD get_IsSuccess(BOOL* success) = 0;
};

// Loader entry point (WebView2Loader.dll).
using CreateEnvironmentWithOptionsFn = HRESULT(STDAPICALLTYPE*)(PCWSTR browserExecutableFolder, PCWSTR userDataFolder,
                                                                ICoreWebView2EnvironmentOptions* options,
                                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done);

#undef MORVANE_WV2_UNUSED10
#undef MORVANE_WV2_UNUSED2
#undef MORVANE_WV2_UNUSED
#undef MORVANE_WV2_METHOD

}  // namespace morvane::webview2
// clang-format on
