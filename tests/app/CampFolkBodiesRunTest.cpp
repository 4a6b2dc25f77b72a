// The camp's folk stop the hero where their figures are drawn, as a wall would:
// walking at the merchant or the emissary on the real executable, the hero's body
// ends up against the figure's edge, not a hand's breadth short of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

// The locked d-pad's side arrows.
constexpr int kLeftX = 5, kRightX = 115, kArrowY = 220;
// The hero's body is a circle of this radius.
constexpr double kHeroRadius = 13;

class CampFolkBodies : public dctest::RunFolderTest {};

TEST_F(CampFolkBodies, TheHeroWalksUpToTheFiguresOfTheMerchantAndTheEmissary) {
    struct Case {
        const char* who;
        int arrowX;
        // Where the figure stands from the hero's start, and how far its drawn
        // pixels reach towards him from its centre (its standing frame's opaque part).
        double standsAt, reach;
    };
    const Case cases[] = {
        {"the merchant", kRightX, 185, 17},
        {"the emissary", kLeftX, -205, 12},
    };
    auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        dctest::TouchScript s;
        s.hold(c.arrowX, kArrowY, 150);
        std::ofstream(dir / "touches.txt") << s.text();
        const dctest::GameRun r = dctest::runGame(
            "--headless --documents " + path("docs") + " --seed 5 --map map_camp --input " + path("touches.txt") +
            " --frames " + std::to_string(s.frame) + " --dump 59:" + path("start.json") + " --dump " +
            std::to_string(s.frame) + ":" + path("end.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json start = json("start.json"), end = json("end.json");
        ASSERT_TRUE(start.contains("hero") && end.contains("hero")) << r.output;
        const double walked = end["hero"]["x"].get<double>() - start["hero"]["x"].get<double>();
        EXPECT_NEAR(end["hero"]["y"].get<double>(), start["hero"]["y"].get<double>(), 1) << "a straight walk";
        // The gap between the hero's body and the figure, along the walk.
        const double gap = std::fabs(c.standsAt - walked) - c.reach - kHeroRadius;
        EXPECT_LE(gap, 5) << "an invisible wall stopped him " << gap << " px short";
        EXPECT_GE(gap, -6) << "he walked into the figure";
    }
}

}  // namespace
