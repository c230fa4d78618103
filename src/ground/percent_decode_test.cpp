#include "ground/percent_decode.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

using namespace std::string_literals;

TEST(PercentDecode, DecodesEscapesAndKeepsEveryOtherByte) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a%20b+c", "a b+c"},
        {"%41%4a%4A", "AJJ"},
        {"%2F%5c", "/\\"},
        {"%00", "\0"s},
        {"a\0%41b"s, "a\0Ab"s},  // a raw NUL is one more byte, not the end
        {"%FF%fe", "\xFF\xFE"},
        {"%", "%"},  // incomplete or invalid escapes stay as written
        {"%4", "%4"},
        {"%zz%4g", "%zz%4g"},
        {"100%", "100%"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(percentDecode(text), decoded) << text;
}

}  // namespace
}  // namespace morvane
