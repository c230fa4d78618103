/*
 * Checks that defaultWindowIcon yields a 256 by 256 image with four bytes per pixel. No two
 * adjacent bytes differing would mean an all-uniform buffer.
 */
#include "ground/rgba_image.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(DefaultWindowIcon, IsTheDecoded256PixelSquare) {
    const RgbaImage& icon = defaultWindowIcon();
    EXPECT_EQ(icon.width, 256u);
    EXPECT_EQ(icon.height, 256u);
    ASSERT_EQ(icon.pixels.size(), 256u * 256u * 4u);
    EXPECT_NE(std::adjacent_find(icon.pixels.begin(), icon.pixels.end(), std::not_equal_to<>()), icon.pixels.end())
        << "every byte has the same value";
}

}  // namespace
}  // namespace morvane
