/*
 * Supplies the runtime's environment options object, a COM object whose getters hand out
 * CoTaskMemAlloc copies of the stored strings for the caller to free, and whose setters overwrite
 * them. The engine arguments and language come from the constructor. The target version starts as
 * kTargetBrowserVersion, and single sign-on starts off. Its reference count starts at 1, so the
 * creator holds the first reference.
 */
#pragma once
// The options handed to environment creation: engine arguments, UI language, and the runtime
// version this binding was written against.
#include <string>

#include "window/win32/webview2/com.hpp"
#include "window/win32/webview2/webview2_abi.hpp"

namespace morvane::webview2 {

// The runtime version whose documented interfaces the declarations follow.
inline constexpr const wchar_t* kTargetBrowserVersion = L"138.0.3351.48";

class EnvironmentOptions final : public ComObject<ICoreWebView2EnvironmentOptions> {
public:
    EnvironmentOptions(std::wstring engineArgs, std::wstring language)
        : engineArgs_(std::move(engineArgs)), language_(std::move(language)) {}

    // The runtime owns the returned copy; a null out pointer gets E_POINTER from coTaskCopy.
    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
        return coTaskCopy(engineArgs_, value);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override {
        return assign(engineArgs_, value);
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return coTaskCopy(language_, value); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override { return assign(language_, value); }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
        return coTaskCopy(targetVersion_, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override {
        return assign(targetVersion_, value);
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
        // A null out pointer is refused with E_POINTER, as the string getters refuse it.
        if (!allow) return E_POINTER;
        *allow = singleSignOn_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override {
        singleSignOn_ = allow;
        return S_OK;
    }

private:
    static HRESULT assign(std::wstring& field, LPCWSTR value) {
        // A null value stores an empty string instead of failing.
        field = value ? value : L"";
        return S_OK;
    }

    std::wstring engineArgs_;
    std::wstring language_;
    std::wstring targetVersion_ = kTargetBrowserVersion;
    BOOL singleSignOn_ = FALSE;
};

}  // namespace morvane::webview2
