/*
 * Support for the scripted fake runtime. It loads a JSON script named by MORVANE_WV2_SCRIPT once,
 * and appends one JSON line per event to the file named by MORVANE_WV2_RECORD. It also converts
 * between UTF-16 and UTF-8, encodes and decodes Base64, and reads HRESULTs from script values.
 */
#include "record.hpp"

#include "window/win32/wide_text.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace standin {

// Loaded on the first call and kept after that. A missing variable, an unreadable file, a parse
// failure (parsing without exceptions) or a non-object all give an empty object.
const json& script() {
    static const json loaded = [] {
        const char* path = std::getenv("MORVANE_WV2_SCRIPT");
        if (!path) return json::object();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json parsed = json::parse(text.str(), nullptr, false);
        return parsed.is_object() ? parsed : json::object();
    }();
    return loaded;
}

void record(json entry) {
    // Opened once, in append mode. Without the variable, every record is dropped.
    static std::FILE* out = [] {
        const char* path = std::getenv("MORVANE_WV2_RECORD");
        return path ? std::fopen(path, "ab") : nullptr;
    }();
    if (!out) return;
    // One line per entry, with no indent. Invalid UTF-8 in strings is replaced instead of
    // throwing.
    const std::string line = entry.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);  // the host may end with ExitProcess at any time
}

// A null pointer gives an empty string.
std::string utf8(const wchar_t* text) { return text ? morvane::narrow(text) : std::string(); }

std::wstring wide(const std::string& text) { return morvane::widen(text); }

static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard padded Base64 over whole groups of three bytes. For "ab", the loop is skipped, and the
// two-byte tail gives "YWI=".
std::string base64(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// Skips every character outside the alphabet, including "=" and whitespace. `strchr` also matches
// the terminating NUL, which is why `c` itself is checked. Leftover bits fewer than eight are
// dropped.
std::string base64Decode(const std::string& text) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        if (!at || !c) continue;
        value = (value << 6) | static_cast<unsigned>(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// A number is cast directly. A string is parsed with base 0, so "0x80004001" is read as hex. Any
// other value gives S_OK.
HRESULT hresultFrom(const json& value) {
    if (value.is_number()) return static_cast<HRESULT>(value.get<long long>());
    if (value.is_string()) return static_cast<HRESULT>(std::strtoul(value.get<std::string>().c_str(), nullptr, 0));
    return S_OK;
}

}  // namespace standin
