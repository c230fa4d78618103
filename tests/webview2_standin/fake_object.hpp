#pragma once
// Objects of the scripted fake runtime. Each is laid out as a COM object (vtable pointer first);
// its vtable is built by slot number, straight from the runtime's documented slot order, and every
// slot it does not implement records the call, so a host that calls a wrong slot is caught.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace standin {

void recordUnimplemented(const char* interfaceName, int slot);

struct Object {
    void** vtable;
    std::atomic<ULONG> refs{1};
    const char* name;
    std::vector<GUID> iids;  // answered by QueryInterface besides IUnknown
};

using Slot = std::pair<int, void*>;

HRESULT STDMETHODCALLTYPE queryInterface(Object* self, REFIID iid, void** out);
ULONG STDMETHODCALLTYPE addRef(Object* self);
ULONG STDMETHODCALLTYPE release(Object* self);

template <int N>
HRESULT STDMETHODCALLTYPE unimplemented(Object* self) {
    recordUnimplemented(self->name, N);
    return E_NOTIMPL;
}

template <std::size_t Size, std::size_t... I>
std::array<void*, Size> stubs(std::index_sequence<I...>) {
    return {reinterpret_cast<void*>(&unimplemented<static_cast<int>(I)>)...};
}

// A vtable of `Size` slots: IUnknown, the given slots, and recording stubs elsewhere.
template <std::size_t Size>
void** makeVtable(std::initializer_list<Slot> slots) {
    auto* table = new std::array<void*, Size>(stubs<Size>(std::make_index_sequence<Size>{}));
    (*table)[0] = reinterpret_cast<void*>(&queryInterface);
    (*table)[1] = reinterpret_cast<void*>(&addRef);
    (*table)[2] = reinterpret_cast<void*>(&release);
    for (const auto& [slot, fn] : slots) (*table)[static_cast<std::size_t>(slot)] = fn;
    return table->data();
}

template <class Fn>
void* fn(Fn* f) {
    return reinterpret_cast<void*>(f);
}

// Calls slot `slot` of a host-implemented object, by number.
template <class R = HRESULT, class... A>
R callSlot(void* object, int slot, A... args) {
    auto target = reinterpret_cast<R(STDMETHODCALLTYPE*)(void*, A...)>((*static_cast<void***>(object))[slot]);
    return target(object, args...);
}

inline ULONG hostAddRef(void* object) { return callSlot<ULONG>(object, 1); }
inline ULONG hostRelease(void* object) { return callSlot<ULONG>(object, 2); }

GUID guid(const char* text);  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"

}  // namespace standin
