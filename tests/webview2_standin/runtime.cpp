// WebView2Loader.dll stand-in for tests: a scripted fake runtime that records every call the host
// makes and plays the test's script (injected resource requests and web messages, then a close).
// Slot numbers and IIDs are the runtime's documented ones, written here independently of the host's
// own declarations, so a host that calls a wrong slot or asks for a wrong IID shows in the record.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <eventtoken.h>

#include <deque>
#include <map>
#include <regex>
#include <functional>
#include <string>
#include <vector>

#include "fake_object.hpp"
#include "record.hpp"

namespace standin {

// Writes one record entry naming an interface and a vtable slot. It sits outside the anonymous
// namespace, so other translation units can call it.
void recordUnimplemented(const char* interfaceName, int slot) {
    record({{"call", "unimplemented"}, {"interface", interfaceName}, {"slot", slot}});
}

namespace {

// ---- tasks run later through the host's message loop, as the runtime's completions are ----

std::deque<std::function<void()>> tasks;
// A message-only window, created on the first call to later(). Its window procedure runs the
// queued tasks, so a task runs only while the host pumps messages on the thread that created this
// window.
HWND taskWindow = nullptr;
// Posted once for each task that later() queues. Being in the WM_APP range keeps it clear of
// system messages.
constexpr UINT kRunTask = WM_APP + 1;

// Queues a task and posts one kRunTask for it. The task therefore runs on a later pass of the
// host's message loop, not inside the current call, just as a runtime completion would. Each
// message or timer tick pops only the front task, so tasks run in queue order whichever message
// arrives.
void later(std::function<void()> task) {
    // The window class and the window are created only once, on the first call.
    if (!taskWindow) {
        WNDCLASSW type{};
        type.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
            // Timers set by afterPause arrive as WM_TIMER with the timer id in w. Killing the
            // timer here makes each one fire once.
            if (message != kRunTask && message != WM_TIMER) return DefWindowProcW(window, message, w, l);
            if (message == WM_TIMER) KillTimer(window, w);
            // A guard for a message that arrives after every queued task has already run.
            if (tasks.empty()) return 0;
            // The task is moved out and popped before it runs, because it may call later() or
            // afterPause() and push onto this same deque.
            auto next = std::move(tasks.front());
            tasks.pop_front();
            next();
            return 0;
        };
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"MorvaneWebView2StandIn";
        RegisterClassW(&type);
        // HWND_MESSAGE makes this an invisible window that exists only to receive posted messages.
        taskWindow =
            CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
    }
    tasks.push_back(std::move(task));
    PostMessageW(taskWindow, kRunTask, 0, 0);
}

// Like later(), after a short pause (used while the host still owes an answer).
void afterPause(std::function<void()> task) {
    later([] {});  // make sure the window exists
    // The real task goes behind the empty one and gets no kRunTask of its own. The one-shot timer
    // below supplies the message that pops it, about 10 ms later.
    tasks.push_back(std::move(task));
    // Each call uses a fresh timer id, because SetTimer with an id that is still pending would
    // only reset that timer and lose one tick.
    static UINT_PTR next = 1;
    SetTimer(taskWindow, next++, 10, nullptr);
}

// Formats an HRESULT as 0x plus eight uppercase hex digits for the record. For example, S_OK
// becomes 0x00000000 and E_INVALIDARG becomes 0x80070057. The 16-byte buffer holds these 10
// characters and the terminator.
std::string hex(HRESULT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
    return text;
}

// Hands a UTF-8 string to the host as a wide string allocated with CoTaskMemAlloc, the allocator
// that COM callers free with CoTaskMemFree. It copies size()+1 characters so the terminator comes
// along. A null out pointer gives E_POINTER and allocates nothing.
HRESULT copyOut(const std::string& text, LPWSTR* out) {
    if (!out) return E_POINTER;
    const std::wstring w = wide(text);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((w.size() + 1) * sizeof(wchar_t)));
    std::copy(w.c_str(), w.c_str() + w.size() + 1, *out);
    return S_OK;
}

// A shared getter body: E_POINTER for a null out pointer, otherwise it writes the value and
// returns S_OK.
HRESULT boolOut(BOOL value, BOOL* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

// Rewinds to the start first, so the whole stream is read whatever its current position. It then
// appends 16 KiB chunks until a Read fails or returns zero bytes. A null stream yields an empty
// string, which is why Response keeps hasBody apart from body.
std::string readStream(IStream* stream) {
    std::string bytes;
    if (!stream) return bytes;
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    char buffer[16384];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) bytes.append(buffer, read);
    return bytes;
}

// A host-implemented handler the runtime keeps until the process ends.
struct Handlers {
    // Host handlers in registration order. raise() invokes them in this same order.
    std::vector<void*> list;
    // Takes a host reference on the handler and writes a token equal to the handler's 1-based
    // position, so the second handler added to one event gets token value 2. A null token pointer
    // is accepted and left alone.
    void add(void* handler, EventRegistrationToken* token) {
        hostAddRef(handler);
        list.push_back(handler);
        if (token) token->value = static_cast<INT64>(list.size());
    }
};

// ---- values taken from what the host handed over, for later steps ----

// The script's "captures" (name -> pattern with one group) are matched against every page script
// the host adds; "{{name}}" in a later request or message stands for what was captured.
std::map<std::string, std::string> captured;

// Reads "captures" from the script on every call. For each name, it searches this page script with
// the pattern and keeps group 1 of the first match. For example, {"token": "token=(\\w+)"} run
// over "token=ab12" stores token = ab12. A later match of the same name overwrites the earlier
// value; no match, or a pattern without a group, leaves any old value alone.
void captureFrom(const std::string& pageScript) {
    const json captures = script().value("captures", json::object());
    for (const auto& [name, pattern] : captures.items()) {
        std::smatch match;
        if (std::regex_search(pageScript, match, std::regex(pattern.get<std::string>())) && match.size() > 1)
            captured[name] = match[1].str();
    }
}

// Replaces every occurrence of each captured name's placeholder, taking names in the map's sorted
// order. With token = ab12, "/api?t={{token}}" becomes "/api?t=ab12". A placeholder whose name was
// never captured stays as written.
std::string withCaptures(std::string text) {
    for (const auto& [name, value] : captured) {
        const std::string placeholder = "{{" + name + "}}";
        for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// ---- the objects ----

struct Environment;
struct WebView;

// Built together with its WebView in the controller completion. get_CoreWebView2 hands out that
// view.
struct Controller : Object {
    // The window given to CreateCoreWebView2Controller.
    HWND parent = nullptr;
    WebView* webview = nullptr;
};

struct Settings : Object {};

struct WebView : Object {
    Environment* environment = nullptr;
    // The same parent window. When "closeWhenDone" is set, runSteps posts WM_CLOSE to it after the
    // last step.
    HWND parent = nullptr;
    // The last URI passed to Navigate, in UTF-8. Slot 4 returns it, and NavigationStarting reports
    // it.
    std::string source;
    // One handler list per event, filled by the matching add_ slot and fired by raise().
    Handlers navigationStarting, navigationCompleted, messages, resources;
    // Counts AddScriptToExecuteOnDocumentCreated calls. The count is also each script's id,
    // starting at 1, and the Navigate entry records it to show how many scripts came before
    // navigation.
    size_t scriptsAdded = 0;
    // Created on the first get_Settings call and reused by later calls.
    Settings* settings = nullptr;
};

struct Environment : Object {};

struct Response : Object {
    // Status, reason, headers and body are copied from the CreateWebResourceResponse arguments,
    // with the text converted to UTF-8.
    int status = 0;
    std::string reason, headers, body;
    // Tells a null content stream apart from a stream that reads as empty; body alone is empty in
    // both cases.
    bool hasBody = false;
};

struct Deferral : Object {
    // Set by Complete. finishRequest keeps waiting until it is true, and a second Complete is
    // recorded with "again".
    bool completed = false;
};

struct HeaderIterator : Object {
    // The iterator's own copy of the request's headers, taken when it is created.
    std::vector<std::pair<std::string, std::string>> headers;
    // The index of the current header. Once it equals the size, the iterator is exhausted.
    size_t at = 0;
};

struct RequestHeaders : Object {
    std::vector<std::pair<std::string, std::string>> headers;
};

struct Request : Object {
    std::string uri, method, body;
    // One shared headers object. Slot 9 adds a reference before handing it out.
    RequestHeaders* headers = nullptr;
};

struct ResourceArgs : Object {
    // The request built by injectRequest for one script step.
    Request* request = nullptr;
    // Set by put_Response. If it is still null when finishRequest runs, the host left the request
    // unanswered.
    Response* response = nullptr;
    // Created only if the host asks for a deferral. Its presence is what makes finishRequest wait.
    Deferral* deferral = nullptr;
};

struct MessageArgs : Object {
    std::string source, text;
    bool isString = true;
};

struct NavigationStartingArgs : Object {
    std::string uri;
};

struct NavigationCompletedArgs : Object {};

// Allocates a fake object with the given vtable, a name and the interface IDs it answers to,
// parsing each ID with guid(). Every object built in this file comes from here and reaches the
// host through an out parameter or a handler argument.
template <class T>
T* make(void** vtable, const char* name, std::initializer_list<const char*> iids) {
    auto* object = new T();
    object->vtable = vtable;
    object->name = name;
    for (const char* iid : iids) object->iids.push_back(guid(iid));
    return object;
}

// Settings
HRESULT STDMETHODCALLTYPE settingPut(const char* name, BOOL value) {
    record({{"call", name}, {"value", value != FALSE}});
    return S_OK;
}
void** settingsVtable() {
    // Only the listed slot numbers carry code. A host that calls any other slot of this 31-slot
    // table does not reach these setters.
    static void** table = makeVtable<31>({
        {10, fn(+[](Settings*, BOOL v) { return settingPut("put_IsStatusBarEnabled", v); })},
        {12, fn(+[](Settings*, BOOL v) { return settingPut("put_AreDevToolsEnabled", v); })},
        {14, fn(+[](Settings*, BOOL v) { return settingPut("put_AreDefaultContextMenusEnabled", v); })},
        {18, fn(+[](Settings*, BOOL v) { return settingPut("put_IsZoomControlEnabled", v); })},
        {30, fn(+[](Settings*, BOOL v) { return settingPut("put_IsPinchZoomEnabled", v); })},
    });
    return table;
}

// Request side
void** iteratorVtable() {
    // Slot 3 returns the current name and value, and gives E_INVALIDARG once past the end. Slot 4
    // reports whether there is a current header. Slot 5 advances and reports whether one remains.
    // With two headers: at=0 and slot 4 says TRUE; slot 5 moves to 1 and says TRUE; slot 5 again
    // moves to 2 and says FALSE; further calls stay at 2.
    static void** table = makeVtable<6>({
        {3, fn(+[](HeaderIterator* self, LPWSTR* name, LPWSTR* value) -> HRESULT {
             if (self->at >= self->headers.size()) return E_INVALIDARG;
             copyOut(self->headers[self->at].first, name);
             return copyOut(self->headers[self->at].second, value);
         })},
        {4, fn(+[](HeaderIterator* self, BOOL* has) { return boolOut(self->at < self->headers.size(), has); })},
        {5, fn(+[](HeaderIterator* self, BOOL* next) {
             if (self->at < self->headers.size()) ++self->at;
             return boolOut(self->at < self->headers.size(), next);
         })},
    });
    return table;
}

void** requestHeadersVtable() {
    static void** table = makeVtable<9>({
        {8, fn(+[](RequestHeaders* self, Object** out) -> HRESULT {
             auto* iterator = make<HeaderIterator>(iteratorVtable(), "ICoreWebView2HttpHeadersCollectionIterator",
                                                   {"0702fc30-f43b-47bb-ab52-a42cb552ad9f"});
             iterator->headers = self->headers;
             *out = iterator;
             return S_OK;
         })},
    });
    return table;
}

// The request's URI and method come back as new strings. Slot 7 gives a null stream for an empty
// body, otherwise a new memory stream over a copy of the bytes.
void** requestVtable() {
    static void** table = makeVtable<10>({
        {3, fn(+[](Request* self, LPWSTR* out) { return copyOut(self->uri, out); })},
        {5, fn(+[](Request* self, LPWSTR* out) { return copyOut(self->method, out); })},
        {7, fn(+[](Request* self, IStream** out) -> HRESULT {
             *out = self->body.empty() ? nullptr
                                       : SHCreateMemStream(reinterpret_cast<const BYTE*>(self->body.data()),
                                                           static_cast<UINT>(self->body.size()));
             return S_OK;
         })},
        {9, fn(+[](Request* self, Object** out) -> HRESULT {
             // A reference is added before handing out the shared headers object, so the caller's
             // release balances it.
             addRef(self->headers);
             *out = self->headers;
             return S_OK;
         })},
    });
    return table;
}

void** deferralVtable() {
    static void** table = makeVtable<4>({
        {3, fn(+[](Deferral* self) -> HRESULT {
             // Completing twice is recorded but otherwise accepted; the flag simply stays true.
             if (self->completed) record({{"call", "Deferral.Complete"}, {"again", true}});
             self->completed = true;
             return S_OK;
         })},
    });
    return table;
}

void** resourceArgsVtable() {
    static void** table = makeVtable<8>({
        {3, fn(+[](ResourceArgs* self, Object** out) -> HRESULT {
             addRef(self->request);
             *out = self->request;
             return S_OK;
         })},
        {5, fn(+[](ResourceArgs* self, Response* response) -> HRESULT {
             // A second put_Response is recorded with "again", and the new response replaces the
             // pointer kept here.
             if (self->response) record({{"call", "put_Response"}, {"again", true}});
             if (response) addRef(response);
             self->response = response;
             return S_OK;
         })},
        {6, fn(+[](ResourceArgs* self, Object** out) -> HRESULT {
             // The same deferral object is returned on every call; only the first call creates it.
             if (!self->deferral)
                 self->deferral = make<Deferral>(deferralVtable(), "ICoreWebView2Deferral",
                                                 {"c10e7f7b-b585-46f0-a623-8befbf3e4ee0"});
             addRef(self->deferral);
             *out = self->deferral;
             return S_OK;
         })},
        {7, fn(+[](ResourceArgs*, int* context) -> HRESULT {
             *context = 0;
             return S_OK;
         })},
    });
    return table;
}

void** responseVtable() {
    // Only the status and reason getters have code. The headers and body are read straight from
    // the fields by finishRequest.
    static void** table = makeVtable<10>({
        {6, fn(+[](Response* self, int* out) -> HRESULT {
             *out = self->status;
             return S_OK;
         })},
        {8, fn(+[](Response* self, LPWSTR* out) { return copyOut(self->reason, out); })},
    });
    return table;
}

void** messageArgsVtable() {
    static void** table = makeVtable<6>({
        {3, fn(+[](MessageArgs* self, LPWSTR* out) { return copyOut(self->source, out); })},
        {4, fn(+[](MessageArgs* self, LPWSTR* out) { return copyOut(json(self->text).dump(), out); })},
        {5, fn(+[](MessageArgs* self, LPWSTR* out) -> HRESULT {
             if (!self->isString) {
                 *out = nullptr;
                 return E_INVALIDARG;
             }
             return copyOut(self->text, out);
         })},
    });
    return table;
}

void** navigationStartingArgsVtable() {
    static void** table = makeVtable<10>({
        {3, fn(+[](NavigationStartingArgs* self, LPWSTR* out) { return copyOut(self->uri, out); })},
        {7, fn(+[](NavigationStartingArgs*, BOOL* out) { return boolOut(FALSE, out); })},
    });
    return table;
}

void** navigationCompletedArgsVtable() {
    static void** table =
        makeVtable<6>({{3, fn(+[](NavigationCompletedArgs*, BOOL* out) { return boolOut(TRUE, out); })}});
    return table;
}

// ---- the script ----

void raise(Handlers& handlers, WebView* sender, Object* args) {
    // Invokes slot 3 of each handler, the first method after IUnknown's three, with the view as
    // sender. Each handler's HRESULT is ignored, so one failing handler does not stop the rest.
    for (void* handler : handlers.list) callSlot(handler, 3, static_cast<Object*>(sender), args);
}

// Declared ahead because finishRequest and runSteps call each other.
void runSteps(WebView* view, size_t index);

// If the host took a deferral and has not completed it, this re-checks through afterPause. It
// gives up when waited passes 1000, which is 1001 pauses or about ten seconds at the 10 ms timer,
// and records an error. It then records the response and starts the next step. Without a deferral
// it records at once, inside the same task that raised the event.
void finishRequest(WebView* view, size_t index, ResourceArgs* args, int waited) {
    if (args->deferral && !args->deferral->completed) {
        if (waited > 1000) {
            record({{"call", "response"}, {"step", index}, {"error", "deferral never completed"}});
            return runSteps(view, index + 1);
        }
        return afterPause([=] { finishRequest(view, index, args, waited + 1); });
    }
    // "deferred" records whether the host took a deferral at all, even one completed at once.
    json entry{{"call", "response"}, {"step", index}, {"deferred", args->deferral != nullptr}};
    if (const Response* response = args->response) {
        entry["status"] = response->status;
        entry["reason"] = response->reason;
        entry["headers"] = response->headers;
        entry["hasBody"] = response->hasBody;
        // The body is encoded as base64, so binary bytes survive in the JSON record.
        entry["body"] = base64(response->body);
    } else {
        entry["status"] = nullptr;  // no response given: the runtime would go to the network
    }
    record(std::move(entry));
    runSteps(view, index + 1);
}

// Builds a request from one step. Headers are [name, value] pairs, with captures substituted in
// values only. The method defaults to GET. A bodyBase64 field wins over body and is decoded with
// no substitution. The event is raised right away, within this task.
void injectRequest(WebView* view, size_t index, const json& step) {
    auto* headers = make<RequestHeaders>(requestHeadersVtable(), "ICoreWebView2HttpRequestHeaders",
                                         {"e86cac0e-5523-465c-b536-8fb9fc8c8c60"});
    for (const auto& header : step.value("headers", json::array()))
        headers->headers.emplace_back(header[0], withCaptures(header[1]));
    auto* request =
        make<Request>(requestVtable(), "ICoreWebView2WebResourceRequest", {"97055cd4-512c-4264-8b5f-e3f446cea6a5"});
    request->uri = withCaptures(step.value("uri", ""));
    request->method = step.value("method", "GET");
    request->body =
        step.contains("bodyBase64") ? base64Decode(step["bodyBase64"]) : withCaptures(step.value("body", ""));
    request->headers = headers;
    auto* args = make<ResourceArgs>(resourceArgsVtable(), "ICoreWebView2WebResourceRequestedEventArgs",
                                    {"453e667f-12c7-49d4-be6d-ddbe7956f57a"});
    args->request = request;
    raise(view->resources, view, args);
    finishRequest(view, index, args, 0);
}

// Reads the steps from the script again on each call. Each step runs in its own later() task: a
// request, else a message, else a pause; a step with none of these just moves on. For example,
// with [request, pause, message] the chain is: request, its response, a 10 ms pause, the message,
// and then completion. Each Navigate starts again from step 0.
void runSteps(WebView* view, size_t index) {
    const json steps = script().value("steps", json::array());
    // Past the last step, NavigationCompleted is raised and "steps done" is recorded, even when
    // the script has no steps. When "closeWhenDone" is true, WM_CLOSE is then posted to the parent
    // window.
    if (index >= steps.size()) {
        auto* done =
            make<NavigationCompletedArgs>(navigationCompletedArgsVtable(), "ICoreWebView2NavigationCompletedEventArgs",
                                          {"30d68b7d-20d9-4752-a9ca-ec8448fbb5c1"});
        raise(view->navigationCompleted, view, done);
        record({{"call", "steps done"}});
        if (script().value("closeWhenDone", false)) PostMessageW(view->parent, WM_CLOSE, 0, 0);
        return;
    }
    // The step is captured into the task by value, because steps is a local copy that is gone once
    // this call returns.
    const json& step = steps[index];
    later([view, index, step] {
        // This returns early because injectRequest continues the chain itself through
        // finishRequest.
        if (step.contains("request")) return injectRequest(view, index, step["request"]);
        if (step.contains("message")) {
            auto* args = make<MessageArgs>(messageArgsVtable(), "ICoreWebView2WebMessageReceivedEventArgs",
                                           {"0f99a40c-e962-4207-9e92-e3d542eff849"});
            args->source = step["message"].value("source", "");
            args->text = withCaptures(step["message"].value("text", ""));
            raise(view->messages, view, args);
            record({{"call", "message delivered"}, {"step", index}});
        } else if (step.contains("pause")) {
            // This returns so the next step is not started twice. The pause's value is never read,
            // because the wait is always the fixed timer delay.
            return afterPause([view, index] { runSteps(view, index + 1); });
        }
        runSteps(view, index + 1);
    });
}

void** webviewVtable() {
    static void** table = makeVtable<125>({
        {3, fn(+[](WebView* self, Object** out) -> HRESULT {
             // Created on first use with its five interface IDs. Every call is recorded, including
             // those that reuse the existing object.
             if (!self->settings)
                 self->settings =
                     make<Settings>(settingsVtable(), "ICoreWebView2Settings",
                                    {"e562e4f0-d7fa-43ac-8d71-c05150499f00", "ee9a0f68-f46c-4e32-ac23-ef8cac224d2a",
                                     "fdb5ab74-af33-4854-84f0-0a631deb5eba", "cb56846c-4168-4d53-b04f-03b6d6796ff2",
                                     "183e7052-1d03-43a0-ab99-98e043b66b39"});
             addRef(self->settings);
             *out = self->settings;
             record({{"call", "get_Settings"}});
             return S_OK;
         })},
        {4, fn(+[](WebView* self, LPWSTR* out) { return copyOut(self->source, out); })},
        {5, fn(+[](WebView* self, LPCWSTR uri) -> HRESULT {
             // The NavigationStarting event and the script's steps run in a later task, so
             // Navigate returns to the host before any of its handlers run.
             self->source = utf8(uri);
             record({{"call", "Navigate"}, {"uri", self->source}, {"scriptsAdded", self->scriptsAdded}});
             later([self] {
                 auto* args = make<NavigationStartingArgs>(navigationStartingArgsVtable(),
                                                           "ICoreWebView2NavigationStartingEventArgs",
                                                           {"5b495469-e119-438a-9b18-7604f25f2e49"});
                 args->uri = self->source;
                 raise(self->navigationStarting, self, args);
                 runSteps(self, 0);
             });
             return S_OK;
         })},
        {7, fn(+[](WebView* self, void* handler, EventRegistrationToken* token) -> HRESULT {
             self->navigationStarting.add(handler, token);
             record({{"call", "add_NavigationStarting"}});
             return S_OK;
         })},
        {15, fn(+[](WebView* self, void* handler, EventRegistrationToken* token) -> HRESULT {
             self->navigationCompleted.add(handler, token);
             record({{"call", "add_NavigationCompleted"}});
             return S_OK;
         })},
        {27, fn(+[](WebView* self, LPCWSTR script, void* handler) -> HRESULT {
             // The pre-increment makes the first script's id 1. That id is returned to the
             // completion handler as a decimal wide string.
             const size_t id = ++self->scriptsAdded;
             record({{"call", "AddScriptToExecuteOnDocumentCreated"}, {"script", utf8(script)}});
             captureFrom(utf8(script));
             if (handler) {
                 hostAddRef(handler);
                 // The completion reports "scriptError". On failure it passes a null id string
                 // instead of the id.
                 const HRESULT error = hresultFrom(standin::script().value("scriptError", json()));
                 later([handler, id, error] {
                     record({{"call", "AddScriptToExecuteOnDocumentCreated completed"}, {"id", id}});
                     const std::wstring text = std::to_wstring(id);
                     // text lives inside this task, so its pointer stays valid for the whole
                     // handler call.
                     callSlot(handler, 3, error, FAILED(error) ? nullptr : text.c_str());
                     hostRelease(handler);
                 });
             }
             return S_OK;
         })},
        {29, fn(+[](WebView*, LPCWSTR script, void* handler) -> HRESULT {
             record({{"call", "ExecuteScript"}, {"script", utf8(script)}});
             if (handler) {
                 // The host's handler is kept alive until the deferred completion runs; that
                 // completion always reports S_OK with the result "null".
                 hostAddRef(handler);
                 later([handler] {
                     callSlot(handler, 3, S_OK, L"null");
                     hostRelease(handler);
                 });
             }
             return S_OK;
         })},
        {34, fn(+[](WebView* self, void* handler, EventRegistrationToken* token) -> HRESULT {
             self->messages.add(handler, token);
             record({{"call", "add_WebMessageReceived"}});
             return S_OK;
         })},
        {55, fn(+[](WebView* self, void* handler, EventRegistrationToken* token) -> HRESULT {
             self->resources.add(handler, token);
             record({{"call", "add_WebResourceRequested"}});
             return S_OK;
         })},
        {57, fn(+[](WebView*, LPCWSTR uri, int context) -> HRESULT {
             // Filters are only recorded. injectRequest raises every injected request to all
             // handlers, whatever filters were added.
             record({{"call", "AddWebResourceRequestedFilter"}, {"uri", utf8(uri)}, {"context", context}});
             return S_OK;
         })},
        {123, fn(+[](WebView*, LPCWSTR uri, int context, unsigned kinds) -> HRESULT {
             record({{"call", "AddWebResourceRequestedFilterWithRequestSourceKinds"},
                     {"uri", utf8(uri)},
                     {"context", context},
                     {"kinds", kinds}});
             return S_OK;
         })},
    });
    return table;
}

void** controllerVtable() {
    static void** table = makeVtable<38>({
        {3, fn(+[](Controller*, BOOL* out) { return boolOut(TRUE, out); })},
        {4, fn(+[](Controller*, BOOL visible) -> HRESULT {
             record({{"call", "put_IsVisible"}, {"value", visible != FALSE}});
             return S_OK;
         })},
        {6, fn(+[](Controller*, RECT bounds) -> HRESULT {
             // Bounds are recorded as [left, top, right, bottom].
             record({{"call", "put_Bounds"}, {"bounds", {bounds.left, bounds.top, bounds.right, bounds.bottom}}});
             return S_OK;
         })},
        {12, fn(+[](Controller*, int reason) -> HRESULT {
             record({{"call", "MoveFocus"}, {"reason", reason}});
             return S_OK;
         })},
        {23, fn(+[](Controller*) -> HRESULT {
             record({{"call", "NotifyParentWindowPositionChanged"}});
             return S_OK;
         })},
        {24, fn(+[](Controller*) -> HRESULT {
             // Close only records the call. The view and its handlers stay alive.
             record({{"call", "Close"}});
             return S_OK;
         })},
        {25, fn(+[](Controller* self, Object** out) -> HRESULT {
             addRef(self->webview);
             *out = self->webview;
             record({{"call", "get_CoreWebView2"}});
             return S_OK;
         })},
        {37, fn(+[](Controller*, BOOL allow) -> HRESULT {
             record({{"call", "put_AllowExternalDrop"}, {"value", allow != FALSE}});
             return S_OK;
         })},
    });
    return table;
}

void** environmentVtable() {
    static void** table = makeVtable<8>({
        {3, fn(+[](Environment* self, HWND parent, void* handler) -> HRESULT {
             // Records whether the parent is a real window. The controller's creation happens in a
             // later task.
             record({{"call", "CreateCoreWebView2Controller"}, {"parentIsWindow", IsWindow(parent) != FALSE}});
             hostAddRef(handler);
             later([self, parent, handler] {
                 const HRESULT error = hresultFrom(script().value("controllerError", json()));
                 // A failure from "controllerError" reaches the handler as that HRESULT with a
                 // null controller.
                 if (FAILED(error)) {
                     record({{"call", "controller completion"}, {"error", hex(error)}});
                     callSlot(handler, 3, error, static_cast<Object*>(nullptr));
                 } else {
                     auto* view =
                         make<WebView>(webviewVtable(), "ICoreWebView2",
                                       {"76eceacb-0462-4d94-ac83-423a6793775e", "9E8F0CF8-E670-4B5E-B2BC-73E061E3184C",
                                        "db75dfc7-a857-4632-a398-6969dde26c0a"});
                     // The view keeps the environment and the parent window. The parent is the
                     // window that closeWhenDone later closes.
                     view->environment = self;
                     view->parent = parent;
                     auto* controller = make<Controller>(
                         controllerVtable(), "ICoreWebView2Controller",
                         {"4d00c0d1-9434-4eb6-8078-8697a560334f", "c979903e-d4ca-4228-92eb-47ee3fa96eab",
                          "f9614724-5d2b-41dc-aef7-73d62b51543b", "97d418d5-a426-4e49-a151-e1a10f327d9e"});
                     controller->parent = parent;
                     controller->webview = view;
                     record({{"call", "controller completion"}, {"error", hex(S_OK)}});
                     callSlot(handler, 3, S_OK, static_cast<Object*>(controller));
                 }
                 // The reference taken before queuing is dropped on both paths, after the handler
                 // has run.
                 hostRelease(handler);
             });
             return S_OK;
         })},
        {4,
         fn(+[](Environment*, IStream* content, int status, LPCWSTR reason, LPCWSTR headers, Object** out) -> HRESULT {
             // With "refuseResponses", every call is recorded. Calls fail with E_INVALIDARG except
             // a 400 response with no content stream, which goes on to be built.
             if (script().value("refuseResponses", false)) {
                 record({{"call", "CreateWebResourceResponse"}, {"refused", true}, {"status", status}});
                 if (status != 400 || content) return E_INVALIDARG;
             }
             auto* response = make<Response>(responseVtable(), "ICoreWebView2WebResourceResponse",
                                             {"aafcc94f-fa27-48fd-97df-830ef75aaec9"});
             response->status = status;
             response->reason = utf8(reason);
             response->headers = utf8(headers);
             response->hasBody = content != nullptr;
             // The stream is read in full now, so the recorded body does not depend on the stream
             // afterwards.
             response->body = readStream(content);
             *out = response;
             return S_OK;
         })},
        {5, fn(+[](Environment*, LPWSTR* out) { return copyOut("138.0.3351.48", out); })},
    });
    return table;
}

// Questions the host's options object through its vtable; null options give JSON null. The string
// getters at slots 3, 5 and 7 are recorded as UTF-8, or as the hex HRESULT when they fail. Slot 9
// gives a boolean. QueryInterface at slot 0 is asked for each listed interface ID.
json describeOptions(void* options) {
    if (!options) return nullptr;
    json out;
    const std::pair<int, const char*> strings[] = {
        {3, "additionalBrowserArguments"}, {5, "language"}, {7, "targetCompatibleBrowserVersion"}};
    for (const auto& [slot, name] : strings) {
        LPWSTR value = nullptr;
        const HRESULT hr = callSlot(options, slot, &value);
        out[name] = SUCCEEDED(hr) ? json(utf8(value)) : json(hex(hr));
        // CoTaskMemFree accepts null, so a getter that failed without writing is also handled.
        CoTaskMemFree(value);
    }
    // Starts as TRUE, and the slot 9 result is ignored, so a failing getter records true.
    BOOL sso = TRUE;
    callSlot(options, 9, &sso);
    out["allowSingleSignOnUsingOSPrimaryAccount"] = sso != FALSE;
    const std::pair<const char*, const char*> interfaces[] = {
        {"IUnknown", "00000000-0000-0000-c000-000000000046"},
        {"ICoreWebView2EnvironmentOptions", "2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5"},
        {"ICoreWebView2EnvironmentOptions2", "ff85c98a-1ba7-4a6b-90c8-2b752c89e9e2"},
        {"ICoreWebView2EnvironmentOptions3", "4a5c436e-a9e3-4a2e-89c3-910d3513f5cc"},
        {"ICoreWebView2EnvironmentOptions4", "ac52d13f-0d38-475a-9dca-876580d6793e"}};
    for (const auto& [name, iid] : interfaces) {
        void* found = nullptr;
        const GUID wanted = guid(iid);
        const HRESULT hr = callSlot(options, 0, &wanted, &found);
        // An interface counts as answered only if the call succeeds and also returns a non-null
        // pointer. Any pointer returned is released right away.
        out["answers"][name] = SUCCEEDED(hr) && found;
        if (found) hostRelease(found);
    }
    return out;
}

}  // namespace
}  // namespace standin

using namespace standin;

// Records the arguments, the options and WEBVIEW2_BROWSER_EXECUTABLE_FOLDER. It then returns
// "environmentResult" if that is a failure. Otherwise it completes in a later task with
// "environmentError", passing a new Environment only on success. A null handler gives E_POINTER,
// and only after the entry has been recorded.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserExecutableFolder, PCWSTR userDataFolder, void* options,
                                             void* handler) {
    // Read as the loader reads it: from the process environment, not a C runtime's copy.
    wchar_t fixed[MAX_PATH] = L"";
    // A return of 0 means the variable is unset or empty, and either is recorded as null.
    const bool hasFixed = GetEnvironmentVariableW(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", fixed, MAX_PATH) > 0;
    record({{"call", "CreateCoreWebView2EnvironmentWithOptions"},
            {"browserExecutableFolder", browserExecutableFolder ? json(utf8(browserExecutableFolder)) : json(nullptr)},
            {"userDataFolder", userDataFolder ? json(utf8(userDataFolder)) : json(nullptr)},
            {"options", describeOptions(options)},
            {"envBrowserExecutableFolder", hasFixed ? json(utf8(fixed)) : json(nullptr)}});
    const HRESULT result = hresultFrom(script().value("environmentResult", json()));
    if (FAILED(result)) return result;  // as the real loader without a runtime: the handler is never called
    if (!handler) return E_POINTER;
    hostAddRef(handler);
    later([handler] {
        const HRESULT error = hresultFrom(script().value("environmentError", json()));
        Object* environment = nullptr;
        // On failure the handler receives the error with a null environment.
        if (SUCCEEDED(error))
            environment = make<Environment>(environmentVtable(), "ICoreWebView2Environment",
                                            {"b96d755e-0319-4e92-a296-23436f46a1fc"});
        record({{"call", "environment completion"}, {"error", hex(error)}});
        callSlot(handler, 3, error, environment);
        hostRelease(handler);
    });
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2Environment(void* handler) {
    // Every argument except the handler is null, so the record has the same shape, with null
    // folders and null options.
    return CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, handler);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* version) {
    // The first argument is ignored. Every call returns the same fixed version string.
    record({{"call", "GetAvailableCoreWebView2BrowserVersionString"}});
    return copyOut("138.0.3351.48", version);
}
