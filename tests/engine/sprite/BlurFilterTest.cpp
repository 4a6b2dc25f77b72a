#include <numeric>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/sprite/BlurFilter.h"

using namespace engine;

namespace {

// A 7 x 3 transparent image with one opaque red pixel in the middle.
Pixels dot() {
    Pixels px;
    px.width = 7;
    px.height = 3;
    px.rgba.assign(7 * 3 * 4, 0);
    auto* p = &px.rgba[(1 * 7 + 3) * 4];
    p[0] = 255, p[3] = 255;
    return px;
}

const std::uint8_t* at(const Pixels& px, int x, int y) {
    return &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
}

}  // namespace

TEST(BlurFilter, SpreadsAlongOneAxisOnlyWithoutDarkening) {
    Pixels h = blurPixels(dot(), BlurDirection::Horizontal, 2);
    ASSERT_EQ(h.width, 7);
    int alphaSum = 0;
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(at(h, x, 0)[3], 0);
        EXPECT_EQ(at(h, x, 2)[3], 0);
        alphaSum += at(h, x, 1)[3];
        // A transparent neighbourhood must not pull the colour towards black.
        if (at(h, x, 1)[3] > 0) {
            EXPECT_EQ(at(h, x, 1)[0], 255) << x;
        }
    }
    EXPECT_NEAR(alphaSum, 255, 4);
    EXPECT_GT(at(h, 1, 1)[3], 0);
    EXPECT_EQ(at(h, 2, 1)[3], at(h, 4, 1)[3]);
    EXPECT_LT(at(h, 3, 1)[3], 255);

    Pixels v = blurPixels(dot(), BlurDirection::Vertical, 1, 1);  // grown by one row each side
    ASSERT_EQ(v.width, 7);
    ASSERT_EQ(v.height, 5);
    EXPECT_GT(at(v, 3, 1)[3], 0);
    EXPECT_GT(at(v, 3, 3)[3], 0);
    EXPECT_EQ(at(v, 2, 2)[3], 0);
}

TEST(BlurFilter, ReplacesTheImageTextureAndKeepsItsSize) {
    auto img = Image::create(nullptr, "GFX/not-there.png", 7, 3);
    EXPECT_FALSE(applyBlur(*img, BlurDirection::Horizontal, 2));  // nothing to blur
    auto original = Texture::fromPixels(dot());
    img->setTexture(original);
    ASSERT_TRUE(applyBlur(*img, BlurDirection::Horizontal, 2));
    ASSERT_NE(img->texture(), original);
    EXPECT_EQ(img->texture()->width(), 7);
    EXPECT_EQ(img->width(), 7);
    EXPECT_GT(img->texture()->pixels().rgba[(7 + 1) * 4 + 3], 0);
    EXPECT_EQ(original->pixels().rgba[(7 + 1) * 4 + 3], 0);  // the source is left alone
}
