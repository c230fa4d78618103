#pragma once
// Small COM helpers: an owning reference, host-implemented objects with a counting IUnknown, and
// strings the runtime hands out with CoTaskMemAlloc.
#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace morvane::webview2 {

// Owns one reference to a COM object.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef& other) : ptr_(other.ptr_) {
        if (ptr_) ptr_->AddRef();
    }
    ComRef(ComRef&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~ComRef() {
        if (ptr_) ptr_->Release();
    }

    // Shares an object the caller keeps its own reference to.
    static ComRef share(T* ptr) {
        if (ptr) ptr->AddRef();
        ComRef ref;
        ref.ptr_ = ptr;
        return ref;
    }
    // Takes over a reference, e.g. the one a constructor or a getter handed out.
    static ComRef adopt(T* ptr) {
        ComRef ref;
        ref.ptr_ = ptr;
        return ref;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For getters with an out parameter: releases what is held first.
    T** put() {
        *this = ComRef();
        return &ptr_;
    }

    // QueryInterface for one of our declared interfaces; empty when the object lacks it.
    template <class U>
    ComRef<U> query() const {
        ComRef<U> out;
        if (ptr_) ptr_->QueryInterface(U::kIid, reinterpret_cast<void**>(out.put()));
        return out;
    }

private:
    T* ptr_ = nullptr;
};

// The IUnknown of an object the host implements for one interface.
template <class Interface>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Interface::kIid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> refs_{1};
};

// A completion or event handler whose Invoke calls a function.
template <class Interface, class... Args>
class Callback final : public ComObject<Interface> {
public:
    explicit Callback(std::function<HRESULT(Args...)> invoke) : invoke_(std::move(invoke)) {}
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return invoke_(args...); }

private:
    std::function<HRESULT(Args...)> invoke_;
};

template <class Interface, class... Args, class Fn>
ComRef<Interface> makeCallback(Fn fn) {
    return ComRef<Interface>::adopt(new Callback<Interface, Args...>(std::function<HRESULT(Args...)>(std::move(fn))));
}

// A string the runtime allocated with CoTaskMemAlloc, freed when this goes.
class CoTaskString {
public:
    CoTaskString() = default;
    CoTaskString(const CoTaskString&) = delete;
    CoTaskString& operator=(const CoTaskString&) = delete;
    ~CoTaskString() { CoTaskMemFree(text_); }
    LPWSTR* put() {
        CoTaskMemFree(text_);
        text_ = nullptr;
        return &text_;
    }
    const wchar_t* get() const { return text_ ? text_ : L""; }

private:
    LPWSTR text_ = nullptr;
};

// A CoTaskMemAlloc copy, as getters of host-implemented interfaces must return.
inline HRESULT coTaskCopy(const std::wstring& text, LPWSTR* out) {
    if (!out) return E_POINTER;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out) return E_OUTOFMEMORY;
    std::copy(text.c_str(), text.c_str() + text.size() + 1, *out);
    return S_OK;
}

}  // namespace morvane::webview2
