// The scene "reelfish" on the real engine: the walk to the shore and the round
// menu, the weathers, a round's pool, the cast and the bait in the water,
// steering, snapped lines and the attempts of a round, the way home.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/scenes/fishing/PondFixture.h"

namespace {

using namespace game;
using dctest::PondFixture;

// Plays the fishing scene frame by frame with simulated touches, then checks the stage, the
// physics world, the sounds played and the global WorldState. A test picks a weather by seed,
// waits for the round menu, taps Start Fishing and casts by holding and letting go over the pond.
// The fixture's helpers need that order, since each waits for or asserts the state the one before
// it leaves. The pool is random, so tests that need a bait still free in the water skip themselves
// once it has hooked something. The constants are the touch points of the two menu buttons and of
// a spot on the pond.
constexpr float kStartX = static_cast<float>(W - 170), kStartY = static_cast<float>(H - 20);
constexpr float kExitY = static_cast<float>(H + 100);
constexpr float kPondX = 300, kPondY = 200;

// A seed whose first draw rolls that weather.
std::uint64_t seedRolling(Weather w) {
    // The search has no upper bound, so it ends only for a weather that RollWeather can give. The
    // seed is useful only while the scene's weather roll is the first draw from its generator; a
    // draw put before it would shift the result, which enterUnder catches.
    for (std::uint64_t s = 1;; ++s) {
        engine::Random r(s);
        if (RollWeather(r) == w) return s;
    }
}

class ReelFish : public PondFixture {
protected:
    // The scene under a chosen weather.
    void enterUnder(Weather w) {
        enterScene("reelfish", 1, seedRolling(w));
        // An ASSERT here returns from the helper alone, which is why these helpers are void.
        ASSERT_EQ(reel().CurrentWeather(), w);
    }
    void toMenu() { ASSERT_TRUE(runUntil([&] { return reel().startButton() != nullptr; })); }
    // The round menu's "Start Fishing", then frames until the pool can be cast at
    // and the labels show.
    void startRound() {
        toMenu();
        tap(kStartX, kStartY);
        // Both conditions are needed: the state turns to Cast as soon as the pool is made, but the
        // labels come about 500 ms later. Tests that check that a cast removes the labels must
        // start with them shown.
        ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast && reel().stage().Info; }));
    }
    void castAfterHolding(int frames) {
        ASSERT_EQ(reel().attempt().state(), FishState::Cast);
        hold(kPondX, kPondY, frames);
    }
    // The splash has two signs, the scene's flag and the water line's body leaving the physics
    // world. With both met, nothing at the surface holds the bait up any more.
    void waitForSplash() { ASSERT_TRUE(runUntil([&] { return reel().splashed() && !reel().stage().physics().bodyOf(*reel().stage().water); }, 200)); }
    engine::PhysicsWorld& physics() { return reel().stage().physics(); }
};

TEST_F(ReelFish, TheHeroWalksToTheShoreAndTheRoundMenuShowsTheWeather) {
    enterUnder(Weather::Raining);
    FishingStage& st = reel().stage();
    // The walk goes from W - 300 to W - 220, which is 80 points. It is still under way after the
    // 80 frames stepped below.
    EXPECT_FLOAT_EQ(st.hero->x(), W - 300);
    EXPECT_FLOAT_EQ(st.hero->y(), H - 100);
    EXPECT_EQ(st.hero->sequence(), "WalkRight");
    EXPECT_TRUE(st.hero->isPlaying());
    EXPECT_FLOAT_EQ(st.water->alpha(), 1) << "the pond is hidden until a round";
    EXPECT_EQ(reel().attempt().state(), FishState::None);
    EXPECT_TRUE(playingOn(1, "BGM/fish.mp3"));
    EXPECT_TRUE(playingOn(3, "BGM/rain.mp3"));

    // The catch zone walks with the hero.
    engine::BodyPtr circle = physics().bodyOf(*st.hero);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->type(), engine::BodyType::Kinematic);
    EXPECT_TRUE(circle->isSensor());

    stepFrames(80);
    EXPECT_EQ(reel().startButton(), nullptr) << "still walking";
    toMenu();
    EXPECT_NEAR(st.hero->x(), W - 220, 0.01);
    // This is the body fetched before the walk, so the check shows that the same body moved along,
    // not that a new one was made at the end.
    EXPECT_NEAR(circle->position().x, W - 220, 0.01);
    EXPECT_EQ(reel().attempt().state(), FishState::Setup);
    EXPECT_EQ(st.hero->sequence(), "Jump");
    EXPECT_FALSE(st.hero->isPlaying());

    bool weatherShown = false;
    // The label is looked for by its text among the children of the HUD group; one match is
    // enough, and children that are not Text are passed over.
    for (const auto& c : st.FishingHud->children())
        if (auto t = std::dynamic_pointer_cast<engine::Text>(c)) weatherShown |= t->text() == "Weather: Raining";
    EXPECT_TRUE(weatherShown);

    // Touches on the pond do nothing while the menu shows.
    hold(kPondX, kPondY, 60);
    EXPECT_EQ(reel().attempt().state(), FishState::Setup);
    EXPECT_FALSE(st.Bait);
    EXPECT_FALSE(st.CastBar);
}

TEST_F(ReelFish, EachWeatherShowsItselfAndClearsTheWaterToItsOwnOpacity) {
    for (Weather w : {Weather::Sunny, Weather::PartlyCloudy, Weather::Windy, Weather::Raining, Weather::MurkyWater}) {
        SCOPED_TRACE(std::string(weatherName(w)));
        enterUnder(w);
        // The scene is entered anew for each weather, so these references are taken after
        // enterUnder and must not be carried over to the next turn.
        FishingStage& st = reel().stage();
        const WeatherShow& show = reel().weatherShow();
        EXPECT_EQ(st.water->sequence(), w == Weather::Windy ? "Ready2" : "Ready");
        // Comparing two truth values checks both directions: the clouds exist under PartlyCloudy
        // and are absent under the other four weathers.
        EXPECT_EQ(show.Cloudy != nullptr, w == Weather::PartlyCloudy);
        if (show.Cloudy) {
            EXPECT_FLOAT_EQ(show.Cloudy->alpha(), 0.75f);
        }
        EXPECT_EQ(st.water->tint() != engine::Color{}, w == Weather::MurkyWater);
        stepFrames(30);
        const bool specks = w == Weather::Windy || w == Weather::Raining;
        EXPECT_EQ(show.particleCount() > 0, specks);

        startRound();
        // The water is still fully opaque when the pool appears and clears afterwards, so the
        // opacity of the weather is read only after these frames.
        stepFrames(40);
        EXPECT_FLOAT_EQ(st.water->alpha(), traitsOf(w).waterOpacity);
        if (traitsOf(w).pose == RestingPose::ReadyWindPlaying) {
            EXPECT_EQ(st.hero->sequence(), "Ready Wind");
            EXPECT_TRUE(st.hero->isPlaying());
        }
        if (w == Weather::PartlyCloudy) {
            stepFrames(400);  // the shade has drifted at least once by now
            // The shade starts at 0.75, outside this range, so staying between 0.2 and 0.6 also
            // proves that it has changed since the scene began.
            EXPECT_GE(show.Cloudy->alpha(), 0.2f - 1e-4);
            EXPECT_LE(show.Cloudy->alpha(), 0.6f + 1e-4);
        }
    }
}

TEST_F(ReelFish, StartFishingFillsThePondWithAPoolThatSwimsInItsBand) {
    enterUnder(Weather::Sunny);
    toMenu();
    tap(kStartX, kStartY);
    EXPECT_EQ(reel().startButton(), nullptr) << "the menu goes at once";
    EXPECT_TRUE(reel().Pool().empty());
    ASSERT_TRUE(runUntil([&] { return !reel().Pool().empty(); }, 40));
    EXPECT_EQ(reel().attempt().state(), FishState::Cast) << "castable from the moment the pool is made";
    EXPECT_FLOAT_EQ(reel().stage().water->alpha(), 1);
    EXPECT_GE(reel().Pool().size(), 10u);
    EXPECT_LE(reel().Pool().size(), 20u);
    EXPECT_FALSE(reel().stage().Info);
    // At 60 frames a second 500 ms is 30 frames; one more lets the timer fire.
    stepFrames(31);
    ASSERT_TRUE(reel().stage().Info) << "500 ms after the pool the labels show";
    EXPECT_EQ(reel().stage().Info->text(), "Touch and hold screen to cast");

    for (const PoolObjectPtr& o : reel().Pool()) {
        engine::BodyPtr b = physics().bodyOf(*o->view);
        ASSERT_TRUE(b) << o->ItemName;
        // Fish are kinematic, so gravity leaves them alone, while items are dynamic and fall until
        // they lie on the floor.
        EXPECT_EQ(b->type(), o->Type == PieceType::Fish ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
        EXPECT_EQ(b->owner<PondPiece>().get(), o.get());
    }
    std::vector<float> before;
    // Positions are matched by index later, which holds because nothing is cast in between and the
    // pool keeps its order and size.
    for (const PoolObjectPtr& o : reel().Pool()) before.push_back(o->view->x());
    stepFrames(120);
    int moved = 0;
    for (std::size_t i = 0; i < reel().Pool().size(); ++i) {
        const PoolObjectPtr& o = reel().Pool()[i];
        // Held in the band, then swum by at most a point this frame.
        EXPECT_GE(o->view->x(), W - 171);
        EXPECT_LE(o->view->x(), W + 251);
        if (o->Type == PieceType::Item) {
            EXPECT_GT(o->view->y(), H + 120) << o->ItemName << " lies on the floor";
        }
        // The whole condition is added as 0 or 1. Items are left out because their falling could
        // shift them too, and one moving fish is enough to pass.
        moved += o->Type == PieceType::Fish && o->view->x() != before[i];
    }
    EXPECT_GT(moved, 0);
}

TEST_F(ReelFish, AQuickReleaseCastsFortyFivePointsAndTheBaitSinksPastTheWaterLine) {
    enterUnder(Weather::Sunny);
    startRound();
    // Sounds are counted as a difference, so those played before the cast don't matter.
    const int castRods = plays("SFX/castrod.wav");
    // Ten frames are too few to start the charge. The cast then has its least strength, 0.1 of 450
    // points, which puts the bait 45 points to the right of the hero at W - 220.
    castAfterHolding(10);
    FishingStage& st = reel().stage();
    ASSERT_TRUE(st.Bait);
    EXPECT_EQ(reel().attempt().state(), FishState::Searching);
    EXPECT_EQ(plays("SFX/castrod.wav"), castRods + 1);
    EXPECT_EQ(st.hero->sequence(), "Cast");
    EXPECT_NEAR(st.Bait->x(), W - 220 + 45, 0.5);
    // The y axis points down, so a smaller y is higher up.
    EXPECT_LT(st.Bait->y(), kWaterLine) << "it starts in the air";
    EXPECT_FALSE(st.Info) << "the labels go with the cast";
    ASSERT_TRUE(st.StrengthDisplay);
    EXPECT_EQ(st.StrengthDisplay->text(), "Line : 100 %");

    waitForSplash();
    EXPECT_FLOAT_EQ(physics().gravity().y, kSinkGravity);
    EXPECT_GE(plays("SFX/plop.wav"), 1);
    // The pool is out of the world for a frame at the splash, then back in it.
    for (const PoolObjectPtr& o : reel().Pool()) EXPECT_FALSE(physics().bodyOf(*o->view)->isActive()) << o->ItemName;
    step(1);
    for (const PoolObjectPtr& o : reel().Pool()) EXPECT_TRUE(physics().bodyOf(*o->view)->isActive()) << o->ItemName;
    const float atSplash = st.Bait->y();
    stepFrames(240);
    EXPECT_GT(st.Bait->y(), kWaterLine) << "in the pond";
    EXPECT_GT(st.Bait->y(), atSplash);
    EXPECT_LT(std::abs(st.baitBody()->getLinearVelocity().y), 60.f) << "sinking slowly";
}

TEST_F(ReelFish, TheCastBarChargesAfterAQuarterSecondAndTheCastFollowsIt) {
    enterUnder(Weather::Sunny);
    startRound();
    press(kPondX, kPondY);
    stepFrames(25);  // the hold counts the frame it began in
    FishingStage& st = reel().stage();
    EXPECT_FALSE(st.CastBar) << "not before the 26th frame";
    stepFrames(1);
    ASSERT_TRUE(st.CastBar);
    // The bar gains 0.01 a frame from the 26th on, so 49 more frames bring it to 0.5.
    EXPECT_FLOAT_EQ(st.CastBar->progress(), 0.01f);
    EXPECT_FALSE(st.Info) << "charging takes the labels away";
    EXPECT_EQ(st.hero->sequence(), "Cast");
    EXPECT_FALSE(st.hero->isPlaying());
    stepFrames(49);
    EXPECT_NEAR(st.CastBar->progress(), 0.5f, 1e-6);
    release(kPondX, kPondY);
    stepFrames(1);
    EXPECT_FALSE(st.CastBar);
    ASSERT_TRUE(st.Bait);
    // The reach is the charge plus the base 0.1, times 450: (0.5 + 0.1) * 450 = 270 points from
    // the hero.
    EXPECT_NEAR(st.Bait->x(), W - 220 + 0.6 * 450, 0.5);
}

TEST_F(ReelFish, ASteeringSwipePushesTheBaitForAMomentAndCostsLine) {
    enterUnder(Weather::Sunny);
    startRound();
    castAfterHolding(60);
    waitForSplash();
    stepFrames(30);
    FishingStage& st = reel().stage();
    if (reel().attempt().state() != FishState::Searching) GTEST_SKIP() << "the bait hooked something at once";
    const float x0 = st.Bait->x();
    const int pulls = plays("SFX/pull.wav");
    swipe(kPondX, kPondY, 60, 0, 30);
    EXPECT_EQ(plays("SFX/pull.wav"), pulls + 1);
    EXPECT_EQ(st.hero->sequence(), "Pull");
    // Each release takes 5 %, so this swipe leaves 95 and the tap further down leaves 90.
    EXPECT_EQ(st.StrengthDisplay->text(), "Line : 95 %");
    // The push lasts 400 ms, or 24 frames, so the distance is read near its end and the speed two
    // frames later, once it must have stopped.
    stepFrames(24);
    if (reel().attempt().state() != FishState::Searching) GTEST_SKIP() << "steered onto a catch";
    EXPECT_GT(st.Bait->x() - x0, 5) << "pushed right";
    EXPECT_LT(st.Bait->x() - x0, 40);
    stepFrames(2);
    EXPECT_FLOAT_EQ(st.baitBody()->getLinearVelocity().x, 0) << "400 ms on, the push is over";
    const float x1 = st.Bait->x();
    stepFrames(30);
    EXPECT_NEAR(st.Bait->x(), x1, 0.5);

    // A tap without a swipe costs line too, and pushes nothing.
    tap(kPondX, kPondY);
    EXPECT_EQ(st.StrengthDisplay->text(), "Line : 90 %");
}

TEST_F(ReelFish, TwentyReleasesSnapTheLineAndFourAttemptsEndTheRound) {
    enterUnder(Weather::Sunny);
    startRound();
    FishingStage& st = reel().stage();
    for (int attempt = 4; attempt >= 1; --attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(reel().attempt().attempts(), attempt);
        castAfterHolding(1);
        int releases = 0;
        // The cap of 25 ends the loop if the line never snaps, and the count below then fails
        // instead of the test hanging.
        while (reel().attempt().state() == FishState::Searching && releases < 25) {
            tap(kPondX, kPondY);
            ++releases;
        }
        // A snapped line shows as state None with no bait. Anything else means a catch, which
        // takes the round down another path.
        if (reel().attempt().state() != FishState::None || st.Bait) GTEST_SKIP() << "the bait hooked something";
        // Twenty releases at 5 % each use up the full 100 %.
        EXPECT_EQ(releases, 20);
        EXPECT_FALSE(st.StrengthDisplay);
        EXPECT_FLOAT_EQ(st.hero->rotation(), -90) << "the hero lies on the shore";
        EXPECT_FLOAT_EQ(st.hero->y(), H - 90);
        // The attempt is spent at the snap itself, before the hero gets up again.
        EXPECT_EQ(reel().attempt().attempts(), attempt - 1);
        // 1000 ms is 60 frames, so the hero is checked after 55, still lying, and after 65,
        // standing.
        stepFrames(55);
        EXPECT_FLOAT_EQ(st.hero->rotation(), -90) << "for 1000 ms";
        stepFrames(10);
        EXPECT_FLOAT_EQ(st.hero->rotation(), 0);
        EXPECT_FLOAT_EQ(physics().gravity().y, kFallGravity);
        EXPECT_TRUE(physics().bodyOf(*st.water)) << "the water line is back";
        // After the last attempt there is no further cast; the scene goes back to the round menu,
        // as checked below the loop.
        if (attempt > 1) {
            EXPECT_EQ(reel().attempt().state(), FishState::Cast);
            ASSERT_TRUE(reel().attemptsLabel());
            EXPECT_EQ(reel().attemptsLabel()->text(), "Attempts: " + std::to_string(attempt - 1));
        }
    }
    EXPECT_EQ(reel().attempt().state(), FishState::Setup);
    ASSERT_TRUE(reel().startButton());

    // The next "Start Fishing" refills the pond from scratch.
    // Held, so that no new object can take the address of one the refill freed.
    std::vector<std::shared_ptr<engine::DisplayObject>> old;
    for (const PoolObjectPtr& o : reel().Pool()) old.push_back(o->view);
    startRound();
    for (const PoolObjectPtr& o : reel().Pool())
        EXPECT_EQ(std::find(old.begin(), old.end(), o->view), old.end());
    EXPECT_EQ(reel().attempt().attempts(), 4);
}

TEST_F(ReelFish, ExitFishingSendsTheWorldHomeAndSavesNothing) {
    enterUnder(Weather::Windy);
    // A tower world is set up first, so that each reset field starts from a value that differs
    // from the one expected.
    WorldState.WorldisTower = true;
    WorldState.TowerFloor = 3;
    WorldState.WorldMusic = "Race";
    // A save that doesn't exist reads as empty text both times, so creating one on the way out
    // would fail the comparison too.
    const std::string saved = readDoc("PlayerData.json").value_or("");
    toMenu();
    tap(kStartX, kExitY);
    EXPECT_TRUE(reel().Leaving());
    EXPECT_FALSE(WorldState.WorldisTower);
    EXPECT_EQ(WorldState.TowerFloor, 0);
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    EXPECT_FALSE(WorldState.WorldMusic) << "the camp starts its own music";
    EXPECT_TRUE(WorldState.WorldMap.is_object());
    EXPECT_EQ(eng().scenes().lastRequested(), "game");
    stepFrames(5);
    EXPECT_FALSE(reel().weatherShow().running()) << "the gusts stop with the first frame that finds the scene leaving";
    EXPECT_EQ(readDoc("PlayerData.json").value_or(""), saved);
    EXPECT_TRUE(playingOn(1, "BGM/fish.mp3")) << "the pond's music plays on into the fade";
}

}  // namespace
