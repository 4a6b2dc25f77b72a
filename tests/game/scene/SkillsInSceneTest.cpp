// The skill buttons in the game scene: a touch presses the skill, and what the
// skill makes stands in the floor's layers with the size, place, turn and time
// that the game gives it.
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "game/combat/HeroActions.h"
#include "game/combat/MonsterState.h"
#include "game/combat/SkillCaster.h"
#include "game/floor/FloorPieces.h"
#include "game/floor/MapPiece.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Skill button 1 sits right above the attack button.
constexpr float kButton1X = 240 + 147 + 2, kButton1Y = 160 + 30;
// Button 2 carries the shield's skill and button 1 the weapon's, in the order of floorWith's two
// arguments.
constexpr float kButton2X = 240 + 219.5f, kButton2Y = 160 - 45;
constexpr double kFrameMs = 1000.0 / 60;

// Fixture for skills on a real floor. floorWith puts skills on the hero's gear and enters, a test
// presses by touch or straight through skills().press, and then steps frames while it reads the
// live hit boxes, the layers and the hero's combat state.
class SkillsInScene : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();
        writeMap(room("map_camp", 6, 6));
        // A long hall: the hero starts at its left end.
        writeMap(room("map_a1_1", 16, 9));
    }
    // A floor entered with the weapon (and shield) carrying these skills.
    GameScene& floorWith(const std::string& weaponSkill, const std::string& shieldSkill = "None") {
        PlayerData.Weapon = Compendium.copyItem("Long Sword");
        PlayerData.Weapon->Skill = weaponSkill;
        PlayerData.Shield = Compendium.copyItem("Holy Shield");
        PlayerData.Shield->Skill = shieldSkill;
        // PlayerData outlives a scene, and several tests call floorWith in a loop. A cooldown left
        // from an earlier round would get the next press refused, and a left buff would spoil the
        // check for new ones.
        PlayerData.SkillCD.clear();
        PlayerData.Buffs.clear();
        PlayerData.Debuffs.clear();
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        // The hero is put in the room and some skills carry him on (Thrust, Heroic
        // Leap): onto the stairs, wherever they fell, the floor would go under the
        // test. These floors keep theirs shut and place no more.
        for (const auto& p : s.pieces().all())
            if (p->kind == PieceKind::Stairs) p->Type = "Wall";
        s.floor().state().StairsPlaced = true;
        // Into the room's middle, clear of the walls.
        hero(s).setPosition(100 + 31 * 8, 100 + 31 * 4);
        stepFrames(1);
        return s;
    }
    static engine::Sprite& hero(GameScene& s) { return *s.hero().Object->sprite; }
    static Point heroAt(GameScene& s) { return {hero(s).x(), hero(s).y()}; }
    // The facing is read from the name of the walk sequence, so setting the sequence is enough to
    // turn the hero for the next press; he does not have to walk.
    void face(GameScene& s, const char* walk) {
        hero(s).setSequence(walk);
        hero(s).setFrame(1);
    }
    // Clears the cooldowns and lets the buttons recount on a ticking frame.
    void ready(GameScene& s) {
        PlayerData.SkillCD.clear();
        // The skill before may still hold the guard up, and a test that looks for the guard after
        // its own press has to start with it down.
        s.hero().state.combat.SkillActive = false;
        stepFrames(1);
    }
    // Matches on a part of the path and counts from the start of the recording, so tests take the
    // count before an action and compare it with the count after.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(file) != std::string::npos) ++n;
        return n;
    }
    // Null means that the skill is not cooling. The pointer leads into PlayerData.SkillCD, so it
    // must not be kept across a frame or a clear, which can remove or move the records.
    static const CooldownRecord* cooldown(const std::string& skill) {
        for (const CooldownRecord& c : PlayerData.SkillCD)
            if (c.Skill == skill) return &c;
        return nullptr;
    }
};

// ---- The press ---------------------------------------------------------------

// Each of the 35 through its own button: the touch records the cooldown and the
// skill makes what it makes; the seven without effect make nothing at all.
TEST_F(SkillsInScene, EveryOneOfTheThirtyFiveThroughItsButton) {
    // Groups the skills by the trace they leave, and each group switches on its own checks below.
    // RefusedWithoutStealth is for the one skill whose press is turned down, as no case here puts
    // the hero in stealth.
    enum class Makes { Boxes, Heal, Buff, Cast, Wall, Summon, Nothing, RefusedWithoutStealth };
    const std::map<std::string, Makes> cases = {
        {"Thrust", Makes::Boxes},           {"Heal", Makes::Heal},
        {"Greater Heal", Makes::Heal},      {"Holy Strike", Makes::Boxes},
        {"Divine Judgement", Makes::Boxes}, {"Battle Shout", Makes::Buff},
        {"Berserker's Rage", Makes::Buff},  {"Vorthel Weapon Throw", Makes::Boxes},
        {"Banshees Wail", Makes::Boxes},    {"Cross Slash", Makes::Boxes},
        {"Whirlwind", Makes::Boxes},        {"Frost Nova", Makes::Boxes},
        {"Ice Barrier", Makes::Wall},       {"Ice Spear", Makes::Boxes},
        {"Stealth", Makes::Buff},           {"Feedback", Makes::Buff},
        {"Eviscerate", Makes::RefusedWithoutStealth},
        {"Fireball", Makes::Cast},          {"Blast Wave", Makes::Boxes},
        {"Curse", Makes::Boxes},            {"Corpse Explosion", Makes::Boxes},
        {"Summon Skeleton", Makes::Summon}, {"Slow", Makes::Boxes},
        {"Dovuz's Offense", Makes::Boxes},  {"Heroic Leap", Makes::Boxes},
        {"Protect", Makes::Buff},           {"Brennoch Smash", Makes::Boxes},
        {"Lightning Strike", Makes::Boxes}, {"Freezing Gale", Makes::Nothing},
        {"Miracle", Makes::Nothing},        {"All-Slash", Makes::Nothing},
        {"Chain Polymorph", Makes::Nothing}, {"Reflect", Makes::Nothing},
        {"Sunfire Presence", Makes::Nothing}, {"Wrath of the Dead", Makes::Nothing},
    };
    ASSERT_EQ(cases.size(), 35u);
    for (const auto& [skill, makes] : cases) {
        SCOPED_TRACE(skill);
        // A new floor for each skill, so that boxes, effects and guards of one skill cannot be
        // counted for the next.
        GameScene& s = floorWith(skill);
        face(s, "WalkRight");
        PlayerData.MaxHp = 200;
        // 50 points below the maximum, so a heal shows: Heal brings him to 170 and Greater Heal to
        // 200.
        PlayerData.Hp = 150;
        // Taken just before the press, so that walls, summons and effects show up as a difference
        // and the floor's own pieces do not matter.
        const int front = s.layers().WorldFront->numChildren(), fx = s.layers().WorldSkill->numChildren();
        ASSERT_TRUE(s.skillButtons()[0]);
        touch(engine::TouchPhase::Began, kButton1X, kButton1Y);
        stepFrames(1);
        touch(engine::TouchPhase::Ended, kButton1X, kButton1Y);
        if (makes == Makes::RefusedWithoutStealth) {
            // Its record got CD 0, and the tick of the press's own frame ended it.
            EXPECT_EQ(cooldown(skill), nullptr);
            EXPECT_FALSE(s.skillButtons()[0]->Active);
            continue;
        }
        // A cooldown of one frame ends in the tick of the press's own frame.
        if (Compendium.findSkill(skill)->CD > 1) {
            ASSERT_NE(cooldown(skill), nullptr);
            EXPECT_EQ(cooldown(skill)->CD, Compendium.findSkill(skill)->CD);
            EXPECT_TRUE(s.skillButtons()[0]->Active);
        }
        // The checks compare two truths, so they work both ways: a healing skill has to heal, and
        // any other skill must leave Hp at 150 or below. The buff, cast and box checks are built
        // alike.
        EXPECT_EQ(PlayerData.Hp > 150, makes == Makes::Heal);
        EXPECT_EQ(!PlayerData.Buffs.empty(), makes == Makes::Buff);
        EXPECT_EQ(s.hero().state.combat.Casting, makes == Makes::Cast);
        if (makes == Makes::Wall || makes == Makes::Summon)
            EXPECT_EQ(s.layers().WorldFront->numChildren(), front + 1);
        // Boxes can come late and be gone again soon: Banshees Wail shows its first after 400 ms
        // and each lasts 250 ms. The largest number seen over 200 frames, about 3.3 s, catches
        // them where one look would not.
        std::size_t mostBoxes = 0;
        for (int i = 0; i < 200; ++i) {
            mostBoxes = std::max(mostBoxes, s.skills().liveBoxes().size());
            stepFrames(1);
        }
        EXPECT_EQ(mostBoxes > 0, makes == Makes::Boxes);
        // Compared after the 200 frames, so an effect that came late and stayed would be noticed
        // as well.
        if (makes == Makes::Nothing) {
            EXPECT_EQ(s.layers().WorldFront->numChildren(), front);
            EXPECT_EQ(s.layers().WorldSkill->numChildren(), fx);
        }
        EXPECT_FALSE(s.hero().state.combat.SkillActive) << "every skill lets its guard fall";
    }
}

TEST_F(SkillsInScene, TwoButtonsOfOneSkillShareItsCooldownAndAPressOnACoolingOneIsRefused) {
    GameScene& s = floorWith("Heal", "Heal");
    touch(engine::TouchPhase::Began, kButton1X, kButton1Y);
    // Two frames, so that the press has been recorded and the buttons have had a tick to dim.
    stepFrames(2);
    ASSERT_EQ(PlayerData.SkillCD.size(), 1u);
    EXPECT_FLOAT_EQ(s.hud().Skill[0]->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(s.hud().Skill[1]->alpha(), 0.25f) << "both dim";
    const int errors = played("error");
    // Raised by hand, as Heal has let its own guard fall by now; this way the last check can see
    // the refused press take it down.
    s.hero().state.combat.SkillActive = true;  // another skill's guard
    touch(engine::TouchPhase::Began, kButton2X, kButton2Y);
    stepFrames(1);
    EXPECT_EQ(PlayerData.SkillCD.size(), 1u);
    EXPECT_EQ(played("error"), errors + 1);
    EXPECT_FALSE(s.hero().state.combat.SkillActive) << "a refused press ends the guard at once";
}

TEST_F(SkillsInScene, AWeaponSkillOnAShieldWithoutAWeaponSpendsItsCooldownAndDoesNothing) {
    // An empty weapon hand is a record named "None", not a null pointer. floorWith cannot be used
    // here, since it hands the hero a Long Sword.
    PlayerData.Weapon = std::make_shared<ItemRecord>();
    PlayerData.Weapon->Name = "None";
    PlayerData.Shield = Compendium.copyItem("Holy Shield");
    PlayerData.Shield->Skill = "Holy Strike";
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    stepFrames(1);
    ASSERT_FALSE(s.hero().ObjectWeapon);
    touch(engine::TouchPhase::Began, kButton2X, kButton2Y);
    // Twenty frames are about 333 ms, longer than the 300 ms that a Holy Strike box lives.
    stepFrames(20);
    EXPECT_NE(cooldown("Holy Strike"), nullptr);
    EXPECT_TRUE(s.skills().liveBoxes().empty());
    EXPECT_FALSE(s.hero().state.combat.SkillActive) << "the hero stays open to contact damage";
}

TEST_F(SkillsInScene, ACooldownIsSavedWithThePlayerAndRunsOnAtTheNextEntry) {
    GameScene& s = floorWith("Heal");
    s.skills().press(0);
    // The timer counts one for each frame, so ten frames after the press the saved record holds
    // 10.
    stepFrames(10);
    ASSERT_NE(cooldown("Heal"), nullptr);
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    const nlohmann::json saved = docJson("PlayerData.json")["SkillCD"];
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["Skill"], "Heal");
    EXPECT_EQ(saved[0]["timer"], 10);
    // Entered directly and not through floorWith, which would clear the cooldown that has to
    // survive the entry.
    GameScene& again = enterTower(TowerId::Genesis, 1, "map_a1_1");
    stepFrames(1);
    ASSERT_NE(cooldown("Heal"), nullptr);
    EXPECT_TRUE(again.skillButtons()[0]->Active) << "the rebuilt button is still cooling";
    EXPECT_FLOAT_EQ(again.hud().Skill[0]->alpha(), 0.25f);
}

// ---- The strikes ----------------------------------------------------------------

struct SeenBox {
    // Counted in frames from the start of the watch; -1 until the box has been seen.
    int firstFrame = -1, lastFrame = -1;
    double dx = 0, dy = 0;           // centre from the hero at the press
    double extentX = 0, extentY = 0;  // along the world's axes
    // A copy taken when the box is first seen, so its fields can be checked after the box itself
    // has gone.
    HitObject fields;
};

// Every box that stands during `frames` frames from a press, with where it
// first stood, from the hero's place at the press.
std::vector<SeenBox> watchBoxes(GameScene& s, Point heroAtPress, int frames,
                                const std::function<void()>& step) {
    // Held, so a box gone cannot hand its address to a later one.
    std::map<std::shared_ptr<HitObject>, SeenBox> seen;
    // The map is sorted by address, which says nothing about time. This list keeps the order of
    // appearance, and the tests rely on it when they match the boxes with the wanted ones by
    // index.
    std::vector<std::shared_ptr<HitObject>> order;
    // Looks before it steps, so a box made by the press itself gets frame 0.
    for (int f = 0; f <= frames; ++f) {
        for (const auto& b : s.skills().liveBoxes()) {
            auto [it, isNew] = seen.try_emplace(b);
            SeenBox& sb = it->second;
            if (isNew) {
                order.push_back(b);
                sb.firstFrame = f;
                const engine::DisplayObject& o = *b->object;
                sb.dx = o.x() - heroAtPress.x;
                sb.dy = o.y() - heroAtPress.y;
                // A box turned by 90 or 270 degrees keeps its own width and height, but they lie
                // along the other axes of the world. Holy Strike's 40 x 20 turned by 90 covers 20
                // across the screen and 40 down it.
                const bool turned = std::fmod(std::abs(o.rotation()), 180.f) == 90.f;
                sb.extentX = turned ? o.height() : o.width();
                sb.extentY = turned ? o.width() : o.height();
                sb.fields = *b;
            }
            // Moved on for as long as the box stands, so lastFrame minus firstFrame is its life in
            // frames.
            sb.lastFrame = f;
        }
        step();
    }
    std::vector<SeenBox> out;
    for (const auto& p : order) out.push_back(seen[p]);
    return out;
}

// One frame is about 16.67 ms, so 300 ms give 18 frames and 250 ms give 15. The division can land
// a hair above a whole number and round up to one more, so the callers leave a frame or more of
// play.
int framesFor(double ms) { return static_cast<int>(std::ceil(ms / kFrameMs)); }

// Measured as in SeenBox: the centre's distance from the hero at the press and the extents along
// the world's axes, with times in milliseconds after the press.
struct BoxWant {
    double atMs, lifeMs;
    double dx, dy, extentX, extentY;
};
struct StrikeCase {
    const char* skill;
    const char* walk;
    // In the order in which they appear, as watchBoxes returns them.
    std::vector<BoxWant> boxes;
};

// The record's Width x Height from content/skills.json: Holy Strike 40 x 20,
// Banshees Wail 150 x 100, Cross Slash 75 x 50, Whirlwind 100 x 100, Frost Nova
// 175 x 125, Eviscerate 40 x 40, Corpse Explosion 60 x 60, Slow 125 x 50, Heroic
// Leap 125 x 125, Brennoch Smash 60 x 60; Lightning Strike keeps its own sizes.
std::vector<StrikeCase> strikeCases() {
    auto rec = [](const char* s) { return Compendium.findSkill(s); };
    auto w = [&](const char* s) { return rec(s)->Width; };
    auto h = [&](const char* s) { return rec(s)->Height; };
    std::vector<StrikeCase> out;
    // Across: Width runs across the facing. Along: Width runs along it.
    for (const char* s : {"Holy Strike", "Eviscerate"}) {
        // Facing sideways, the width stands upright: Holy Strike covers 20 across and 40 down,
        // with its centre 20 px to the left of the hero.
        out.push_back({s, "WalkLeft", {{0, 300, -20, 0, h(s), w(s)}}});
        out.push_back({s, "WalkRight", {{0, 300, 20, 0, h(s), w(s)}}});
        // Facing down, the centre lies 25 px away, not the 20 px of the other three facings.
        out.push_back({s, "WalkDown", {{0, 300, 0, 25, w(s), h(s)}}});
        out.push_back({s, "WalkUp", {{0, 300, 0, -20, w(s), h(s)}}});
    }
    const char* ce = "Corpse Explosion";
    out.push_back({ce, "WalkLeft", {{0, 200, -100, 0, h(ce), w(ce)}}});
    out.push_back({ce, "WalkUp", {{0, 200, 0, -100, w(ce), h(ce)}}});
    const char* sl = "Slow";
    // Slow is 125 long with its centre 90 px ahead, so it reaches from 27.5 to 152.5 px in front
    // of the hero.
    out.push_back({sl, "WalkRight", {{0, 250, 90, 0, w(sl), h(sl)}}});
    out.push_back({sl, "WalkDown", {{0, 250, 0, 90, h(sl), w(sl)}}});
    out.push_back({sl, "WalkUp", {{0, 250, 0, -90, h(sl), w(sl)}}});
    const char* fn = "Frost Nova";
    // Centred on the hero, so the facing makes no difference to where it stands.
    out.push_back({fn, "WalkUp", {{0, 100, 0, 0, w(fn), h(fn)}}});
    const char* bw = "Banshees Wail";
    out.push_back({bw, "WalkDown",
                   {{400, 250, 0, 90, h(bw), w(bw)}, {800, 250, 0, 90, h(bw), w(bw)}, {1200, 250, 0, 90, h(bw), w(bw)}}});
    const char* cs = "Cross Slash";
    // The second box comes 100 ms after the first while each lives 300 ms, so for a while both
    // stand in the same place. They count as two boxes, because they are told apart by object and
    // not by position.
    out.push_back({cs, "WalkLeft", {{100, 300, -20, 0, h(cs), w(cs)}, {200, 300, -20, 0, h(cs), w(cs)}}});
    const char* ls = "Lightning Strike";
    // The distances are not mirrored between the facings, and facing down the bolt is 140 long
    // instead of 150, so each facing needs its own row.
    out.push_back({ls, "WalkLeft", {{0, 250, -85, 10, 150, 30}}});
    out.push_back({ls, "WalkRight", {{0, 250, 85, 15, 150, 30}}});
    out.push_back({ls, "WalkDown", {{0, 250, -20, 90, 30, 140}}});
    out.push_back({ls, "WalkUp", {{0, 250, 20, -50, 30, 150}}});
    const char* bs = "Brennoch Smash";
    // Strikes half a second after the press. The 60 px box sits 30 px ahead, so its near edge runs
    // through the hero's centre.
    out.push_back({bs, "WalkRight", {{500, 250, 30, 0, w(bs), h(bs)}}});
    out.push_back({bs, "WalkUp", {{500, 250, 0, -30, w(bs), h(bs)}}});
    // Around the start point, on landing, whatever the facing.
    const char* hl = "Heroic Leap";
    out.push_back({hl, "WalkRight", {{350, 300, 0, 0, w(hl), h(hl)}}});
    return out;
}

TEST_F(SkillsInScene, StrikeBoxesStandWhereTheFacingPutsThemForTheirTime) {
    GameScene& s = floorWith("Holy Strike");
    for (const StrikeCase& c : strikeCases()) {
        SCOPED_TRACE(std::string(c.skill) + " " + c.walk);
        PlayerData.Weapon->Skill = c.skill;
        // All the cases share one floor, so the new skill reaches the button only when the skill
        // buttons are reset; the frame after the flag lets that happen.
        s.layers().uiGroup->skillreset = true;
        stepFrames(1);
        // Column 8 and row 4 of tiles 31 px wide, counted from 100: (348, 224). Put back for each
        // case, since a skill may have moved the hero.
        hero(s).setPosition(100 + 31 * 8, 100 + 31 * 4);
        face(s, c.walk);
        ready(s);
        // Without stealth the press would be refused and no box would come. It is dropped again at
        // the end of the case, so that the next skill starts without it.
        if (std::string(c.skill) == "Eviscerate") s.hero().state.combat.Stealth = true;
        const Point at = heroAt(s);
        s.skills().press(0);
        // 120 frames are two seconds, which outlasts the latest box in the table: the third of
        // Banshees Wail, gone after 1200 + 250 ms.
        const std::vector<SeenBox> seen = watchBoxes(s, at, 120, [&] { stepFrames(1); });
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(seen.size(), c.boxes.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const SeenBox& got = seen[i];
            const BoxWant& want = c.boxes[i];
            EXPECT_NEAR(got.firstFrame, framesFor(want.atMs), 1) << "box " << i;
            EXPECT_NEAR(got.lastFrame - got.firstFrame, framesFor(want.lifeMs), 1) << "box " << i;
            EXPECT_NEAR(got.dx, want.dx, 0.01) << "box " << i;
            EXPECT_NEAR(got.dy, want.dy, 0.01) << "box " << i;
            EXPECT_NEAR(got.extentX, want.extentX, 0.01) << "box " << i;
            EXPECT_NEAR(got.extentY, want.extentY, 0.01) << "box " << i;
            EXPECT_EQ(got.fields.Type, HitObjectType::Skill);
            // A box without skill damage turns into -1 here, so it fails the comparison instead of
            // being read while empty.
            EXPECT_DOUBLE_EQ(got.fields.SkillDmg.value_or(-1), Compendium.findSkill(c.skill)->Dmg);
        }
        s.hero().state.combat.Stealth = false;
    }
}

TEST_F(SkillsInScene, EachStrikeCarriesItsOwnFields) {
    struct Case {
        const char* skill;
        BoxOnHit onHit;
        bool mute, noBack, freeze;
    };
    GameScene& s = floorWith("Holy Strike");
    face(s, "WalkDown");
    for (const Case& c : {Case{"Holy Strike", BoxOnHit::Heal, false, false, false},
                          Case{"Frost Nova", BoxOnHit::FrostNova, false, false, true},
                          Case{"Eviscerate", BoxOnHit::None, true, false, false},
                          Case{"Corpse Explosion", BoxOnHit::CorpseExplosion, false, false, false},
                          Case{"Slow", BoxOnHit::Slow, false, false, false},
                          Case{"Brennoch Smash", BoxOnHit::PopUp, false, false, false},
                          Case{"Lightning Strike", BoxOnHit::None, false, true, false}}) {
        SCOPED_TRACE(c.skill);
        PlayerData.Weapon->Skill = c.skill;
        s.layers().uiGroup->skillreset = true;
        // The frame stepped inside ready also carries out the reset of the buttons asked for just
        // above.
        ready(s);
        // Written for each case, true or false, so the stealth of Eviscerate does not reach the
        // skills after it.
        s.hero().state.combat.Stealth = std::string(c.skill) == "Eviscerate";
        s.skills().press(0);
        // 60 frames are one second, enough for Brennoch Smash, whose box comes after 500 ms and
        // stays for 250. The place passed in does not matter here, as this test reads no
        // distances.
        const std::vector<SeenBox> seen = watchBoxes(s, heroAt(s), 60, [&] { stepFrames(1); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].fields.OnHit, c.onHit);
        EXPECT_EQ(seen[0].fields.Mute, c.mute);
        EXPECT_EQ(seen[0].fields.NoBack, c.noBack);
        EXPECT_EQ(seen[0].fields.Freeze, c.freeze);
        EXPECT_FALSE(seen[0].fields.HitEffectActivated);
    }
}

TEST_F(SkillsInScene, ThrustLungesWithItsBoxAndLeavesBlurredYellowAfterimages) {
    GameScene& s = floorWith("Thrust");
    face(s, "WalkRight");
    const float x0 = hero(s).x();
    s.skills().press(0);
    ASSERT_EQ(s.skills().liveBoxes().size(), 1u);
    EXPECT_FALSE(s.hero().ObjectWeapon->isVisible()) << "a copy of the weapon takes the pose";
    EXPECT_EQ(hero(s).frame(), 4) << "facing right the thrust shows frame 4";
    int ghosts = 0;
    for (int f = 0; f < 10; ++f) {
        // Taken before the step, because the box is placed from where the hero stood before the
        // physics moved him in that frame. Measured from his new place, the distance would come
        // out short.
        const float before = hero(s).x();
        stepFrames(1);
        for (const auto& o : s.layers().WorldFront->children()) {
            auto sp = std::dynamic_pointer_cast<engine::Sprite>(o);
            // An afterimage is known by its pure yellow tint; the hero's own sprite lies in the
            // same layer and is passed over.
            if (!sp || sp == s.hero().Object->sprite || sp->tint() != engine::Color{1, 1, 0, 1}) continue;
            // Counts sightings, not objects: an afterimage still there on the next frame is
            // counted again. Over ten frames the total therefore tells how long they last, and
            // ones that stayed would push it past 25.
            ++ghosts;
            EXPECT_LT(s.layers().WorldFront->indexOf(sp.get()), s.layers().WorldFront->indexOf(&hero(s)))
                << "under the hero";
            EXPECT_GT(sp->drawnBounds().xMax - sp->drawnBounds().xMin, sp->width()) << "smeared sideways";
        }
        // The box keeps its place ahead of the hero as he moves (put there before
        // the frame's physics moved him on).
        ASSERT_EQ(s.skills().liveBoxes().size(), 1u);
        EXPECT_NEAR(s.skills().liveBoxes()[0]->object->x() - before, 20, 0.01);
    }
    EXPECT_GT(hero(s).x(), x0 + 10) << "the lunge carries the hero forward";
    EXPECT_GT(ghosts, 5);
    EXPECT_LT(ghosts, 25) << "each lives about a frame";
    EXPECT_TRUE(s.hero().state.combat.SkillActive);
    // With the ten frames of the loop this makes 25, about 417 ms, by which time the lunge is over
    // and the real weapon and the standing frame are back.
    stepFrames(15);
    EXPECT_TRUE(s.skills().liveBoxes().empty());
    EXPECT_FALSE(s.hero().state.combat.SkillActive);
    EXPECT_TRUE(s.hero().ObjectWeapon->isVisible());
    EXPECT_EQ(hero(s).frame(), 1);
}

TEST_F(SkillsInScene, BlastWaveGrowsANewBodyEveryFrameUntilItIsFullyGrown) {
    GameScene& s = floorWith("Blast Wave");
    const Point at = heroAt(s);
    s.skills().press(0);
    EXPECT_FALSE(s.hero().state.combat.SkillActive);
    std::vector<double> radii;
    for (int f = 0; f < 40; ++f) {
        stepFrames(1);
        for (const auto& b : s.skills().liveBoxes()) {
            auto c = std::dynamic_pointer_cast<engine::Circle>(b->object);
            // The radius is read from a circle, so a live box of another shape is passed over.
            if (!c) continue;
            radii.push_back(c->radius());
            EXPECT_FLOAT_EQ(c->x(), static_cast<float>(at.x)) << "the ring stays where it was cast";
            EXPECT_EQ(b->Type, HitObjectType::Skill);
        }
    }
    // Radii from 4 to 97 in 32 sizes mean a growth of 3 px a step: 4 + 31 x 3 = 97. Since one
    // radius is noted per body and frame, the count also shows that old bodies do not pile up.
    ASSERT_EQ(radii.size(), 32u) << "33 steps, the last of which takes it away";
    EXPECT_DOUBLE_EQ(radii.front(), 4);
    EXPECT_DOUBLE_EQ(radii.back(), 97);
}

TEST_F(SkillsInScene, WhirlwindPulsesFourTimesAndItsScreenEatsTheRightHandButtons) {
    GameScene& s = floorWith("Whirlwind", "Heal");
    s.skills().press(0);
    EXPECT_TRUE(s.hero().state.combat.SkillActive);
    ASSERT_TRUE(s.skills().SkillProtectScreen());
    // The shield's Heal cannot be pressed while a pulse lasts.
    touch(engine::TouchPhase::Began, kButton2X, kButton2Y);
    // The touch falls on the screen laid over the buttons, so Heal leaves no cooldown; the same
    // touch works once the pulses are over.
    stepFrames(1);
    EXPECT_EQ(cooldown("Heal"), nullptr);
    // Holding the boxes keeps their addresses from being used again, so the size of the set is the
    // true number of pulses.
    std::set<std::shared_ptr<HitObject>> pulses;
    bool guardFell = false;
    for (int f = 0; f < 130; ++f) {
        for (const auto& b : s.skills().liveBoxes()) {
            pulses.insert(b);
            EXPECT_FLOAT_EQ(b->object->x(), hero(s).x()) << "each pulse follows the hero";
        }
        if (!s.hero().state.combat.SkillActive && !guardFell) {
            guardFell = true;
            // The guard covers the first pulse and not the whole skill. The loop began one frame
            // after the press, which the tolerance of 2 takes in.
            EXPECT_NEAR(f, framesFor(400), 2) << "the guard falls when the first pulse ends";
        }
        stepFrames(1);
    }
    EXPECT_EQ(pulses.size(), 4u);
    EXPECT_FALSE(s.skills().SkillProtectScreen());
    touch(engine::TouchPhase::Began, kButton2X, kButton2Y);
    stepFrames(1);
    EXPECT_NE(cooldown("Heal"), nullptr);
    EXPECT_FLOAT_EQ(hero(s).rotation(), 0);
}

TEST_F(SkillsInScene, TheBoardsCheckScreenTakesTheTouchEaterAway) {
    GameScene& s = floorWith("Whirlwind", "Heal");
    s.skills().press(0);
    ASSERT_TRUE(s.skills().SkillProtectScreen());
    // The flag is a request: the next frame takes the screen away and clears the flag itself,
    // while the whirlwind's pulses are still due.
    s.layers().uiGroup->CheckScreen = true;
    stepFrames(1);
    EXPECT_FALSE(s.layers().uiGroup->CheckScreen);
    EXPECT_FALSE(s.skills().SkillProtectScreen());
    touch(engine::TouchPhase::Began, kButton2X, kButton2Y);
    stepFrames(1);
    EXPECT_NE(cooldown("Heal"), nullptr);
}

TEST_F(SkillsInScene, HeroicLeapStrikesAroundTheStartAndBringsTheHeroBackOnHisFeet) {
    GameScene& s = floorWith("Heroic Leap");
    face(s, "WalkRight");
    const Point start = heroAt(s);
    s.skills().press(0);
    // In the air the hero's body is switched off, so he takes no part in contacts until he has
    // landed.
    EXPECT_FALSE(s.hero().Object->body()->isActive());
    float highest = hero(s).y();
    for (int f = 0; f < 60; ++f) {
        stepFrames(1);
        // y grows downward, so the highest point of the leap is the smallest y, about 60 px less
        // than at the start.
        highest = std::min(highest, hero(s).y());
    }
    EXPECT_NEAR(highest, start.y - 60, 2);
    EXPECT_NEAR(hero(s).x(), start.x, 0.5);
    EXPECT_NEAR(hero(s).y(), start.y, 0.5);
    EXPECT_TRUE(s.hero().Object->body()->isActive());
    EXPECT_FALSE(s.hero().state.combat.SkillActive);
    EXPECT_TRUE(s.hero().ObjectWeapon->isVisible());
}

// ---- Shots --------------------------------------------------------------------

TEST_F(SkillsInScene, AShotSpeedsUpTowardTheFacingPassesMonstersAndStopsAtTheWall) {
    for (const char* skill : {"Ice Spear", "Curse", "Divine Judgement"}) {
        SCOPED_TRACE(skill);
        GameScene& s = floorWith(skill);
        // Near the left end, at x = 162, which leaves the shot most of the hall to speed up in.
        // The monster stands 120 px further on.
        hero(s).setPosition(100 + 31 * 2, 100 + 31 * 4);
        face(s, "WalkRight");
        // An awake monster in the way: flown through (it deals with the shot itself).
        auto monster = engine::Rect::create(s.layers().WorldFront, hero(s).x() + 120, hero(s).y(), 20, 20);
        auto state = std::make_shared<MonsterState>();
        engine::BodyDef def;
        // The owner is what tells a contact that this body is a monster; without it, the rectangle
        // would be a nameless sensor.
        def.owner = state;
        def.fixtures = {engine::FixtureDef::box(20, 20).sensor()};
        ASSERT_TRUE(s.physics().addBody(monster, def));
        s.skills().press(0);
        ASSERT_EQ(s.skills().liveBoxes().size(), 1u);
        // Held here because a finished shot drops out of liveBoxes, while the loop has to ask this
        // very object whether it is gone.
        std::shared_ptr<HitObject> shot = s.skills().liveBoxes()[0];
        EXPECT_FALSE(s.hero().state.combat.SkillActive);
        double lastX = shot->object->x(), lastStep = 0;
        bool passed = false;
        int f = 0;
        // The limit keeps a shot that never stops from running the test forever; the check after
        // the loop then reports it.
        for (; f < 400 && !shot->object->removed(); ++f) {
            stepFrames(1);
            if (shot->object->removed()) break;
            const double step = shot->object->x() - lastX;
            EXPECT_GE(step, lastStep - 1e-3) << "it keeps speeding up";
            lastStep = step;
            lastX = shot->object->x();
            // The monster reaches 10 px to either side of its centre, so 20 px past the centre
            // means that the shot is through.
            passed = passed || lastX > monster->x() + 20;
        }
        EXPECT_TRUE(passed);
        EXPECT_TRUE(shot->object->removed()) << "the wall stops it";
        // The hall is 16 columns wide, so its right edge lies at 100 + 31 x 16 = 596, and 10 px
        // are allowed beyond it.
        EXPECT_LT(lastX, 100 + 31 * 16 + 10) << "at the hall's right wall";
    }
}

TEST_F(SkillsInScene, AThrownWeaponBouncesOffTheWallAndIsCaughtWhereItLands) {
    GameScene& s = floorWith("Vorthel Weapon Throw");
    // Column 13 is x = 503, about 93 px from the hall's right edge, so the weapon meets the wall
    // soon after the throw.
    hero(s).setPosition(100 + 31 * 13, 100 + 31 * 4);
    face(s, "WalkRight");
    s.skills().press(0);
    std::shared_ptr<HitObject> weapon = s.skills().liveBoxes().at(0);
    // The bounce is noticed by the shadow image that appears on the landing point; the same image
    // then tells where the hero has to stand.
    std::shared_ptr<engine::DisplayObject> shadow;
    for (int f = 0; f < 120 && !shadow; ++f) {
        stepFrames(1);
        for (const auto& o : s.layers().WorldSkill->children())
            if (auto img = std::dynamic_pointer_cast<engine::Image>(o); img && img->path() == "GFX/Fx/shadow.png")
                shadow = img;
    }
    ASSERT_TRUE(shadow) << "it bounced";
    // The landing point lies within 50 px of the hero on either axis, with 1 px for rounding.
    EXPECT_LE(std::abs(shadow->x() - hero(s).x()), 51);
    EXPECT_LE(std::abs(shadow->y() - hero(s).y()), 51);
    // The hero waits on the landing point.
    hero(s).setPosition(shadow->x(), shadow->y());
    // Other sounds of the same name may have played before, so the catch is counted as a
    // difference.
    const int caught = played("lootequip");
    stepFrames(80);
    EXPECT_EQ(played("lootequip"), caught + 1);
    EXPECT_TRUE(weapon->object->removed());
    // The record need not be gone in the very frame of the catch, so one more tick is given before
    // it is looked for.
    stepFrames(1);
    EXPECT_EQ(cooldown("Vorthel Weapon Throw"), nullptr) << "the catch ends the cooldown";
}

TEST_F(SkillsInScene, DovuzsOffenseRainsTenPlainShotsAroundWhereItWasUsed) {
    PlayerData.Armor = Compendium.copyItem("Dovuz's Defense");
    GameScene& s = floorWith("Dovuz's Offense");
    const Point usedAt = heroAt(s);
    s.skills().press(0);
    EXPECT_FALSE(s.hero().state.combat.SkillActive);
    EXPECT_EQ(hero(s).sequence(), "SetAbility");
    stepFrames(10);
    // 150 px away, a rain that followed the hero would fall almost wholly outside the 80 px
    // checked below, so the balls show that the area stays where the skill was used.
    hero(s).setPosition(static_cast<float>(usedAt.x - 150), static_cast<float>(usedAt.y));  // walked away
    std::set<std::shared_ptr<HitObject>> balls;
    for (int f = 0; f < 200; ++f) {
        stepFrames(1);
        for (const auto& b : s.skills().liveBoxes()) {
            // The insert succeeds the first time a ball is seen, so its place is checked near its
            // start and the set ends up holding the number of balls.
            if (!balls.insert(b).second) continue;
            EXPECT_EQ(b->Type, HitObjectType::Ranged);
            EXPECT_FALSE(b->SkillDmg) << "a plain hit";
            // Up to 80 px on either axis, with half a pixel for rounding.
            EXPECT_LE(std::abs(b->object->x() - usedAt.x), 80.5);
            EXPECT_LE(std::abs(b->object->y() - usedAt.y), 80.5);
        }
    }
    EXPECT_EQ(balls.size(), 10u);
    EXPECT_EQ(hero(s).sequence(), "WalkDown");
}

// ---- Support -----------------------------------------------------------------------

TEST_F(SkillsInScene, HealsGiveATenthAndAQuarterOfMaxHpUpToIt) {
    struct Case {
        const char* skill;
        double hp, wantHp;
        const char* shown;
    };
    // Of 200 points a tenth is 20 and a quarter is 50. From 195 the heal stops at 200 although 215
    // would be the sum, and the number shown is still the full 20.
    for (const Case& c : {Case{"Heal", 100, 120, "20"}, Case{"Heal", 195, 200, "20"}, Case{"Greater Heal", 100, 150, "50"},
                          Case{"Greater Heal", 170, 200, "50"}}) {
        SCOPED_TRACE(std::string(c.skill) + " from " + std::to_string(c.hp));
        // A new floor for each case, so a number left from the heal before cannot be counted here.
        GameScene& s = floorWith(c.skill);
        PlayerData.MaxHp = 200;
        PlayerData.Hp = c.hp;
        s.skills().press(0);
        EXPECT_DOUBLE_EQ(PlayerData.Hp, c.wantHp);
        int shown = 0;
        for (const auto& o : s.layers().World->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(o); t && t->text() == c.shown) ++shown;
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(s.hero().state.combat.SkillActive);
    }
}

TEST_F(SkillsInScene, AHealAtFullHpStillShowsItsWholeAmountInGreen) {
    GameScene& s = floorWith("Greater Heal");
    PlayerData.MaxHp = 30;
    PlayerData.Hp = 30;
    s.skills().press(0);
    EXPECT_DOUBLE_EQ(PlayerData.Hp, 30);
    std::shared_ptr<engine::Text> number;
    for (const auto& o : s.layers().World->children())
        if (auto t = std::dynamic_pointer_cast<engine::Text>(o); t && t->text() == "8") number = t;
    ASSERT_TRUE(number) << "30 x 0.25 rounded half up";
    EXPECT_EQ(number->color(), (engine::Color{0, 1, 0, 1}));
    // 62 frames are a little over one second, after which the number has taken itself away.
    stepFrames(62);
    EXPECT_TRUE(number->removed());
}

TEST_F(SkillsInScene, IceBarrierStandsAsAWallForFiveSeconds) {
    GameScene& s = floorWith("Ice Barrier");
    face(s, "WalkLeft");
    const Point at = heroAt(s);
    s.skills().press(0);
    std::shared_ptr<engine::Image> wall;
    for (const auto& o : s.layers().WorldFront->children())
        if (auto img = std::dynamic_pointer_cast<engine::Image>(o); img && img->path() == "GFX/Fx/icewall.png") wall = img;
    ASSERT_TRUE(wall);
    // Facing left, the wall stands 40 px to the left of the hero and is turned upright.
    EXPECT_FLOAT_EQ(wall->x(), static_cast<float>(at.x - 40));
    EXPECT_FLOAT_EQ(wall->rotation(), 90);
    auto body = engine::Body::of(*wall);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->type(), engine::BodyType::Static);
    // Both properties matter: a sensor would report contacts but stop nothing, and a body that is
    // not static could be pushed aside.
    EXPECT_FALSE(body->isSensor());
    ASSERT_TRUE(body->owner<MapPiece>());
    // The owner is of the same kind and Type as a wall of the map, so code that looks at the owner
    // treats the ice like one.
    EXPECT_EQ(body->owner<MapPiece>()->Type, "Wall");
    // 5000 ms are 300 frames, so the wall is looked at about two frames before its end and about
    // two after.
    stepFrames(framesFor(5000) - 2);
    EXPECT_FALSE(wall->removed());
    stepFrames(4);
    EXPECT_TRUE(wall->removed());
}

TEST_F(SkillsInScene, TheSummonedSkeletonStandsBelowTheHeroTintedGreen) {
    GameScene& s = floorWith("Summon Skeleton");
    const Point at = heroAt(s);
    s.skills().press(0);
    std::shared_ptr<engine::Sprite> skeleton;
    for (const auto& o : s.layers().WorldFront->children())
        if (auto b = engine::Body::of(*o); b && b->owner<SummonedSkeleton>())
            skeleton = std::dynamic_pointer_cast<engine::Sprite>(o);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(engine::Body::of(*skeleton)->owner<SummonedSkeleton>()->Type, "Summon");
    EXPECT_FLOAT_EQ(skeleton->x(), static_cast<float>(at.x));
    EXPECT_FLOAT_EQ(skeleton->y(), static_cast<float>(at.y + 40));
    EXPECT_EQ(skeleton->tint(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(engine::Body::of(*skeleton)->type(), engine::BodyType::Dynamic);
    // 600 frames are ten seconds, twice the life of the ice wall.
    stepFrames(600);
    EXPECT_FALSE(skeleton->removed()) << "it stays until the scene ends";
}

TEST_F(SkillsInScene, ProtectShowsTwoTurningImagesThatGoAfterTheirDance) {
    GameScene& s = floorWith("Protect");
    s.skills().press(0);
    std::vector<std::shared_ptr<engine::Image>> images;
    for (const auto& o : s.layers().WorldSkill->children())
        if (auto img = std::dynamic_pointer_cast<engine::Image>(o); img && img->path() == "GFX/Fx/protect.png")
            images.push_back(img);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FLOAT_EQ(images[0]->xScale(), 2.5f);
    // One frame short of 800 ms: by then an image has made nearly a full turn and shrunk from 2.5
    // to about 0.1, but is still there to be measured.
    stepFrames(framesFor(800) - 1);
    EXPECT_NEAR(images[0]->rotation(), 360, 20);
    EXPECT_NEAR(images[0]->xScale(), 0.1, 0.1);
    // The rest of the dance takes another 150 + 400 ms, which is 33 frames, with 5 to spare.
    stepFrames(framesFor(150 + 400) + 5);
    EXPECT_TRUE(images[0]->removed());
    EXPECT_TRUE(images[1]->removed());
}

TEST_F(SkillsInScene, FireballStartsItsCast) {
    GameScene& s = floorWith("Fireball");
    s.skills().press(0);
    // A reference to the live state, so the checks at the end of the test read the values after
    // the second press.
    const HeroState& h = s.hero().state;
    EXPECT_TRUE(h.combat.Casting);
    EXPECT_DOUBLE_EQ(h.combat.CastSpeed, 1);
    EXPECT_DOUBLE_EQ(h.combat.CT, 0);
    // The cast holds the hero through Casting; the skill guard is already down while the spell
    // charges.
    EXPECT_FALSE(h.combat.SkillActive);
    EXPECT_EQ(played("charge.wav"), 1);
    // The bar and the casting sprite the cast bar's tick fills and turns.
    HeroActions& actions = s.heroActions();
    ASSERT_TRUE(actions.SpellCast());
    EXPECT_EQ(actions.SpellCast()->Skill, "Fireball");
    ASSERT_TRUE(actions.CastAnim());
    EXPECT_EQ(actions.CastAnim()->parent(), s.layers().WorldSkill);
    ASSERT_TRUE(actions.CastBar());
    EXPECT_EQ(actions.CastBar()->parent(), s.layers().World);
    EXPECT_FLOAT_EQ(actions.CastBar()->progress(), 0);
    // A second cast while this one charges is refused.
    const int errors = played("error.wav");
    // With the cooldown gone and a frame for the button to notice it, nothing but the running cast
    // is left to refuse the second press.
    PlayerData.SkillCD.clear();
    stepFrames(1);
    s.skills().press(0);
    EXPECT_EQ(played("error.wav"), errors + 1);
    // Still 1, so the refused press did not start the charge again.
    EXPECT_EQ(played("charge.wav"), 1);
    EXPECT_FALSE(h.combat.SkillActive);
}

}  // namespace
