#pragma once
// Where the engine finds the web-process extension: a folder only this user can write, holding
// exactly the bytes compiled into the executable and no other module.
#include <optional>
#include <string>
#include <string_view>

namespace morvane::gtk {

std::string_view embeddedWebExtension();

// Prepares <base>/morvane-web-extension-<digest>/ and returns it; nullopt with the reason in why when
// no base folder is usable or the folder is not private.
std::optional<std::string> prepareWebExtensionFolder(const std::string& base, std::string& why);

// The base folder: the user's runtime folder, else the given data folder; empty if neither exists.
std::string webExtensionBase(const std::optional<std::string>& dataFolder);

}  // namespace morvane::gtk
