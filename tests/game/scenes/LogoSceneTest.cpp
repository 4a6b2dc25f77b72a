// The logo splash: the opening music, the logo fading in on black, and the change
// to the opening cutscene four seconds on, whatever the player touches.
#include "engine/audio/Audio.h"
#include "game/core/sound/Music.h"
#include "game/scenes/LogoScene.h"
#include "tests/game/scenes/SideSceneFixture.h"

namespace {

using namespace game;
using scenes_test::SideSceneFixture;

// The tests drive the splash by stepping frames of the game's own clock, 1000/60 ms each, so every
// time below is a count of frames.
class LogoSplash : public SideSceneFixture {
protected:
    // Asks for the scene by name and runs one frame so that it is current before the cast. The
    // returned reference is good only while that scene lives.
    LogoScene& enter() {
        eng().scenes().gotoScene("intro");
        stepFrames(1);
        auto* s = dynamic_cast<LogoScene*>(eng().scenes().current());
        EXPECT_TRUE(s);
        return *s;
    }
};

TEST_F(LogoSplash, TheMusicStartsAndTheLogoFadesInAtTheCentre) {
    LogoScene& s = enter();
    const auto music = recorder->current(1);
    ASSERT_TRUE(music);
    EXPECT_NE(music->path.find("BGM/boss2.mp3"), std::string::npos);
    EXPECT_EQ(music->loops, -1) << "for ever: the cutscene fades it out";
    EXPECT_EQ(MusicOn(1), "BGM/boss2.mp3");
    const auto& logo = s.logo();
    EXPECT_EQ(logo->path(), "GFX/om2.png");
    EXPECT_TRUE(logo->loaded());
    EXPECT_FLOAT_EQ(logo->x(), 240);
    EXPECT_FLOAT_EQ(logo->y(), 160);
    EXPECT_FLOAT_EQ(logo->xScale(), 0.5f);
    EXPECT_FLOAT_EQ(logo->yScale(), 0.5f);
    EXPECT_LT(logo->alpha(), 0.1f);
    // Fifteen frames are 250 ms, where an opacity near a half fits a fade of 500 ms; the sixteen
    // after it carry the clock past the fade's end.
    stepFrames(15);
    EXPECT_GT(logo->alpha(), 0.4f);
    EXPECT_LT(logo->alpha(), 0.6f);
    stepFrames(16);
    EXPECT_FLOAT_EQ(logo->alpha(), 1);
}

TEST_F(LogoSplash, FourSecondsOnItChangesToTheCutsceneWhateverIsTouched) {
    writeMap(room("map_camp", 3, 3));
    setMap("map_camp");
    enter();
    // Each of the 23 passes counts as ten frames. 230 frames are about 3833 ms, so the checks
    // after the loop fall just short of the change at 4000 ms.
    for (int f = 0; f < 230; f += 10) {
        tapAt(240, 160);
        touch(engine::TouchPhase::Began, 50, 50);
        stepFrames(8);
        touch(engine::TouchPhase::Ended, 50, 50);
        stepFrames(1);
    }
    EXPECT_EQ(eng().scenes().currentName(), "intro");
    EXPECT_EQ(eng().scenes().lastRequested(), "intro");
    ASSERT_TRUE(runUntil([&] { return eng().scenes().lastRequested() == "intro2"; }, 30));
    EXPECT_NEAR(eng().nowMs() - 1000.0 / 60, 4000, 40) << "at 4 s";
    EXPECT_TRUE(eng().scenes().transitioning()) << "through a fade";
    ASSERT_TRUE(runUntil([&] { return eng().scenes().currentName() == "intro2"; }, 30));
    EXPECT_TRUE(recorder->current(1)) << "the music plays on into the cutscene";
    EXPECT_EQ(propertyBag.getProperty("Intro Seen"), "false");
}

TEST_F(LogoSplash, TheLogoShowsOnBlack) {
    enter();
    stepFrames(60);
    eng().render();
    const engine::Pixels px = eng().readPixels();
    const Rgba corner = pixelAt(px, 10, 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << "black around it";
    int lit = 0;
    // The grid has 51 columns and 26 rows, 1326 samples around the centre. More than 50 must be
    // brighter than 150 in summed colour, which a black screen cannot give.
    for (float x = 140; x <= 340; x += 4)
        for (float y = 110; y <= 210; y += 4) {
            const Rgba c = pixelAt(px, x, y);
            lit += c.r + c.g + c.b > 150;
        }
    EXPECT_GT(lit, 50) << "the logo is there to see";
}

}  // namespace
