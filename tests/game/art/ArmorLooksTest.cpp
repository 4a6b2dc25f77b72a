// Every armor look must be told from every other at the game's size: the player
// picks looks by sight in the transmute screens, and two looks that draw alike
// cannot be told apart there or in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sprite/Sprite.h"
#include "game/anim/SheetFromDescriptor.h"
#include "game/data/SheetDescriptor.h"
#include "tests/support/EngineFixture.h"

namespace {

class ArmorLooks : public dctest::EngineFixture {
protected:
    // The hero's figure (cell columns 32..63, rows 27..68) of one frame, one sample per
    // logical pixel, read back from the window.
    std::vector<std::uint32_t> figure(const std::string& sheetName, int frame) {
        const game::SheetDescriptor* d = game::DATA::load(sheetName);
        EXPECT_NE(d, nullptr) << sheetName;
        if (!d) return {};
        auto img = engine::SheetImage::create(stage(), game::makeImageSheet(*d), frame);
        img->setPosition(240, 160);
        eng().render();
        engine::Pixels px = eng().readPixels();
        img->removeSelf();
        std::vector<std::uint32_t> out;
        for (int y = 27; y < 69; ++y)
            for (int x = 32; x < 64; ++x) {
                engine::Point w = eng().logicalToWindow(240 + x + 0.5f - 48, 160 + y + 0.5f - 48);
                const auto* p = &px.rgba[(static_cast<size_t>(w.y) * px.width + static_cast<size_t>(w.x)) * 4];
                out.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
            }
        return out;
    }
};

// Samples whose colours differ by more than a shade step.
int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        int d = 0;
        for (int s : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255)));
        n += d > 24;
    }
    return n;
}

}  // namespace

TEST_F(ArmorLooks, EveryLookDrawsItsOwnPictureInEveryWalk) {
    std::vector<std::string> armors;
    for (const auto& name : game::DATA::allNames())
        if (name.rfind("armor_", 0) == 0) armors.push_back(name);
    ASSERT_EQ(armors.size(), 72u);
    // Standing facing down, striding right, standing facing up.
    for (int frame : {1, 6, 13}) {
        std::vector<std::vector<std::uint32_t>> pics;
        for (const auto& a : armors) pics.push_back(figure(a, frame));
        for (size_t i = 0; i < armors.size(); ++i)
            for (size_t j = i + 1; j < armors.size(); ++j)
                EXPECT_GE(differing(pics[i], pics[j]), 30)
                    << armors[i] << " and " << armors[j] << " look alike in frame " << frame;
    }
}
