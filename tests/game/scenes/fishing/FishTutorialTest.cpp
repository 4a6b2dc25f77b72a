// The fishing lesson played through, phase by phase, with touches alone: Vero's
// welcome, the first cast and its snapped line, the fish, the unbreakable second
// line steered onto its mouth, the reel, and the end that keeps the "Dud" look.
#include <gtest/gtest.h>

#include "game/core/SaveFiles.h"
#include "tests/game/scenes/fishing/PondPlayer.h"

namespace {

using namespace game;
using dctest::PondFixture;
using dctest::PondPlayer;
using Phase = TutorialPhase;

// Plays the fishing lesson with touches that start at one fixed point, stepping frames between
// them and checking the lesson's phase, the fish state, the stage and the saved data. SetUp enters
// the scene, and the helpers continue from one another: toTheSecondCast runs toTheSnap first, and
// castOntoTheMouth needs the fish that toTheSecondCast leaves in place. Vero's lines hold the
// lesson up until they are tapped away, so each batch has to be cleared before the next phase is
// awaited. Waits have a frame limit, which turns a lesson that stands still into a failed check.
constexpr float kX = 300, kY = 200;

class FishTutorial : public PondFixture {
protected:
    void SetUp() override {
        PondFixture::SetUp();
        enterScene("fish", 5);
    }
    bool tapLinesAway() { return PondPlayer(*this).tapTextAway(); }
    void swipeBy(float dx, float dy, int frames = 6) { swipe(kX, kY, dx, dy, frames); }
    // With no strength display on the stage the label is empty, so a comparison fails instead of
    // reading through a null pointer.
    std::string lineLabel() {
        auto& d = tutorial().stage().StrengthDisplay;
        return d ? d->text() : std::string();
    }
    // Through the welcome and the first cast, to the snapped line.
    void toTheSnap() {
        // The lesson reaches Welcome by itself once Vero has walked up; touches are of use only
        // from then on.
        ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::Welcome; }, 300));
        ASSERT_TRUE(tapLinesAway());
        ASSERT_TRUE(runUntil([&] { return tutorial().fishState() == FishState::Cast; }, 5));
        tap(kX, kY);
        // Here y grows downward, so a bait with y above kWaterLine is in the water. Swipes guide
        // it, and cost line, from that moment.
        ASSERT_TRUE(runUntil([&] { return tutorial().stage().Bait && tutorial().stage().Bait->y() > kWaterLine; }, 200));
        // Nineteen swipes at 5 each take 100 down to 5, and the twentieth below brings it to 0 and
        // snaps the line. The sides alternate so the pushes work against each other.
        for (int i = 0; i < 19; ++i) swipeBy(i % 2 ? 40.f : -40.f, 0);
        ASSERT_EQ(lineLabel(), "Line : 5 %");
        swipeBy(40, 0);
        // The phase is read a frame after the snapping swipe, once the lesson has had a step to
        // follow it.
        step(1);
        ASSERT_EQ(tutorial().phase(), Phase::AfterSnap);
    }
    // On from the snap to the second cast with the fish in place.
    void toTheSecondCast() {
        toTheSnap();
        ASSERT_TRUE(tapLinesAway());
        // The fish has to swim in from beyond the right edge, which is why this wait is the
        // longest one here.
        ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::FishArrived; }, 400));
        ASSERT_TRUE(tapLinesAway());
        ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::SecondCast; }, 5));
    }
    // The second cast, held to land by the fish's mouth, then down swipes until it bites.
    void castOntoTheMouth() {
        // The aim is 10 points to the left of the fish's own x. It is read only now, after the
        // fish has come to rest.
        const float mouthX = tutorial().Fish()->x() - 10;
        hold(kX, kY, PondPlayer::holdFor(mouthX));
        // Until the bait is in the water the loop only lets time pass; after that each turn is one
        // downward swipe. It ends at the bite or after 60 turns, and the caller checks which.
        for (int i = 0; i < 60 && !tutorial().hooked(); ++i) {
            if (tutorial().stage().Bait && tutorial().stage().Bait->y() > kWaterLine)
                swipeBy(0, 40, 10);
            else
                step(5);
        }
    }
};

TEST_F(FishTutorial, VeroWalksUpAndTheFirstCastIsAQuickOne) {
    EXPECT_FALSE(tutorial().Vero());
    EXPECT_FLOAT_EQ(tutorial().stage().water->alpha(), 0.5f) << "half clear from the start";
    EXPECT_FALSE(tutorial().stage().TapScreen) << "no touches before the lesson";
    EXPECT_FALSE(tutorial().stage().physics().bodyOf(*tutorial().stage().hero)) << "the hero has no body yet";
    ASSERT_TRUE(runUntil([&] { return tutorial().Vero() != nullptr; }, 130));
    // Together with the limit of 130 frames above, this holds Vero's arrival between two bounds:
    // not before 2000 ms and not much later.
    EXPECT_GE(eng().nowMs(), 2000);
    EXPECT_NEAR(tutorial().Vero()->x(), tutorial().stage().hero->x() - 100, 0.5);
    ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::Welcome; }, 100));
    // Vero appears 100 points left of the hero and stops 40 left of him, a walk of 60 points.
    EXPECT_NEAR(tutorial().Vero()->x(), tutorial().stage().hero->x() - 40, 0.01);
    step(2);
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.front().Name, "Vero");
    EXPECT_EQ(TypeText().Text.front().Group, std::static_pointer_cast<FlagBoard>(tutorial().stage().FishingHud));

    ASSERT_TRUE(tapLinesAway());
    step(1);
    EXPECT_EQ(tutorial().phase(), Phase::Idle);
    EXPECT_EQ(tutorial().fishState(), FishState::Cast);
    ASSERT_TRUE(tutorial().stage().TapScreen);
    ASSERT_TRUE(tutorial().stage().Info);
    EXPECT_EQ(tutorial().stage().Info->text(), "Touch and hold your screen to alter the strength of your cast.");

    tap(kX, kY);
    ASSERT_TRUE(tutorial().stage().Bait);
    // The hero stands at W - 220, so a cast of 45 points puts the bait at W - 175.
    EXPECT_NEAR(tutorial().stage().Bait->x(), W - 220 + 45, 0.5) << "(0 + 0.1) x 450 from the hero";
    EXPECT_EQ(lineLabel(), "Line : 100 %");
    step(1);
    EXPECT_EQ(tutorial().phase(), Phase::Idle) << "3 shows the guide, then waits";
    EXPECT_NE(tutorial().stage().Info->text().find("guide your bait"), std::string::npos);
}

TEST_F(FishTutorial, TwentyGuidingSwipesSnapTheFirstLineAndTapsCostNothing) {
    ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::Welcome; }, 300));
    ASSERT_TRUE(tapLinesAway());
    step(1);
    tap(kX, kY);
    ASSERT_TRUE(runUntil([&] { return tutorial().stage().Bait && tutorial().stage().Bait->y() > kWaterLine; }, 200));
    EXPECT_FALSE(tutorial().stage().CastBar) << "gone when the bait met the water";
    // In the lesson a tap without a swipe is free, so the later count of twenty starts from a full
    // line.
    for (int i = 0; i < 5; ++i) tap(kX, kY);
    EXPECT_EQ(lineLabel(), "Line : 100 %");
    ASSERT_TRUE(tutorial().LineStrength());
    EXPECT_FALSE(tutorial().LineStrength()->unbreakable);
    for (int i = 0; i < 19; ++i) swipeBy(i % 2 ? 40.f : -40.f, 0);
    EXPECT_EQ(lineLabel(), "Line : 5 %");
    swipeBy(40, 0);
    step(1);
    EXPECT_EQ(tutorial().phase(), Phase::AfterSnap);
    EXPECT_FALSE(tutorial().stage().Bait);
    EXPECT_FALSE(tutorial().LineStrength()) << "no line until the next cast";
    // The snap throws the hero on his back: he lies at -90 degrees until he gets up again.
    EXPECT_FLOAT_EQ(tutorial().stage().hero->rotation(), -90);
    EXPECT_GE(plays("SFX/hitfloor.wav"), 1);
    step(125);
    EXPECT_FLOAT_EQ(tutorial().stage().hero->rotation(), 0) << "up again 2000 ms later";
}

TEST_F(FishTutorial, WhileTheFishComesNothingCastsAndThenTheLineIsUnbreakable) {
    toTheSnap();
    ASSERT_TRUE(tapLinesAway());
    step(1);
    ASSERT_TRUE(tutorial().Fish());
    // The tolerance of 5 allows for the distance already swum in the frame just stepped.
    EXPECT_NEAR(tutorial().Fish()->x(), W + 400, 5);
    hold(kX, kY, 60);
    EXPECT_FALSE(tutorial().stage().Bait) << "no cast while the fish swims up";
    ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::FishArrived; }, 400));
    // The arrival is exact: the phase changes only with the fish at W, not merely near it.
    EXPECT_FLOAT_EQ(tutorial().Fish()->x(), W);
    hold(kX, kY, 60);
    EXPECT_FALSE(tutorial().stage().Bait) << "nor while Vero speaks";
    ASSERT_TRUE(tapLinesAway());
    ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::SecondCast; }, 5));

    hold(kX, kY, 40);
    ASSERT_TRUE(tutorial().stage().Bait);
    EXPECT_EQ(lineLabel(), "Line : Op");
    EXPECT_FLOAT_EQ(tutorial().stage().physics().gravity().y, kFallGravity);
    EXPECT_TRUE(tutorial().stage().physics().bodyOf(*tutorial().stage().water)) << "the water's line is back";
    ASSERT_TRUE(runUntil([&] { return tutorial().stage().Bait->y() > kWaterLine; }, 200));
    // Thirty swipes at 5 each would cost 150, more than a whole ordinary line, so an unchanged
    // label shows the line is exempt. The loop stops early if the fish bites.
    for (int i = 0; i < 30 && !tutorial().hooked(); ++i) swipeBy(i % 2 ? 60.f : -60.f, 0);
    EXPECT_EQ(lineLabel(), "Line : Op") << "any number of swipes costs nothing";
    EXPECT_TRUE(tutorial().LineStrength()->unbreakable);
    // Sideways swipes may or may not bring the bait to the fish, so both phases are accepted as
    // long as the phase agrees with hooked().
    EXPECT_EQ(tutorial().phase(), tutorial().hooked() ? Phase::Hooked : Phase::SecondCast);
}

TEST_F(FishTutorial, TheWholeLessonEndsWithTheDudLookSavedAndTheWayHome) {
    toTheSecondCast();
    castOntoTheMouth();
    ASSERT_TRUE(tutorial().hooked());
    step(2);
    EXPECT_EQ(tutorial().phase(), Phase::Hooked);
    // Fish and bait end up under the same parent, so their x values below can be compared
    // directly.
    EXPECT_EQ(tutorial().Fish()->parent(), tutorial().stage().HeroLayer);
    EXPECT_EQ(tutorial().stage().Bait->parent(), tutorial().stage().HeroLayer);
    // The hero had no body when the lesson began; it comes with the hook. As a sensor it reports
    // contact without pushing anything.
    engine::BodyPtr circle = tutorial().stage().physics().bodyOf(*tutorial().stage().hero);
    ASSERT_TRUE(circle) << "the catch circle comes with the hook";
    EXPECT_TRUE(circle->isSensor());
    EXPECT_FALSE(tutorial().stage().baitBody()->isSensor()) << "the lesson's bait keeps its solid body";
    EXPECT_FLOAT_EQ(tutorial().stage().physics().gravity().y, 0);
    EXPECT_FLOAT_EQ(tutorial().Fish()->x(), tutorial().stage().Bait->x());

    ASSERT_TRUE(tapLinesAway());
    step(2);
    EXPECT_EQ(tutorial().phase(), Phase::Reeling);
    EXPECT_EQ(tutorial().fishState(), FishState::Reel);
    ASSERT_TRUE(tutorial().stage().Note);

    // A wrong swipe only says so; an unanswered cue makes way for another after 200 frames.
    const SwipeDir cue = tutorial().cue();
    const int errors = plays("SFX/error.wav");
    // Right answers a Left cue and left answers the other three, so this swipe is wrong whatever
    // was drawn.
    swipeBy(cue == SwipeDir::Left ? 50.f : -50.f, 0, 2);
    // Counting from the earlier number keeps error sounds played before this swipe out of the
    // check.
    EXPECT_EQ(plays("SFX/error.wav"), errors + 1);
    EXPECT_EQ(tutorial().fishState(), FishState::Reel);

    const int equips = plays("SFX/sys_equip.wav");
    for (int i = 0; i < 4000 && tutorial().phase() == Phase::Reeling; ++i) {
        // Swipes are made only with a cue on show. While a pull runs, or before the next cue
        // appears, the loop just steps a frame.
        if (tutorial().fishState() != FishState::Reel || !tutorial().stage().Note) {
            step(1);
            continue;
        }
        step(30);  // the last pull runs its course
        // The cue is read after the 30 frames, since it may have been replaced meanwhile and the
        // swipe has to answer the one now showing.
        const SwipeDir d = tutorial().cue();
        swipeBy(d == SwipeDir::Left ? -50.f : d == SwipeDir::Right ? 50.f : 0.f,
                d == SwipeDir::Up ? -50.f : d == SwipeDir::Down ? 50.f : 0.f, 2);
    }
    EXPECT_GT(plays("SFX/sys_equip.wav"), equips);
    ASSERT_TRUE(runUntil([&] { return tutorial().phase() == Phase::Waiting; }, 5));
    // The fish may be gone altogether or still held but marked removed; both count as landed.
    EXPECT_FALSE(tutorial().Fish() && !tutorial().Fish()->removed());
    EXPECT_FALSE(tutorial().stage().Bait);
    EXPECT_FALSE(tutorial().stage().TapScreen);
    EXPECT_EQ(tutorial().stage().hero->sequence(), "Jump");
    EXPECT_TRUE(tutorial().stage().hero->isPlaying());
    EXPECT_TRUE(PlayerData.ArmorSkins.empty() || PlayerData.ArmorSkins.back().Skin != "Dud") << "not before the end";

    step(2);
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.back().Text, "You've unlocked the ''Dud'' skin.");
    ASSERT_TRUE(tapLinesAway());
    step(1);
    EXPECT_EQ(tutorial().phase(), Phase::Done);
    ASSERT_FALSE(PlayerData.ArmorSkins.empty());
    EXPECT_EQ(PlayerData.ArmorSkins.back().Skin, "Dud");
    bool saved = false;
    // The look was found in memory above; this reads the written document, so a lesson that forgot
    // to save would fail here.
    const nlohmann::json player = docJson("PlayerData.json");
    for (const auto& s : player["ArmorSkins"]) saved |= s.value("Skin", std::string()) == "Dud";
    EXPECT_TRUE(saved);
    EXPECT_NE(readDoc("defaults").value_or("").find("Seen Fishing Tutorial=true"), std::string::npos);
    EXPECT_EQ(eng().scenes().lastRequested(), "game");
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
}

TEST_F(FishTutorial, SeenOnceVeroDoesNotComeAgain) {
    // SetUp has already entered the scene without this mark, so the mark is written first and the
    // scene entered a second time.
    propertyBag.setProperty("Seen Fishing Tutorial", "true");
    propertyBag.SaveToFile();
    enterScene("fish", 5);
    // Vero otherwise shows up within 130 frames, so 400 without him is long enough to call him
    // absent.
    step(400);
    EXPECT_FALSE(tutorial().Vero());
    EXPECT_EQ(tutorial().phase(), Phase::Idle);
}

}  // namespace
