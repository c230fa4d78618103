/*
 * The IUnknown methods shared by every fake runtime object, plus a reader for GUIDs written as
 * text.
 */
#include "fake_object.hpp"

#include <cstdio>

namespace standin {

// Accepts IUnknown and any GUID in the object's list. Every interface is answered with the same
// object pointer, since one vtable serves them all. Each success adds a reference; a null `out`
// gives E_POINTER before anything else.
HRESULT STDMETHODCALLTYPE queryInterface(Object* self, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    bool known = IsEqualIID(iid, IID_IUnknown);
    for (const GUID& own : self->iids) known = known || IsEqualIID(iid, own);
    if (!known) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    addRef(self);
    *out = self;
    return S_OK;
}

ULONG STDMETHODCALLTYPE addRef(Object* self) { return ++self->refs; }
// Objects of the fake runtime live until the process ends.
ULONG STDMETHODCALLTYPE release(Object* self) { return self->refs > 1 ? --self->refs : 1; }

// Fields the text does not supply stay zero, because every target starts zeroed and the `sscanf`
// result is not checked.
GUID guid(const char* text) {
    GUID g{};
    unsigned long d1 = 0;
    unsigned d2 = 0, d3 = 0, b[8] = {};
    std::sscanf(text, "%8lx-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5],
                &b[6], &b[7]);
    g.Data1 = d1;
    g.Data2 = static_cast<unsigned short>(d2);
    g.Data3 = static_cast<unsigned short>(d3);
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<unsigned char>(b[i]);
    return g;
}

}  // namespace standin
