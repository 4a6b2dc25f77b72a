// The hero, his weapon and his shield are three sprites that the game places at
// fixed offsets from one another. Drawn through the engine, the weapon's grip must
// land on the hero's hand and the shield on his body, in every walk frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sprite/Sprite.h"
#include "game/anim/SheetFromDescriptor.h"
#include "game/data/SheetDescriptor.h"
#include "tests/support/EngineFixture.h"

namespace {

// The game scene's placement of the weapon and shield beside the hero, per walk and
// walk position (1 and 3 stand, 2 and 4 stride): scales and offsets from the hero.
struct Place { float xs, ys, dx, dy; };
struct Row { const char* walk; int first; Place weapon[3]; Place shield[3]; };  // [stand, pos 2, pos 4]
const Row kRows[] = {
    {"down", 1, {{1, -1, 0, 12}, {1, -1, 2, 14}, {1, -1, 0, 16}}, {{1, 1, 0, 0}, {1, 1, 0, 2}, {1, 1, 0, 2}}},
    {"right", 5, {{-1, -1, -14, 14}, {-1, -1, -18, 16}, {-1, -1, -12, 14}}, {{1, 1, -6, 0}, {1, 1, -4, 0}, {1, 1, -8, 0}}},
    {"left", 9, {{1, -1, 12, 8}, {1, -1, 10, 8}, {1, -1, 16, 8}}, {{1, 1, -8, 0}, {1, 1, -4, 0}, {1, 1, -10, 0}}},
    {"up", 13, {{-1, -1, 0, 12}, {-1, -1, -2, 14}, {-1, -1, 0, 16}}, {{1, 1, -21, 0}, {1, 1, -21, 4}, {1, 1, -19, 2}}},
};
constexpr float kHeroX = 240, kHeroY = 160;

using Rgba = dctest::EngineFixture::Rgba;

class HeroRigAlignment : public dctest::EngineFixture {
protected:
    engine::ImageSheetPtr sheet(const std::string& name) {
        const game::SheetDescriptor* d = game::DATA::load(name);
        EXPECT_NE(d, nullptr) << name;
        return game::makeImageSheet(*d);
    }
    // Draws one sheet frame alone and reads back the window.
    engine::Pixels drawAlone(const engine::ImageSheetPtr& s, int frame, Place at) {
        auto img = engine::SheetImage::create(stage(), s, frame);
        img->setPosition(kHeroX + at.dx, kHeroY + at.dy);
        img->setScale(at.xs, at.ys);
        eng().render();
        engine::Pixels px = eng().readPixels();
        img->removeSelf();
        return px;
    }
    // The window is opaque; a sprite's pixel is one that differs from the empty stage.
    bool drawn(const engine::Pixels& px, float lx, float ly) {
        if (background_.width == 0) { eng().render(); background_ = eng().readPixels(); }
        Rgba a = pixelAt(px, lx, ly), b = pixelAt(background_, lx, ly);
        return a.r != b.r || a.g != b.g || a.b != b.b;
    }
    engine::Pixels background_;
    // The logical point where a cell pixel of a sprite placed at `at` is drawn.
    static std::pair<float, float> onScreen(int cellX, int cellY, Place at) {
        return {kHeroX + at.dx + at.xs * (cellX + 0.5f - 48), kHeroY + at.dy + at.ys * (cellY + 0.5f - 48)};
    }
};

bool skin(Rgba c) { return c.r >= 120 && c.r > c.g + 20 && c.g > c.b; }

}  // namespace

TEST_F(HeroRigAlignment, WeaponGripLiesOnTheBareHandInEveryWalkFrame) {
    auto hero = sheet("armor_bday");
    // The last three have pictures reaching past the hand, so their corner is elsewhere.
    for (const char* weaponName : {"weapon_longsword", "weapon_gladius", "weapon_axe", "weapon_blackstaff",
                                   "weapon_holystaff", "weapon_bolas"}) {
        const game::SheetDescriptor* wd = game::DATA::load(weaponName);
        ASSERT_NE(wd, nullptr);
        // The grip: the cell pixel just inside where an ordinary carried picture ends (40, 56).
        const int gripX = 37, gripY = 53;
        auto weapon = game::makeImageSheet(*wd);
        for (const Row& row : kRows)
            for (int k = 0; k < 3; ++k) {
                int frame = row.first + (k == 0 ? 0 : (k == 1 ? 1 : 3));
                Place wp = row.weapon[k];
                auto [lx, ly] = onScreen(gripX, gripY, wp);
                bool w = drawn(drawAlone(weapon, 1, wp), lx, ly);
                Rgba h = pixelAt(drawAlone(hero, frame, {1, 1, 0, 0}), lx, ly);
                EXPECT_TRUE(w) << weaponName << " walk " << row.walk << " frame " << frame << ": no grip there";
                EXPECT_TRUE(skin(h)) << weaponName << " walk " << row.walk << " frame " << frame << ": grip at (" << lx
                                     << ", " << ly << ") is not on the hand (" << h.r << "," << h.g << "," << h.b << "," << h.a << ")";
            }
    }
}

TEST_F(HeroRigAlignment, ShieldIsHeldAgainstTheHeroInEveryWalkFrame) {
    for (const char* armorName : {"armor_bday", "armor_chainmail", "armor_holyrobe"}) {
        auto hero = sheet(armorName);
        for (const char* shieldName : {"shield_kiteshield", "shield_buckler", "shield_titansbulwark"}) {
            const game::SheetDescriptor* sd = game::DATA::load(shieldName);
            ASSERT_NE(sd, nullptr);
            const game::SheetFrame& f = sd->sheet.frames.front();
            auto shield = game::makeImageSheet(*sd);
            for (const Row& row : kRows)
                for (int k = 0; k < 3; ++k) {
                    int frame = row.first + (k == 0 ? 0 : (k == 1 ? 1 : 3));
                    Place sp = row.shield[k];
                    engine::Pixels s = drawAlone(shield, 1, sp), h = drawAlone(hero, frame, {1, 1, 0, 0});
                    // Cell pixels of the shield's picture that cover the hero's body.
                    int covering = 0, shown = 0;
                    for (int y = *f.sourceY; y < *f.sourceY + f.height; ++y)
                        for (int x = *f.sourceX; x < *f.sourceX + f.width; ++x) {
                            auto [lx, ly] = onScreen(x, y, sp);
                            if (!drawn(s, lx, ly)) continue;
                            ++shown;
                            covering += drawn(h, lx, ly);
                        }
                    EXPECT_GT(shown, 0) << shieldName;
                    EXPECT_GE(covering, 6) << armorName << " + " << shieldName << " walk " << row.walk << " frame " << frame
                                           << ": the shield floats beside the hero";
                }
        }
    }
}
