/*
 * Turns OLE drag-and-drop over a window into window events that carry the dragged file paths.
 * acceptFileDrops registers a FileDropTarget with OLE, which then calls DragEnter, DragOver
 * repeatedly, and finally DragLeave or Drop. DragEnter records in hasFiles_ whether the data held
 * any files. Later callbacks emit events and offer a copy effect only when it did, so drags of
 * other data produce no events. Positions go out in client coordinates.
 */
#include "window/win32/drop_target.hpp"

#include <ole2.h>
#include <shellapi.h>

#include <atomic>
#include <vector>

#include "window/win32/wide_text.hpp"

namespace morvane {
namespace {

std::vector<std::string> droppedPaths(IDataObject* data) {
    std::vector<std::string> paths;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium))) return paths;
    if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        // The index 0xFFFFFFFF asks for the number of files rather than for a name.
        UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Called with no buffer, DragQueryFileW returns the length without the terminator,
            // hence the extra character; the resize then drops the terminator from the copied
            // text.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            paths.push_back(narrow(path));
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return paths;
}

class FileDropTarget final : public IDropTarget {
public:
    explicit FileDropTarget(HWND window, std::function<void(const WindowEvent&)> emit)
        : window_(window), emit_(std::move(emit)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count starts at 1 for the creator; when it reaches 0 the object deletes itself and
        // must not be touched afterwards.
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect) override {
        WindowEvent event = at(WindowEvent::Kind::DragEntered, point);
        event.paths = droppedPaths(data);
        hasFiles_ = !event.paths.empty();
        if (hasFiles_) emit_(event);
        *effect = hasFiles_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL point, DWORD* effect) override {
        if (hasFiles_) emit_(at(WindowEvent::Kind::DragOver, point));
        *effect = hasFiles_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        if (hasFiles_) emit_(WindowEvent(WindowEvent::Kind::DragCancelled));
        hasFiles_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override {
        WindowEvent event = at(WindowEvent::Kind::Dropped, point);
        event.paths = droppedPaths(data);
        if (!event.paths.empty()) emit_(event);
        // Cleared because the drag is over whether or not any files were dropped.
        hasFiles_ = false;
        *effect = event.paths.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
        return S_OK;
    }

private:
    // Drop positions are reported in client coordinates.
    WindowEvent at(WindowEvent::Kind kind, POINTL screen) const {
        POINT point{screen.x, screen.y};
        ScreenToClient(window_, &point);
        WindowEvent event(kind);
        event.position = {point.x, point.y};
        return event;
    }

    HWND window_;
    std::function<void(const WindowEvent&)> emit_;
    std::atomic<ULONG> references_{1};
    bool hasFiles_ = false;
};

}  // namespace

bool acceptFileDrops(HWND window, std::function<void(const WindowEvent&)> emit) {
    auto* target = new FileDropTarget(window, std::move(emit));
    HRESULT result = RegisterDragDrop(window, target);  // OLE holds its own reference
    // Drops the creator's reference: if registration failed, the count falls to 0 and the target
    // is deleted here; otherwise OLE's reference keeps it alive.
    target->Release();
    return SUCCEEDED(result);
}

}  // namespace morvane
