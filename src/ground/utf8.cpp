#include "ground/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace morvane {

namespace {

struct Sequence {
    bool valid;
    size_t length;  // of the valid sequence, or of the maximal ill-formed prefix (at least 1)
};

// Scans one sequence at `i` by the well-formed ranges of Unicode's table 3-7; an ill-formed one
// counts as its maximal prefix, so each is replaced by exactly one U+FFFD.
Sequence scan(std::string_view s, size_t i) {
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {true, 1};
    size_t expected = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        expected = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        expected = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        expected = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return {false, 1};
    }
    size_t k = 1;
    for (; k < expected && i + k < s.size(); ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        const bool inRange = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!inRange) break;
    }
    return {k == expected, k};
}

// Index of the first non-ASCII byte at or after `i`; eight bytes at a time, since pages are mostly ASCII.
size_t skipAscii(std::string_view s, size_t i) {
    for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t asciiEnd = skipAscii(bytes, i);
        out.append(bytes.substr(i, asciiEnd - i));
        if ((i = asciiEnd) == bytes.size()) break;
        const Sequence seq = scan(bytes, i);
        if (seq.valid)
            out.append(bytes.substr(i, seq.length));
        else
            out += "\xEF\xBF\xBD";
        i += seq.length;
    }
    return out;
}

std::string toValidUtf8(std::string&& bytes) {
    for (size_t i = skipAscii(bytes, 0); i < bytes.size(); i = skipAscii(bytes, i)) {
        const Sequence seq = scan(bytes, i);
        if (!seq.valid) return toValidUtf8(std::string_view(bytes));
        i += seq.length;
    }
    return std::move(bytes);
}

}  // namespace morvane
