/*
 * Turns simulated touches into hero actions and lets a test read what came of them. A touch
 * reaches a button's listener, which calls the matching method of HeroActions; that works on the
 * rig, board, boxes and display groups shared with the base fixture. Swings, shots and blocks then
 * unfold as frames are stepped, so a test sets up gear and facing, presses, steps and only then
 * checks. The gear helpers write to the global player data, which the actions read too.
 */
#pragma once
// The hero fixture with the hero's actions on it and the HUD's three buttons wired
// to them; the system sounds play on the recorder.
//
//   class Swings : public dctest::HeroActionsFixture {};
//   TEST_F(Swings, Something) {
//       face("WalkRight");
//       tap(attackAt);              // a touch that begins and ends on the Attack button
//       stepFrames(2);              // the scanner decides 3 ms after the press
//       EXPECT_EQ(liveBoxes(game::HitObjectType::Melee).size(), 1u);
//   }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "game/combat/HeroActions.h"
#include "game/core/sound/SoundTables.h"
#include "tests/game/combat/HeroFixture.h"

namespace dctest {

class HeroActionsFixture : public HeroFixture {
protected:
    struct Point {
        float x, y;
    };
    // The centres lie 50 apart and the buttons are 40 wide, so a gap of 10 keeps a press from
    // reaching two of them.
    static constexpr Point attackAt{400, 280}, blockAt{450, 280}, dashAt{350, 280};

    void SetUp() override {
        HeroFixture::SetUp();
        // The recorder is in place before the tables load and before an action can play a sound.
        recorder = &engine::Audio::get().useRecorder();
        game::LoadSoundTables();
        actions = std::make_unique<game::HeroActions>(game::HeroActionsScene{
            eng(), *physics, rig, board, world, tiles, front, skill, *boxes, scope, game::PlayerData, leaving});
        actions->onScanned = [this](const game::CampObjectPtr& o) { scanned.push_back(o); };
        button(attackAt, [this](engine::TouchEvent& e) { return actions->Attack(e); });
        button(blockAt, [this](engine::TouchEvent& e) { return actions->Block(e); });
        button(dashAt, [this](engine::TouchEvent& e) { return actions->Dash(e); });
    }
    void TearDown() override {
        // The listeners in the scope call into actions, so they are cancelled before it is
        // destroyed. It goes in turn before the base fixture's objects, which it refers to.
        scope.cancelAll();
        actions.reset();
        engine::Audio::get().useSilent();
        HeroFixture::TearDown();
    }

    // A worn weapon with its sprite beside the hero ("Ready" looping, "Attack" once).
    std::shared_ptr<engine::Sprite> wearWeapon(const std::string& aType = "Melee") {
        auto w = std::make_shared<game::ItemRecord>();
        w->Name = "Test Sword";
        w->Type = "Weapon";
        w->AType = aType;
        w->Speed = 10;
        w->SFX = "Sharp";
        game::PlayerData.Weapon = w;
        // Frames 1 to 4 serve Ready and 5 to 8 serve Attack. Attack lasts 149 ms, just under the
        // swing's 150 ms.
        std::vector<engine::SheetFrameRect> frames(8, engine::SheetFrameRect{0, 0, 8, 30});
        auto sheet = engine::ImageSheet::create("GFX/none.png", frames);
        auto sprite = engine::Sprite::create(front, sheet,
                                             {engine::SequenceData{"Ready", 1, 4, {}, 500, 0},
                                              engine::SequenceData{"Attack", 5, 4, {}, 149, 1}});
        sprite->setSequence("Ready");
        sprite->play();
        scope += sprite->addSpriteListener(game::HeroActions::AnimationControl);
        rig.ObjectWeapon = sprite;
        // The worn record, the sprite on the rig and this flag describe one weapon and are set
        // together.
        rig.state.WepEquip = true;
        return sprite;
    }
    void wearShield(double w, double h) {
        auto s = std::make_shared<game::ItemRecord>();
        s->Name = "Test Shield";
        s->Type = "Shield";
        s->W = w;
        s->H = h;
        game::PlayerData.Shield = s;
    }

    // The facing is read from the sequence's name. Pausing on frame 1 makes later frame checks
    // show the action's pose, not a walk step.
    void face(const std::string& walk) {
        hero->sprite->setSequence(walk);
        hero->sprite->setFrame(1);
        hero->sprite->pause();
    }
    void press(Point p, int id = 0) { touch(engine::TouchPhase::Began, p.x, p.y, id); }
    void release(Point p, int id = 0) { touch(engine::TouchPhase::Ended, p.x, p.y, id); }
    // No frame passes between the two touches, so timed effects come after the release.
    void tap(Point p, int id = 0) {
        press(p, id);
        release(p, id);
    }

    std::vector<game::HitBoxPtr> liveBoxes(game::HitObjectType type) const {
        std::vector<game::HitBoxPtr> out;
        for (const auto& b : boxes->live())
            if (b->Type == type) out.push_back(b);
        return out;
    }
    // Plays are matched by file path, and a null sound counts as zero.
    int plays(const engine::SoundPtr& sound) const {
        int n = 0;
        if (sound)
            for (const auto& p : recorder->plays()) n += p.path == sound->path() ? 1 : 0;
        return n;
    }
    float heroX() const { return hero->sprite->x(); }
    float heroY() const { return hero->sprite->y(); }

    // Borrowed from the audio system, not owned.
    engine::RecordingBackend* recorder = nullptr;
    bool leaving = false;
    std::unique_ptr<game::HeroActions> actions;
    std::vector<game::CampObjectPtr> scanned;

private:
    void button(Point p, std::function<bool(engine::TouchEvent&)> fn) {
        auto b = engine::Rect::create(stage(), p.x, p.y, 40, 40);
        scope += b->addTouchListener(std::move(fn));
    }
};

}  // namespace dctest
