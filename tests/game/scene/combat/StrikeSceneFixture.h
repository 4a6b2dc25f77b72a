#pragma once
// The real game scene on a tower floor with real monsters, struck through the HUD's
// own buttons: the boxes are the ones the swings, blocks and skills make.
//
//   class MyTest : public StrikeScene {};
//   TEST_F(MyTest, Something) {
//       GameScene& s = floorWith("Femur");
//       MonsterPtr m = standingBelow(s, "Cold Slime", 28);
//       const HpWatch hp(*m);
//       tap(kAttack);
//       stepFrames(3);
//       EXPECT_EQ(hp.losses(), (std::vector<double>{16}));
//   }
//
// The hero stands in the middle of a closed 16 x 16 room, facing down, with hit
// points enough for any test, a weapon that never crits and no monster spawning.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/Constants.h"
#include "game/core/sound/SoundTables.h"
#include "game/anim/MonsterBinding.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace strike_test {

using namespace game;

constexpr float kW = static_cast<float>(W), kH = static_cast<float>(H);
constexpr engine::Point kAttack{kW + 147, kH + 102}, kBlock{kW + 220, kH + 100}, kSkill1{kW + 149, kH + 30};

// Every drop of a monster's hit points, in the order they came, with the frame
// (counted from the watch's start) on which each was seen.
class HpWatch {
public:
    explicit HpWatch(const MonsterState& m) : m_(m), last_(m.Data.Hp) {}
    // Call once a frame.
    void look() {
        ++frame_;
        if (m_.Data.Hp != last_) {
            losses_.push_back(last_ - m_.Data.Hp);
            frames_.push_back(frame_);
            last_ = m_.Data.Hp;
        }
    }
    const std::vector<double>& losses() const { return losses_; }
    const std::vector<int>& frames() const { return frames_; }

private:
    const MonsterState& m_;
    double last_;
    int frame_ = 0;
    std::vector<double> losses_;
    std::vector<int> frames_;
};

class StrikeScene : public dctest::SceneEntryFixture {
protected:
    static constexpr double kHeroHp = 100000;
    static constexpr double kHeroStr = 50;

    void SetUp() override {
        SceneEntryFixture::SetUp();
        // Sounds end on the game's own clock, so the channels free themselves as in play.
        recorder->setClock([this] { return eng().nowMs(); });
        LoadSoundTables(resDir().string());
        BindMonsterSprites();
        writeMap(room("map_a1_1", 16, 16));
    }

    // Floor 1 of the first tower with these pieces worn (a name of "None" leaves the
    // slot empty). The weapon never crits, so every hit has one value.
    GameScene& floorWith(const std::string& weapon, const std::string& shield = "None",
                         const std::string& weaponSkill = "", const std::string& armor = "Bday") {
        PlayerData.Weapon = weapon == "None" ? PlayerDataRecord::emptyWeapon() : Compendium.copyItem(weapon);
        PlayerData.Shield = shield == "None" ? PlayerDataRecord::emptyShield() : Compendium.copyItem(shield);
        PlayerData.Armor = armor == "Bday" ? PlayerDataRecord::emptyArmor() : Compendium.copyItem(armor);
        EXPECT_TRUE(PlayerData.Weapon && PlayerData.Shield && PlayerData.Armor) << weapon << ", " << shield << ", " << armor;
        PlayerData.Weapon->Crit = 0;
        if (!weaponSkill.empty()) PlayerData.Weapon->Skill = weaponSkill;
        PlayerData.SkillCD.clear();
        PlayerData.Buffs.clear();
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        s.state().SpawnBudget = 0;
        PlayerData.MaxHp = PlayerData.Hp = kHeroHp;
        PlayerData.Str = kHeroStr;
        hero(s).setPosition(100 + 31 * 8, 100 + 31 * 8);
        face(s, "WalkDown");
        stepFrames(1);
        return s;
    }
    static engine::Sprite& hero(GameScene& s) { return *s.hero().Object->sprite; }
    static Point heroAt(GameScene& s) { return {hero(s).x(), hero(s).y()}; }
    static void face(GameScene& s, const char* walk) {
        hero(s).setSequence(walk);
        hero(s).setFrame(1);
    }
    static const MonsterRecord& record(const std::string& name) {
        const MonsterRecord* r = Compendium.findMonster(name);
        EXPECT_TRUE(r) << name;
        return *r;
    }
    // An awake, listed monster of `name` at (dx, dy) from the hero. With `still`
    // it has no chase force, so it stands where it is put unless something moves it.
    MonsterPtr awakeAt(GameScene& s, const std::string& name, float dx, float dy, bool still = true) {
        const Point h = heroAt(s);
        MonsterPtr m = s.monsters().spawnDormant(record(name), static_cast<float>(h.x) + dx,
                                                 static_cast<float>(h.y) + dy, false);
        EXPECT_TRUE(m) << name;
        s.monsters().wake(m);
        if (still) m->Data.Speed = 0;
        m->Data.Hp = 100000;  // many hits, no death
        stepFrames(4);
        return m;
    }
    // Back on (dx, dy) from the hero, at rest.
    static void putBack(GameScene& s, const MonsterPtr& m, float dx, float dy) {
        const Point h = heroAt(s);
        m->sprite->setPosition(static_cast<float>(h.x) + dx, static_cast<float>(h.y) + dy);
        if (auto b = engine::Body::of(*m->sprite)) b->setLinearVelocity(0, 0);
    }

    void tap(engine::Point p) {
        touch(engine::TouchPhase::Began, p.x, p.y, 4);
        touch(engine::TouchPhase::Ended, p.x, p.y, 4);
    }
    // Frames run while each watch looks at its monster's hit points each frame.
    template <class... Watches>
    void run(int frames, Watches&... watches) {
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            (watches.look(), ...);
        }
    }

    // The damage numbers shown big (yellow, size 22) with this text.
    static int bigNumbers(GameScene& s, const std::string& text) {
        int n = 0;
        for (const auto& o : s.layers().WorldSkill->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(o))
                n += t->text() == text && t->options().size == 22 && t->color() == engine::Color{1, 1, 0, 1};
        return n;
    }
};

}  // namespace strike_test
