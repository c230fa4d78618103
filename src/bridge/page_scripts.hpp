#pragma once
// The scripts every document of a web view starts with, filled in for that web view.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct WebviewLabels {
    std::string windowLabel;
    std::string label;
};

struct PageEnvironment {
    std::string invokeKey;
    std::string osName;  // "linux", "windows", ...
    std::string messageHandler;
    std::vector<std::string> windows;
    std::vector<WebviewLabels> webviews;
    WebviewLabels current;
    bool freezePrototype = false;
    std::vector<std::string> groupScripts;  // in the order the command groups were registered
};

std::vector<std::string> buildPageScripts(const PageEnvironment& environment);

// Replaces the page's window and web-view lists.
std::string metadataRefreshScript(const std::vector<std::string>& windows, const std::vector<WebviewLabels>& webviews);

// A page script with every "@NAME@" replaced by its value; throws std::logic_error if the script
// is missing or a placeholder is left.
std::string fillPageScript(std::string_view fileName, const std::map<std::string, std::string>& values);

// A JavaScript literal for text (JSON string syntax, ASCII only).
std::string jsString(std::string_view text);

inline constexpr std::string_view kDragRegionAttribute = "data-morvane-drag-region";

}  // namespace morvane
