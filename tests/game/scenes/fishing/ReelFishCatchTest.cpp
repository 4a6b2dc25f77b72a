// A whole catch through touches alone: cast at a fish, steer onto it, answer the
// cues, land it, tap the reward away; in the game started in this process and
// then, with the very same touches, on the built executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/SaveFiles.h"
#include "tests/game/scenes/fishing/PondPlayer.h"
#include "tests/support/GameRun.h"
#include "tests/support/LayoutCheck.h"

namespace {

using namespace game;
using dctest::PondFixture;
using dctest::PondPlayer;

// The tests here play the real scene on top of PondFixture, in two ways. ReelFishCatch fishes
// through PondPlayer's touches, trying seeds until one gives the wanted result, and replays the
// recorded script on the executable to compare the two saves. LockedChest skips the fishing and
// hands the scene a prize with Won, then answers the prompt by tapping. Both share the global
// PlayerData, the dialogue box and the documents folder, so each play has to begin with
// enterScene, which resets the game state.
constexpr float kStartX = static_cast<float>(W - 170), kStartY = static_cast<float>(H - 20);

// Builds a catch in stages: hookAFish stops with the fish on the line, and playOneCatch goes on to
// land it. A seed that does not work out gives an empty answer and no test failure, so the caller
// can try the next.
class ReelFishCatch : public PondFixture {
protected:
    // From a fresh first start with `seed`: the round menu, "Start Fishing", and a
    // cast steered onto a fish. Answers the fish on the line, or nothing when this
    // seed's cast hooked no fish.
    PoolObjectPtr hookAFish(std::uint64_t seed) {
        // Has to come before enterScene: the start-up must not find files saved by the seed tried
        // before, or it would no longer be a first start.
        clearDocuments();
        enterScene("reelfish", seed);
        if (!runUntil([&] { return reel().startButton() != nullptr; })) return nullptr;
        tap(kStartX, kStartY);
        if (!runUntil([&] { return reel().attempt().state() == FishState::Cast && reel().stage().Info; })) return nullptr;
        if (!PondPlayer(*this).castAndHook()) return nullptr;
        // The hook also takes chests and gems, so a successful cast is not enough: what hangs on
        // the line must be a fish.
        const PoolObjectPtr caught = reel().ReelingIn();
        return caught && caught->Type == PieceType::Fish ? caught : nullptr;
    }
    // Every try starts the game anew, so the fish returned belongs to the scene that is current
    // now. Null means none of the seeds 1 to 8 hooked one.
    PoolObjectPtr hookAFish() {
        for (std::uint64_t s = 1; s <= 8; ++s)
            if (PoolObjectPtr f = hookAFish(s)) return f;
        return nullptr;
    }
    // Files and script are emptied together. Touches left from a failed seed would otherwise be
    // replayed on the executable along with those of the seed that worked.
    void clearDocuments() {
        for (const auto& e : std::filesystem::directory_iterator(docsDir())) std::filesystem::remove_all(e.path());
        script_.str("");
    }
    // The same, reeled in and landed: answers the name of the fish, or nothing
    // when this seed's play did not land one.
    std::optional<std::string> playOneCatch(std::uint64_t seed) {
        const PoolObjectPtr caught = hookAFish(seed);
        if (!caught) return std::nullopt;
        PondPlayer(*this).reelIn();
        // The landing takes hold 1 ms after the bait reaches the hero.
        if (!runUntil([&] { return reel().attempt().state() == FishState::None; }, 5) || reel().ReelingIn())
            return std::nullopt;
        // A snapped line also ends in None but leaves ReelingIn set, so only both checks together
        // prove a landing. The pointer held here keeps the name readable after the fish has left
        // the pool.
        return caught->ItemName;
    }
};

TEST_F(ReelFishCatch, AFishIsCastForHookedReeledInAndLandedBankedThenTheNextAttemptIsReady) {
    std::optional<std::string> fish;
    std::uint64_t seed = 0;
    // The loop stops before another seed is stored: if seed 3 lands a fish, seed stays 3, and that
    // is the value the executable gets later.
    for (std::uint64_t s = 1; s <= 8 && !fish; ++s) {
        fish = playOneCatch(s);
        seed = s;
    }
    ASSERT_TRUE(fish) << "no seed of eight landed a fish";

    // The landing: the catch left the pool, the hero jumps, the record is saved.
    EXPECT_EQ(reel().stage().hero->sequence(), "Jump");
    EXPECT_GE(plays("SFX/caught.wav"), 1);
    for (const PoolObjectPtr& o : reel().Pool()) EXPECT_TRUE(o->view && !o->view->removed());
    // Counted, not just found, so a catch granted twice fails as well.
    int inPlayer = 0;
    for (const ItemPtr& it : PlayerData.Inventory)
        if (it->Name == *fish) {
            ++inPlayer;
            EXPECT_EQ(it->Saved, "true") << "fished items arrive banked";
        }
    EXPECT_EQ(inPlayer, 1);
    // Read before the text is tapped away, which shows that the save does not wait for the player
    // to dismiss the reward.
    const nlohmann::json saved = docJson("PlayerData.json");
    bool onDisk = false;
    for (const auto& it : saved["Inventory"]) onDisk |= it.value("Name", std::string()) == *fish;
    EXPECT_TRUE(onDisk) << "saved when granted";

    // 500 ms later the line; tapped away, the attempt ends and the next is ready.
    PondPlayer player(*this);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 40));
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.front().Text, "You receive x1 " + *fish);
    EXPECT_EQ(TypeText().Text.front().Group, std::static_pointer_cast<FlagBoard>(reel().stage().FishingHud));
    ASSERT_TRUE(player.tapTextAway());
    // The next attempt opens only once the text is gone, so the tapping above has to come first.
    ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast; }, 80));
    EXPECT_EQ(reel().attempt().attempts(), 3);
    EXPECT_FLOAT_EQ(reel().stage().hero->rotation(), 0);
    step(10);

    // The same touches on the executable, from the same first start.
    const std::filesystem::path exeDocs = rootDir() / "exe-docs";
    // A folder of its own, still empty, gives the executable a first start too and keeps the two
    // saves apart.
    std::filesystem::create_directories(exeDocs);
    const std::filesystem::path input = rootDir() / "touches.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the executable opens it.
    std::ofstream(input) << script();
    // The executable runs exactly as many frames as this game has, so it gets past the last touch
    // and the landing.
    const long long frames = static_cast<long long>(eng().frame());
    const dctest::GameRun run = dctest::runGame("--headless --frames " + std::to_string(frames) + " --seed " +
                                                std::to_string(seed) + " --date " + kDateOption + " --documents '" +
                                                exeDocs.string() + "' --input '" + input.string() +
                                                "' --scene reelfish");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(exeDocs / "PlayerData.json");
    // With exceptions off, a missing or broken file gives a value that is no object, and the next
    // check fails cleanly instead of throwing.
    const nlohmann::json exeSaved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(exeSaved.is_object());
    EXPECT_EQ(exeSaved["Inventory"], saved["Inventory"]) << "the executable landed the same " << *fish;
}

TEST_F(ReelFishCatch, AHookedFishHangsAtTheBaitCuesRunOutAndTheSnappedFishSwimsOffWithoutABody) {
    const PoolObjectPtr fish = hookAFish();
    ASSERT_TRUE(fish);
    FishingStage& st = reel().stage();
    EXPECT_FALSE(reel().stage().physics().bodyOf(*fish->view)) << "its body goes with the hook";
    EXPECT_FLOAT_EQ(reel().stage().physics().gravity().y, 0) << "nothing falls while reeling";
    engine::BodyPtr bait = st.baitBody();
    ASSERT_TRUE(bait);
    // Two frames let the 1 ms timer fire that puts the bait's body back.
    step(2);
    EXPECT_TRUE(bait->isSensor());
    EXPECT_TRUE(bait->isActive()) << "back in the world 1 ms after it became a sensor";
    EXPECT_NEAR(fish->view->x(), st.Bait->x() + 12, 0.01);
    EXPECT_NEAR(fish->view->y(), st.Bait->y(), 0.01);
    ASSERT_TRUE(st.Note) << "a cue shows";
    EXPECT_EQ(st.Note->text(), cueLook(reel().attempt().cue()).text);
    ASSERT_TRUE(st.Indicator);
    EXPECT_EQ(st.Indicator->path(), cueLook(reel().attempt().cue()).image);

    // Left alone, every cue costs the catch's loss until the line goes.
    const ReelTuning& t = ReelTuningFor(fish->Difficulty);
    // No touch is sent from here on. The wait is bounded by the time of ten cues at this fish's
    // difficulty.
    ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::None; }, 10 * t.cueFrames));
    EXPECT_GE(plays("SFX/hitfloor.wav"), 1);
    EXPECT_FALSE(st.Bait);
    EXPECT_FALSE(st.Note);
    EXPECT_FALSE(st.StrengthDisplay);
    EXPECT_FLOAT_EQ(st.hero->rotation(), -90);
    // After a snap the scene still holds the fish here, and it lets go only when the next attempt
    // begins, as the end of this test shows.
    EXPECT_EQ(reel().ReelingIn(), fish) << "it has no body back yet";
    const float x = fish->view->x();
    step(40);
    EXPECT_FALSE(reel().stage().physics().bodyOf(*fish->view));
    EXPECT_NE(fish->view->x(), x) << "it swims on without a body";
    ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast; }, 40));
    engine::BodyPtr back = reel().stage().physics().bodyOf(*fish->view);
    ASSERT_TRUE(back) << "the next attempt of the round gives it back";
    EXPECT_EQ(back->type(), engine::BodyType::Kinematic);
    EXPECT_FALSE(reel().ReelingIn());
    EXPECT_EQ(reel().attempt().attempts(), 3);
}

// Only the executable runs here; the name is one letter too long, and the folder starts empty so
// that any file written would show.
TEST_F(ReelFishCatch, AnUnknownSceneNameIsABadOptionAndTouchesNothing) {
    const std::filesystem::path docs = rootDir() / "exe-docs";
    std::filesystem::create_directories(docs);
    const dctest::GameRun run =
        dctest::runGame("--headless --frames 5 --documents '" + docs.string() + "' --scene fishingg");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--scene fishingg: there is no scene of that name"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(docs)) << "nothing of the player's is written";
}

// Starts each test at a ready cast after a first start, with nothing in the inventory, so a single
// reward can be read as its first entry. A failed wait in SetUp keeps the test body from running.
class LockedChest : public PondFixture {
protected:
    void SetUp() override {
        PondFixture::SetUp();
        enterScene("reelfish", 2);
        ASSERT_TRUE(runUntil([&] { return reel().startButton() != nullptr; }));
        tap(kStartX, kStartY);
        ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast && reel().stage().Info; }));
    }
    // The two answers lie at the same height, 70 points to either side of W.
    static constexpr float kYesX = static_cast<float>(W - 70), kNoX = static_cast<float>(W + 70);
    static constexpr float kButtonY = static_cast<float>(H + 5);
};

TEST_F(LockedChest, AGemOpensItAndATierThreeRecordArrives) {
    PlayerData.Gems = 0;
    reel().Won("Chest2");
    ASSERT_TRUE(reel().chestPrompt());
    EXPECT_EQ(reel().stage().hero->sequence(), "Jump");
    // The question wraps inside the screen, clear of the prompt's other lines.
    const nlohmann::json frame = dctest::framedTexts(eng().drawnTexts());
    ASSERT_NE(frame.dump().find("open this locked chest?"), std::string::npos) << frame.dump();
    EXPECT_EQ(dctest::layoutFaults(frame), std::vector<std::string>{}) << frame.dump();
    // Counted beforehand, so only the sound of the next tap is measured.
    const int errors = plays("SFX/error.wav");
    tap(kYesX, kButtonY);
    EXPECT_EQ(plays("SFX/error.wav"), errors + 1) << "no gem to spend";
    ASSERT_TRUE(reel().chestPrompt()) << "the prompt waits";
    tap(W, H - 150);  // the dim back takes it
    // The tap went to the prompt and not to the pond behind it, so no cast has started.
    EXPECT_EQ(reel().attempt().state(), FishState::None);

    // Two gems, so the check for 1 shows that exactly one is spent and the rest stay.
    PlayerData.Gems = 2;
    tap(kYesX, kButtonY);
    EXPECT_FALSE(reel().chestPrompt());
    EXPECT_EQ(PlayerData.Gems, 1);
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    const ItemPtr got = PlayerData.Inventory[0];
    EXPECT_EQ(Compendium.findItem(got->Name)->tier(), 3);
    EXPECT_EQ(docJson("PlayerData.json")["Gems"], 1);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 40));
    EXPECT_EQ(TypeText().Text.front().Text, "You receive x1 " + got->Name);
    ASSERT_TRUE(PondPlayer(*this).tapTextAway());
    ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast; }, 80));
    EXPECT_EQ(reel().attempt().attempts(), 3);
}

// The gold is added to what the player has, 20 + 500 = 520, and the gems stay untouched although
// there are enough to open the chest.
TEST_F(LockedChest, RefusingItPaysFiveHundredGoldAtOnce) {
    PlayerData.Gems = 4;
    PlayerData.Gold = 20;
    reel().Won("Chest2");
    tap(kNoX, kButtonY);
    EXPECT_FALSE(reel().chestPrompt());
    EXPECT_EQ(PlayerData.Gold, 520);
    EXPECT_EQ(PlayerData.Gems, 4);
    EXPECT_EQ(docJson("PlayerData.json")["Gold"], 520);
    // This line is queued within two frames, unlike the item rewards, whose box is waited for up
    // to 40.
    step(2);
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.front().Text, "The chest spits 500g at you before magically imploding.");
    ASSERT_TRUE(PondPlayer(*this).tapTextAway());
    ASSERT_TRUE(runUntil([&] { return reel().attempt().state() == FishState::Cast; }, 80));
}

// An ordinary chest asks nothing: the item is in the inventory as soon as Won returns, before any
// text. Which item it is depends on the draw, so the expected line takes its name from there.
TEST_F(LockedChest, AnOrdinaryChestNamesWhatItHeld) {
    reel().Won("Chest");
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 40));
    EXPECT_EQ(TypeText().Text.front().Text, "You receive x1 " + PlayerData.Inventory[0]->Name);
}

}  // namespace
