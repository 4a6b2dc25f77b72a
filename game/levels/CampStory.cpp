/*
 * Plays the camp's story scenes as chains of delays, tweens and dialogue. Start picks the first
 * step, and each step schedules the next; while lines are shown, a per-frame watcher waits for
 * TypeText's Finished flag and then moves the story on. The tutorial ends by giving the gift and
 * asking the board for a map change, while the wake-up runs straight on into the faerie's
 * introduction. watcher_ is shared by all scenes, so only one dialogue can be waited for at a
 * time. The hero is fetched from the camp again at each step, because he may be replaced or gone
 * by then.
 */
#include "game/levels/CampStory.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/CampScript.h"
#include "game/levels/TutorialGift.h"
#include "game/floor/GameBoard.h"
#include "game/combat/WorldEntry.h"

namespace game {
namespace {

// The tutorial: Raredav's walk in, and what follows its end.
constexpr double kLieDownAfterMs = 50;
// The walk itself takes 2000 + 1000 + 1000 ms, so the talk begins about 50 + 3000 + 4000 + 1000 =
// 8050 ms after the scene starts.
constexpr double kMerchantAfterMs = 3000;
constexpr double kTalkAfterWalkMs = 1000;
// Both this and the reload count from the gift: the fade runs from 500 to 900 ms, so the screen is
// black 100 ms before the map change at 1000.
constexpr double kFadeAfterGiftMs = 500;
constexpr double kFadeMs = 400;
constexpr double kReloadAfterGiftMs = 1000;
// The wake-up.
constexpr double kGetUpAfterMs = 500;
// Counted from the scene's start, as the getting up is, so that animation has 1010 ms to itself.
constexpr double kRubAfterMs = 1510;
// The faerie's flight.
constexpr double kRiseMs = 1000;
constexpr double kRise = 30;
constexpr double kPauseAfterRiseMs = 1000;
constexpr double kFlightMs = 2000;
constexpr double kAboveHero = 40;
constexpr double kPauseAboveHeroMs = 500;

}  // namespace

std::vector<DialogueLine> CampStory::TutorialLines(const FlagBoardPtr& g) {
    return {
        {g, "???", "Hey... hey! Are you alright? You took quite a tumble out there."},
        {g, "???", "I'm a merchant, just setting up shop here at the camp. Lucky I came by."},
        {g, "Raredav", "Name's Raredav. Don't you go back in that tower alone! Here, take this, a gift."},
        {g, "", "You receive 3 gold, 2 Bocobo Feathers, 5 Potions, and a piece of lint."},
        {g, "Raredav", "And arm yourself at my shop before you head in there, friend!"},
    };
}

std::vector<DialogueLine> CampStory::WakeUpLines(const FlagBoardPtr& g) {
    return {
        {g, "???", "Ugh... what happened?"},
        {g, "???", "Where am I? I can't remember anything..."},
        {g, "???", "That tower... I was inside that tower."},
        {g, "???", "But what happened in there?"},
        {g, "???", "Someone around here must know something."},
    };
}

// The doubled single quotes are part of the text shown. The last line is narration, and WhatIntro
// unlocks the compass once it has been read.
std::vector<DialogueLine> CampStory::FaerieLines(const FlagBoardPtr& g) {
    return {
        {g, "???", "Hey! Hey you! Over here!"},
        {g, "Violet", "I'm Violet! My master sent me to assist you on your journey."},
        {g, "Violet", "He's a powerful old man, we faeries call him ''Enchanter''. Speak with him when you're ready."},
        {g, "Violet", "So... um... shall we get started, then?"},
        {g, "Violet", "Oh! Do you have pockets?"},
        {g, "", "You obtained ''Pocket Faerie'' Violet!"},
    };
}

// Without an engine no scene is played and nothing is saved, so the same scene is due again at the
// next entry.
void CampStory::Start(CampScene scene) {
    if (!camp_.args().engine) {
        engine::Log::line("camp: no engine to play its story scene on");
        return;
    }
    // Must come before the scene, whose steps are timed on it.
    waits_.start(camp_.args().engine);
    switch (scene) {
        case CampScene::Tutorial: ArrivalTutorial(); break;
        case CampScene::WakeUp: WakeUp(); break;
        case CampScene::FaerieIntro: EnchanterIntro(); break;
        case CampScene::None: break;
    }
}

// The watcher and the waits end before the sprites are let go, since callbacks such as the
// merchant's walk use their sprite without a null check. Only the faerie is taken off the screen
// here; the merchant and the black cover are merely released.
void CampStory::Stop() {
    watcher_.cancel();
    waits_.stop();
    if (faerie_) faerie_->removeSelf();
    faerie_.reset();
    merchant_.reset();
    black_.reset();
}

// Does nothing without a board. The scenes pass "hide" on their way in and WhatIntro passes "show"
// at the end.
void CampStory::hideHud(const char* how) {
    if (GameBoard* board = camp_.args().board) board->hide = how;
}

// There is no lying picture in use: a paused walking frame is turned by 90 degrees. Whoever gets
// him up must set the rotation back to 0, as WakeUp does.
void CampStory::heroLiesDown() {
    const HeroFocusPtr& hero = camp_.hero();
    if (!hero || !standing(hero->sprite)) return;
    hero->sprite->setSequence("WalkUp");
    hero->sprite->pause();
    hero->sprite->setRotation(90);
}

// The arrival tutorial ---------------------------------------------------------

void CampStory::ArrivalTutorial() {
    // Initialize starts this scene at once, while the hero arrives through the camp's Update;
    // without the wait he could still be null, and heroLiesDown would skip him.
    later(kLieDownAfterMs, [this] {
        heroLiesDown();
        hideHud("hide");
        later(kMerchantAfterMs, [this] { merchantWalksIn(); });
    });
}

// He enters 180 right of and 40 below the start tile, walks left to +80, up to 20 above it, then
// left to +40. With the start at (500, 400) that is (680, 440), (580, 440), (580, 380), (540,
// 380).
void CampStory::merchantWalksIn() {
    const SpriteSet* set = LoadAnim.find("raredav");
    const LevelArgs& a = camp_.args();
    if (!set || !a.WorldTiles) {
        engine::Log::line("camp: no merchant to walk in; the tutorial talks at once");
        tutorialTalk();
        return;
    }
    // Only a figure in the scene: no body and no Type, so nothing can talk to it.
    merchant_ = makeSprite(a.WorldTiles, *set);
    merchant_->setName("walking merchant");
    const float x = static_cast<float>(a.PstartX), y = static_cast<float>(a.PstartY);
    merchant_->setPosition(x + 180, y + 40);
    // The callbacks take walk by copy, because this function has returned long before they run.
    auto walk = [this](const char* sequence) {
        merchant_->setSequence(sequence);
        merchant_->play();
    };
    walk("WalkLeft");
    engine::TransitionParams left;
    left.time = 2000;
    left.x = x + 80;
    tween(merchant_, left, [this, x, y, walk] {
        walk("WalkUp");
        engine::TransitionParams up;
        up.time = 1000;
        up.y = y - 20;
        tween(merchant_, up, [this, x, walk] {
            walk("WalkLeft");
            engine::TransitionParams last;
            last.time = 1000;
            last.x = x + 40;
            tween(merchant_, last, [this] {
                merchant_->setFrame(1);
                merchant_->pause();
                later(kTalkAfterWalkMs, [this] { tutorialTalk(); });
            });
        });
    });
}

void CampStory::tutorialTalk() {
    // Cleared before the lines go in: a flag left true by earlier text would make the watcher hand
    // out the gift on its first frame.
    TypeText().Finished = false;
    TypeText().Replace(TutorialLines(camp_.args().uiGroup));
    watcher_ = waits_.everyFrame([this] { TutorialWatcher(); });
}

// Called each frame, and does nothing until the lines are finished. Clearing the flag and
// cancelling the watcher come first, so the gift is given once.
void CampStory::TutorialWatcher() {
    if (!TypeText().Finished.value_or(false)) return;
    TypeText().Finished = false;
    watcher_.cancel();
    GiveTutorialGift(PlayerData, propertyBag);
    const LevelArgs& a = camp_.args();
    if (a.uiGroup) {
        black_ = engine::Rect::create(a.uiGroup, static_cast<float>(W), static_cast<float>(H), 1000, 1000);
        black_->setName("tutorial fade");
        black_->setFillColor({0, 0, 0, 1});
        // Starts unseen; the tween below brings it up to full black.
        black_->setAlpha(0);
    }
    // The world record is pointed at the camp before the map change is asked for. A failure is
    // only logged, and the change still goes ahead.
    if (!SetWorldToCamp(WorldState)) engine::Log::line("camp: its map could not be read for the reload");
    later(kFadeAfterGiftMs, [this] {
        engine::TransitionParams in;
        in.time = kFadeMs;
        in.alpha = 1.f;
        tween(black_, in);
    });
    later(kReloadAfterGiftMs, [this] {
        if (GameBoard* board = camp_.args().board) board->changeMap = true;
    });
}

// The wake-up ------------------------------------------------------------------

void CampStory::WakeUp() {
    // The camp calls this 1 ms after its build, not during it, so the hero can be laid down
    // without the tutorial's extra wait.
    heroLiesDown();
    hideHud("hide");
    later(kGetUpAfterMs, [this] {
        const HeroFocusPtr& hero = camp_.hero();
        if (!hero || !standing(hero->sprite)) return;
        hero->sprite->setRotation(0);
        hero->sprite->setSequence("GetUp");
        hero->sprite->play();
    });
    later(kRubAfterMs, [this] {
        const HeroFocusPtr& hero = camp_.hero();
        if (hero && standing(hero->sprite)) {
            hero->sprite->setSequence("Rub");
            hero->sprite->play();
        }
        // Outside the check for the hero, so the lines and the saved setting follow even when
        // there is no sprite to animate.
        TypeText().Finished = false;
        TypeText().Replace(WakeUpLines(camp_.args().uiGroup));
        // Written before the lines are read: a player who leaves during them
        // meets the faerie next time instead of waking up again.
        propertyBag.setProperty("Intro Self", "true");
        propertyBag.SaveToFile();
        // WhatIntro watches two dialogues and tells them apart by this value, so it is set before
        // the watcher starts.
        stage_ = Stage::WakeUp;
        watcher_ = waits_.everyFrame([this] { WhatIntro(); });
    });
}

// After the wake-up's lines it leads into the faerie's scene; after hers it takes her away,
// unlocks the compass, saves and gives the HUD back.
void CampStory::WhatIntro() {
    if (!TypeText().Finished.value_or(false)) return;
    if (stage_ == Stage::WakeUp) {
        TypeText().Finished = false;
        // Has to come before EnchanterIntro: with no faerie sprite that call talks at once and
        // stores a new watcher_, which a later cancel would stop.
        watcher_.cancel();
        const HeroFocusPtr& hero = camp_.hero();
        if (hero && standing(hero->sprite)) {
            hero->sprite->setSequence("WalkDown");
            hero->sprite->setFrame(1);
            hero->sprite->pause();
        }
        EnchanterIntro();
    } else if (stage_ == Stage::Faerie) {
        playSound(systemSound.Caught);
        if (faerie_) faerie_->removeSelf();
        faerie_.reset();
        GameBoard* board = camp_.args().board;
        if (board) board->reset = true;
        // Set before the save, so that the file holds it. ChooseCampScene then finds no scene left
        // to play at the next entry.
        PlayerData.CompassUnlocked = true;
        if (!saveTable(PlayerData, "PlayerData.json"))
            engine::Log::line("camp: the unlocked compass could not be saved; the faerie comes again next time");
        if (board) board->skillreset = true;
        TypeText().Finished = false;
        watcher_.cancel();
        hideHud("show");
    }
}

// The faerie introduction --------------------------------------------------------

void CampStory::EnchanterIntro() {
    // The wake-up has hidden the HUD already, but this scene can also be the first of an entry.
    hideHud("hide");
    stage_ = Stage::Faerie;
    const LevelArgs& a = camp_.args();
    const SpriteSet* set = LoadAnim.find("fx_faerie");
    if (!set || !a.World) {
        engine::Log::line("camp: no faerie to fly in; she speaks at once");
        faerieTalk();
        return;
    }
    // A faerie from an earlier run would otherwise stay on screen once the pointer is overwritten.
    if (faerie_) faerie_->removeSelf();
    // Above every layer of the world, where the enchanter stands.
    faerie_ = makeSprite(a.World, *set);
    faerie_->setName("faerie");
    faerie_->setPosition(static_cast<float>(a.PstartX + 100), static_cast<float>(a.PstartY - 98));
    faerie_->setAlpha(0);
    faerie_->play();
    playSound(systemSound.Fae);
    engine::TransitionParams rise;
    rise.time = kRiseMs;
    // She fades in while rising from 98 to 128 points above the start tile.
    rise.y = faerie_->y() - static_cast<float>(kRise);
    rise.alpha = 1.f;
    // From here to her first words: 1000 ms rise, 1000 pause, 2000 flight, 500 pause, 2000 flight,
    // 6500 in all.
    tween(faerie_, rise, [this] { later(kPauseAfterRiseMs, [this] { faerieToHero(); }); });
}

void CampStory::faerieToHero() {
    // A faerie that has gone ends the chain here, without the talk.
    if (!standing(faerie_)) return;
    playSound(systemSound.Fae);
    const HeroFocusPtr& hero = camp_.hero();
    engine::TransitionParams fly;
    fly.time = kFlightMs;
    // Without a hero neither x nor y is set, so she is given no new place to fly to.
    if (hero && standing(hero->sprite)) {
        fly.x = hero->sprite->x();
        fly.y = hero->sprite->y() - static_cast<float>(kAboveHero);
    }
    tween(faerie_, fly, [this] {
        const HeroFocusPtr& h = camp_.hero();
        // Only the bare hero's look has the upward gaze.
        if (h && standing(h->sprite) && PlayerData.Armor && PlayerData.Armor->Name == "Bday") {
            h->sprite->setSequence("LookUp");
            h->sprite->play();
        }
        later(kPauseAboveHeroMs, [this] { faerieOntoHero(); });
    });
}

// The second flight takes the hero's place afresh, so it also corrects for any step he has made.
// If he stood still she sinks the 40 points onto him.
void CampStory::faerieOntoHero() {
    if (!standing(faerie_)) return;
    playSound(systemSound.Fae);
    const HeroFocusPtr& hero = camp_.hero();
    engine::TransitionParams fly;
    fly.time = kFlightMs;
    if (hero && standing(hero->sprite)) {
        fly.x = hero->sprite->x();
        fly.y = hero->sprite->y();
    }
    tween(faerie_, fly, [this] { faerieTalk(); });
}

void CampStory::faerieTalk() {
    playSound(systemSound.Violet);
    playSound(systemSound.Violet);
    TypeText().Finished = false;
    TypeText().Replace(FaerieLines(camp_.args().uiGroup));
    // The watcher starts only after the new lines are in and the flag is cleared; stage_ is
    // already Faerie, so WhatIntro takes its closing branch.
    watcher_ = waits_.everyFrame([this] { WhatIntro(); });
}

}  // namespace game
