// The Attack button with a ranged weapon in hand, on the real executable: each
// throws or shoots one shot of a shot's size, which flies ahead of the hero. The
// Bolas's picture once was missing, so it threw nothing, and the fire scepters shot
// the whole explosion sheet, a hit box of 256 x 256; a scepter saved then still
// names the sheet, and shoots the fireball all the same.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

constexpr const char* kAttack = "387 262";

class RangedShotsRun : public dctest::RunFolderTest {};

TEST_F(RangedShotsRun, TheBolasAndTheFireScepterAndFirestormEachShootOneShotOfAShotsSize) {
    auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    std::ofstream(dir / "touches.txt") << "60 began 2 " << kAttack << "\n61 ended 2 " << kAttack << "\n";
    struct Case {
        const char* weapon;
        const char* savedPicture;  // what a piece saved before the shots were drawn names
    };
    for (const Case& c : {Case{"Bolas", nullptr}, Case{"Fire Scepter", nullptr}, Case{"Firestorm", nullptr},
                          Case{"Fire Scepter", "GFX/Fx/splode.png"}}) {
        SCOPED_TRACE(std::string(c.weapon) + (c.savedPicture ? " saved with " + std::string(c.savedPicture) : ""));
        nlohmann::json p = json("docs/PlayerData.json");
        ASSERT_TRUE(p.is_object());
        p["Weapon"] = dctest::shippedItem(c.weapon);
        if (c.savedPicture) p["Weapon"]["Projectile"] = c.savedPicture;
        p["SkillCD"] = nlohmann::json::array();
        std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();

        const dctest::GameRun r = dctest::runGame(
            "--headless --documents " + path("docs") + " --seed 5 --frames 70 --map map_a1_2 --input " +
            path("touches.txt") + " --dump 62:" + path("shot.json") + " --dump 68:" + path("flown.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("not found"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("refused the body"), std::string::npos) << r.output;
        const nlohmann::json shot = json("shot.json"), flown = json("flown.json");
        ASSERT_TRUE(shot.contains("hero")) << r.output;
        ASSERT_EQ(shot["hitBoxes"].size(), 1u) << shot["hitBoxes"].dump();
        const nlohmann::json& box = shot["hitBoxes"][0];
        EXPECT_EQ(box["Type"], "Ranged");
        for (const char* side : {"width", "height"}) {
            EXPECT_GE(box[side].get<double>(), 8) << side;
            EXPECT_LE(box[side].get<double>(), 32) << side << ": one shot, not a sheet of them";
        }
        // Facing down, the shot flies on down, away from the hero.
        ASSERT_EQ(flown["hitBoxes"].size(), 1u) << flown["hitBoxes"].dump();
        EXPECT_GT(flown["hitBoxes"][0]["y"].get<double>(), box["y"].get<double>() + 10);
    }
}

}  // namespace
