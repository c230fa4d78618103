#pragma once
// The app scheme: every document, script, style, font and image the web view asks for is answered
// from the embedded asset table.
#include <string>
#include <string_view>

#include "content/asset_table.hpp"
#include "window/scheme.hpp"

namespace morvane {

inline constexpr std::string_view kAppScheme = "app";

// The origin sent with every response of a web view created with `startUrl`. Where private schemes
// are reached as HTTP on "<scheme>.localhost", pass httpFormOfPrivateSchemes = true.
std::string windowOrigin(std::string_view startUrl, bool httpFormOfPrivateSchemes);

// "app://localhost/a/b.css?x#y" -> "a/b.css"; the root -> "index.html".
std::string requestNameFromUrl(std::string_view url);
// Request name -> table key, with Windows path rules; ".." is never resolved.
std::string assetKeyFor(std::string_view requestName);
// Content type from the body's signature, else from the request name's extension.
std::string_view contentTypeFor(std::string_view body, std::string_view requestName);

class AppSchemeHandler {
public:
    AppSchemeHandler(const AssetTable& assets, std::string windowOrigin)
        : assets_(assets), windowOrigin_(std::move(windowOrigin)) {}

    // Only the URL matters: every method is answered alike.
    SchemeResponse handle(const SchemeRequest& request) const;

    // The handler in the form the web view layer calls: it answers at once.
    static SchemeHandler forWebView(const AssetTable& assets, std::string windowOrigin);

private:
    const AssetTable& assets_;
    std::string windowOrigin_;
};

}  // namespace morvane
