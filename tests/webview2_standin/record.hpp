#pragma once
// The stand-in's two files: the script a test gives it (MORVANE_WV2_SCRIPT, one JSON object) and the
// record of every call the host made (MORVANE_WV2_RECORD, one JSON object per line).
#include <windows.h>

#include <nlohmann/json.hpp>

#include <string>

namespace standin {

using nlohmann::json;

const json& script();
void record(json entry);

std::string utf8(const wchar_t* text);  // null -> ""
std::wstring wide(const std::string& text);
std::string base64(const std::string& bytes);
std::string base64Decode(const std::string& text);
HRESULT hresultFrom(const json& value);  // "0x80070002" or a number

}  // namespace standin
