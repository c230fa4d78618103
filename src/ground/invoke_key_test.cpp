/*
 * Tests Z85 encoding against a fixed vector, the lowest and highest group values, empty input and
 * a length that is not a multiple of four. It also checks that invoke keys built from the system
 * random source are 20 characters long, use only the alphabet and differ between calls.
 */
#include "ground/invoke_key.hpp"
#include "window/user_environment.hpp"

#include <array>
#include <string_view>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// A separate copy of the encoder's alphabet, so a key holding any other character fails the check
// below.
constexpr std::string_view kZ85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

TEST(Z85, EncodesThePublishedTestVector) {
    const std::array<std::uint8_t, 8> bytes{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(z85Encode(bytes), "HelloWorld");
}

TEST(Z85, EncodesTheExtremesOfAGroup) {
    EXPECT_EQ(z85Encode(std::array<std::uint8_t, 4>{0, 0, 0, 0}), "00000");
    EXPECT_EQ(z85Encode(std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}), "%nSc0");
    EXPECT_EQ(z85Encode(std::span<const std::uint8_t>{}), "");
}

TEST(Z85, RefusesInputThatIsNotWholeGroups) {
    EXPECT_THROW(z85Encode(std::array<std::uint8_t, 5>{}), std::invalid_argument);
}

// Two draws of 16 random bytes are taken to differ, so the inequality shows that fresh bytes are
// drawn on each call.
TEST(InvokeKey, IsTwentyZ85CharactersAndFreshEachTime) {
    std::string first = makeInvokeKey(fillWithRandomBytes);
    std::string second = makeInvokeKey(fillWithRandomBytes);
    EXPECT_NE(first, second);
    for (const std::string& key : {first, second}) {
        EXPECT_EQ(key.size(), 20u);
        EXPECT_EQ(key.find_first_not_of(kZ85Alphabet), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace morvane
