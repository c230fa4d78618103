#pragma once
// Facts about the user's session that the platform provides; each window backend implements them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morvane {

// The user's interface language as a locale name, e.g. "de-DE"; "en-US" when none is set.
std::string userInterfaceLanguage();

// The running platform's name, as pages are told it.
std::string_view platformName();

// Whether the web view reaches private schemes as HTTP on "<scheme>.localhost" (WebView2) rather
// than as schemes of their own.
bool privateSchemesAsHttp();

// Sets a variable of the process environment, as libraries loaded later read it.
void setProcessEnvironmentVariable(const std::string& name, const std::string& value);

// Fills out from the system's cryptographic random generator; throws std::runtime_error on failure.
void fillWithRandomBytes(std::span<std::uint8_t> out);

}  // namespace morvane
