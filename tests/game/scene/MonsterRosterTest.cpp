// The monsters on a real floor: the spawner's bands and budget, the wake, the
// chase, the hits both ways, the death that runs once, the statuses and shots.
#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingBackend.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "game/combat/Empowerment.h"
#include "game/combat/HeroActions.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "game/anim/MonsterBinding.h"
#include "tests/support/game/SceneEntryFixture.h"
#include "tests/support/game/SummoningBoss.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Shared ground for the roster tests here and for the two fixtures derived from it further down. A
// test enters a floor, places monsters and hit boxes by hand, steps frames and then reads the
// state back. Nothing moves, wakes or dies between steps unless the test calls for it, so the
// order of placing and stepping is part of what is tested.
class MonsterRosterTest : public SceneEntryFixture {
protected:
    // The map is written under the name that floor1() enters. A test may write that map again
    // before it enters, as the summoning test does to get a smaller room.
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables(resDir().string());
        BindMonsterSprites();
        writeMap(room("map_a1_1", 24, 24));
    }
    GameScene& floor1() { return enterTower(TowerId::Genesis, 0, "map_a1_1"); }

    // Reads the sprite at the time of the call. A saved result goes stale once a touch pushes the
    // hero, so tests that leave his body active ask again where it matters.
    static Point heroAt(GameScene& s) { return {s.hero().Object->sprite->x(), s.hero().Object->sprite->y()}; }
    static const MonsterRecord& record(const std::string& name) {
        const MonsterRecord* r = Compendium.findMonster(name);
        EXPECT_TRUE(r) << name;
        return *r;
    }
    // A monster of `name`, awake now (listed 50 ms later), `dx` to the hero's left
    // (he starts by the room's right wall) and `dy` below him.
    MonsterPtr awake(GameScene& s, const std::string& name, float dx, float dy) {
        // dx is subtracted and dy added, with y growing downwards. With the hero at (500, 400), dx
        // 150 and dy 0 give (350, 400), while -100 and -100 give (600, 300), to his right and
        // above him.
        const Point h = heroAt(s);
        MonsterPtr m = s.monsters().spawnDormant(record(name), static_cast<float>(h.x) - dx,
                                                 static_cast<float>(h.y) + dy, false);
        // Waking by hand skips the hero's sensors, so it also works while he hides or has no
        // active body. The monster joins AggroList after a delay, which is why callers step about
        // six frames before relying on the list.
        s.monsters().wake(m);
        return m;
    }
    // A hit box of the hero's on (x, y): a dynamic sensor whose owner is the box.
    std::shared_ptr<HitObject> box(GameScene& s, HitObjectType type, float x, float y, float size = 40,
                                   engine::BodyType kind = engine::BodyType::Dynamic) {
        auto b = std::make_shared<HitObject>();
        b->Type = type;
        auto rect = engine::Rect::create(s.layers().WorldFront, x, y, size, size);
        b->object = rect;
        engine::BodyDef def;
        def.type = kind;
        // A sensor reports the contact without pushing, so the box does not shift the monster it
        // hits.
        def.fixtures.push_back(engine::FixtureDef::box(size, size).sensor());
        def.owner = b;
        EXPECT_TRUE(s.physics().addBody(rect, def));
        // The fixture keeps a shared reference, so the box outlives this call until the test ends.
        boxes.push_back(b);
        return b;
    }
    // Compares the pointers, so two monsters of the same name are told apart.
    static bool listed(GameScene& s, const MonsterPtr& m) {
        const auto& l = s.state().AggroList;
        return std::find(l.begin(), l.end(), m) != l.end();
    }
    std::vector<std::shared_ptr<HitObject>> boxes;
};

// Steps the real spawner to its end and checks newcomers on the frame they appear, then looks at
// the finished floor as a whole.
TEST_F(MonsterRosterTest, TheFloorFillsOneAttemptAFrameOutsideTheHerosBandsUntilItsBudgetIsSpent) {
    GameScene& s = floor1();
    // A hero without a body wakes nothing and is never pushed: he stands where he is.
    s.hero().Object->body()->setActive(false);
    ASSERT_TRUE(s.monsters().enemySpawnRunning());
    const Point h = heroAt(s);
    std::size_t seen = 0;
    // The frame limit is a guard: a spawner that never ends fails the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 20000 && s.monsters().enemySpawnRunning(); ++frame) {
        stepFrames(1);
        const auto& all = s.monsters().spawned();
        // At most one newcomer per step. An attempt may also yield nothing, so the count may stay
        // as it was.
        ASSERT_LE(all.size(), seen + 1) << "one attempt a frame";
        for (; seen < all.size(); ++seen) {
            const MonsterState& m = *all[seen];
            EXPECT_EQ(m.Data.Name, "Slime") << "floor 1 of the first tower has slimes only";
            // Both axes must clear the band by themselves. A monster level with the hero but far
            // to his side would fail the y check.
            EXPECT_GT(std::abs(m.sprite->x() - h.x), MonsterRoster::kSpawnBand);
            EXPECT_GT(std::abs(m.sprite->y() - h.y), MonsterRoster::kSpawnBand);
            EXPECT_EQ(m.stage, MonsterStage::Dormant);
        }
    }
    EXPECT_FALSE(s.monsters().enemySpawnRunning()) << "the spawner ends with its budget";
    EXPECT_EQ(s.state().SpawnBudget, 0);
    EXPECT_EQ(s.monsters().spawned().size(), 150u);
    EXPECT_TRUE(s.state().AggroList.empty());
    // Two monsters never share a cell.
    for (std::size_t i = 0; i < seen; ++i)
        for (std::size_t j = i + 1; j < seen; ++j) {
            // Compares each pair once: 150 monsters make 150 * 149 / 2 = 11175 pairs. Sharing one
            // coordinate is fine, sharing both is not.
            const auto& a = *s.monsters().spawned()[i]->sprite;
            const auto& b = *s.monsters().spawned()[j]->sprite;
            EXPECT_FALSE(a.x() == b.x() && a.y() == b.y());
        }
}

// Calls EnemySpawn directly, without stepping frames, so the cap and the stealth are the
// conditions under test and the awake list stays as the test filled it.
TEST_F(MonsterRosterTest, NoSpawnWhileMoreThanFiftyAreAwakeOrTheHeroHides) {
    GameScene& s = floor1();
    s.hero().Object->body()->setActive(false);
    // Read after entering the floor, so the comparison does not depend on what the budget started
    // at.
    const int budget = s.state().SpawnBudget;
    auto filler = std::make_shared<MonsterState>(MonsterState::spawned(record("Slime")));
    // One filler pointer repeated 51 times is enough, because the length of the list is what the
    // cap looks at. It stands for no monster on the floor, hence the clear at the end.
    s.state().AggroList.assign(MonsterRoster::kAwakeCap + 1, filler);
    for (int i = 0; i < 60; ++i) s.monsters().EnemySpawn();
    EXPECT_EQ(s.state().SpawnBudget, budget);
    s.state().AggroList.pop_back();  // fifty awake: spawning goes on
    // With the list down to fifty the cap no longer holds the spawner back, so an unchanged budget
    // after these calls is due to the stealth.
    s.hero().state.combat.Stealth = true;
    for (int i = 0; i < 60; ++i) s.monsters().EnemySpawn();
    EXPECT_EQ(s.state().SpawnBudget, budget) << "a hidden hero draws no monsters";
    s.hero().state.combat.Stealth = false;
    // Many attempts, because one may fail to find a place. The check asks for some spending, not
    // for an exact amount.
    for (int i = 0; i < 200; ++i) s.monsters().EnemySpawn();
    EXPECT_LT(s.state().SpawnBudget, budget);
    s.state().AggroList.clear();
}

// Follows one monster through its stages: a kinematic sensor while dormant, a solid dynamic body
// once awake, then listed, chasing and touching the hero.
TEST_F(MonsterRosterTest, ADormantMonsterWakesNearTheHeroChasesAndHurtsHim) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;  // only this monster
    const Point h = heroAt(s);
    MonsterPtr m = s.monsters().spawnDormant(record("Slime"), static_cast<float>(h.x) - 150,
                                             static_cast<float>(h.y) + 150);
    ASSERT_TRUE(m);
    auto body = engine::Body::of(*m->sprite);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    EXPECT_TRUE(body->isSensor());
    stepFrames(3);
    EXPECT_EQ(m->stage, MonsterStage::Awake);
    // The body is fetched from the sprite again, so the check sees what the sprite carries after
    // the wake and not the handle taken before it.
    body = engine::Body::of(*m->sprite);
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    EXPECT_FALSE(body->isSensor());
    EXPECT_FALSE(listed(s, m)) << "listed 50 ms after the wake";
    // Three frames fall short of the 50 ms delay and seven are past it, so the two checks bracket
    // the moment of listing.
    stepFrames(4);
    EXPECT_TRUE(listed(s, m));

    const double hp = PlayerData.Hp;
    // Measures from the hero's present place, since he can be moved during the chase.
    const auto dist = [&] { return std::hypot(m->sprite->x() - heroAt(s).x, m->sprite->y() - heroAt(s).y); };
    const double before = dist();
    stepFrames(30);
    EXPECT_LT(dist(), before) << "it chases";
    EXPECT_EQ(m->sprite->sequence(), "Ready2") << "coming from the left it faces right";
    bool flashed = false, quaked = false;
    // Stops on the first loss of Hp, so the quake checks that follow are timed from that first
    // touch.
    for (int i = 0; i < 300 && PlayerData.Hp == hp; ++i) {
        stepFrames(1);
        flashed = flashed || s.layers().uiGroup->DmgFlash;
        quaked = quaked || s.layers().uiGroup->QuakeOn;
    }
    EXPECT_LT(PlayerData.Hp, hp) << "its touch hurts";
    stepFrames(1);
    EXPECT_TRUE(s.layers().uiGroup->QuakeOn);
    EXPECT_GT(plays(systemSound.Crit1), 0) << "2 of a hero's 10 is a big hit";
    stepFrames(15);
    EXPECT_FALSE(s.layers().uiGroup->QuakeOn) << "the quake ends 200 ms later";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(s.hud().Status)->text(), s.hpText());
}

// Uses one dormant and one awake monster, since stealth must stop both the wake and the chase.
TEST_F(MonsterRosterTest, AHiddenHeroWakesNothingAndAwakeMonstersStandStill) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    s.hero().state.combat.Stealth = true;
    const Point h = heroAt(s);
    MonsterPtr dormant = s.monsters().spawnDormant(record("Slime"), static_cast<float>(h.x) - 100,
                                                   static_cast<float>(h.y) + 100);
    MonsterPtr up = awake(s, "Slime", -100, -100);
    // Ten frames take the awake one past its listing delay, so standing still afterwards comes
    // from the stealth and not from being unlisted.
    stepFrames(10);
    EXPECT_EQ(dormant->stage, MonsterStage::Dormant);
    const float ux = up->sprite->x(), uy = up->sprite->y();
    stepFrames(10);
    EXPECT_EQ(up->sprite->x(), ux);
    EXPECT_EQ(up->sprite->y(), uy);
    // The stealth ends: the loop blinks the body and the sensors see him again.
    s.hero().state.combat.Stealth = false;
    s.hero().Object->body()->setActive(false);
    // The hero already stands within the dormant monster's reach. A frame with his body off lets
    // the overlap begin anew when it returns.
    stepFrames(1);
    s.hero().Object->body()->setActive(true);
    stepFrames(3);
    EXPECT_EQ(dormant->stage, MonsterStage::Awake);
}

TEST_F(MonsterRosterTest, FliersPassThroughAndCastersCountToTheirCast) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    PlayerData.MaxHp = PlayerData.Hp = 1000;  // pushed off him, the bat comes back at him again and again
    MonsterPtr bat = awake(s, "Bat", 120, 0);
    MonsterPtr caster = awake(s, "Big Slime", 0, -140);
    // Data belongs to this monster, so setting its speed leaves the compendium's record and other
    // monsters alone.
    caster->Data.Speed = 0;  // stays out of reach on y
    stepFrames(6);
    EXPECT_TRUE(engine::Body::of(*bat->sprite)->isSensor()) << "a flier's body is a sensor once steered";
    ASSERT_TRUE(listed(s, caster));
    EXPECT_GE(caster->AT, 100);
    EXPECT_LE(caster->AT, 400);
    // Out of reach (more than 150 px on an axis is out): its cast time runs out and it walks on.
    caster->sprite->setPosition(caster->sprite->x(), static_cast<float>(heroAt(s).y) - 200);
    const double at = caster->AT;
    int castFrames = 0;
    // The count starts at 400 or less, so 420 frames are enough for it to run out whatever value
    // was drawn.
    for (int i = 0; i < 420; ++i) {
        stepFrames(1);
        // A missing CT counts as zero here.
        if (caster->Data.CT.value_or(0) == 0) ++castFrames;
        EXPECT_FALSE(caster->isCasting) << "out of reach it casts nothing and is freed at once";
    }
    EXPECT_GT(castFrames, 0);
    EXPECT_GE(at, 100);
}

// Both boxes lie on the monster before the step, so two deadly hits arrive together and the second
// must find the death already begun.
TEST_F(MonsterRosterTest, TwoHitsThatBothKillRunOneDeath) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    MonsterPtr m = awake(s, "Slime", 150, 0);
    m->Data.Speed = 0;
    // Lets the monster be listed first, so its absence from the list at the end shows a removal.
    stepFrames(6);
    m->Data.Hp = 1;
    const float x = m->sprite->x(), y = m->sprite->y();
    box(s, HitObjectType::Melee, x, y);
    box(s, HitObjectType::Melee, x, y);
    stepFrames(3);
    EXPECT_EQ(m->stage, MonsterStage::Dying);
    EXPECT_EQ(plays(systemSound.Monster_Defeat), 1) << "one death: one sound, one loot drop";
    EXPECT_EQ(m->sprite->tint(), (engine::Color{1, 0, 0, 1}));
    // The body goes as soon as the death starts, so nothing can touch the monster while its sprite
    // fades.
    EXPECT_FALSE(engine::Body::of(*m->sprite));
    // The number shows what the hit took.
    bool number = false;
    // The layer may hold other objects. Those that are not text cast to null and are skipped.
    for (const auto& o : s.layers().WorldSkill->children())
        if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) number = number || t->text() == "1";
    EXPECT_TRUE(number);
    // Long enough for the fade to finish. The death must then have cleared the awake list, the
    // sprite and the spawned list alike.
    stepFrames(40);
    EXPECT_EQ(m->stage, MonsterStage::Gone);
    EXPECT_FALSE(listed(s, m));
    EXPECT_TRUE(m->sprite->removed());
    EXPECT_TRUE(s.monsters().spawned().empty());
}

TEST_F(MonsterRosterTest, ALuckBeastOutOfReachEscapesWithNothingLeft) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    // 190 px to the side is beyond the 150 px reach on that axis, so its casts do not reach the
    // hero and count towards the escape.
    MonsterPtr m = awake(s, "Slime", 190, 0);
    EmpowerMonster(*m, Empowerment::Luk);
    int frames = 0;
    while (m->stage != MonsterStage::Gone && frames < 400) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(m->stage, MonsterStage::Gone);
    // The least is 20 * 10 = 200 frames. The most is 20 * 15 = 300 plus the fade, which the upper
    // bound of 340 leaves room for.
    EXPECT_GE(frames, 200);
    EXPECT_LE(frames, 340) << "twenty cast times of 10 to 15 frames, then the 500 ms fade";
    // A silent defeat sound tells the escape apart from a death, though both end in the Gone
    // stage.
    EXPECT_EQ(plays(systemSound.Monster_Defeat), 0);
    const auto& q = TypeText().Text;
    EXPECT_TRUE(std::any_of(q.begin(), q.end(), [](const DialogueLine& l) { return l.Text == "Oh no it got away!!"; }));
}

TEST_F(MonsterRosterTest, APoisonTicksFiveTimesOnFramesOfPlayOnly) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    MonsterPtr m = awake(s, "Slime", 200, 200);
    m->Data.Speed = 0;
    m->Data.Hp = 1000;
    stepFrames(6);
    // The 5 is the number of ticks, as the size check below confirms. Hp was raised to 1000 so the
    // poison cannot kill before the last one.
    m->setDebuff(MonsterDebuff::Poison, 5, 2.0);
    std::vector<int> tickFrames;
    double hp = m->Data.Hp;
    for (int f = 1; f <= 400; ++f) {
        // Paused frames in the middle do not count.
        s.layers().uiGroup->mode = (f > 100 && f <= 150) ? "Pause" : "Action";
        stepFrames(1);
        // Compares with the frame before, so the list holds the frame on which each loss became
        // visible.
        if (m->Data.Hp < hp) tickFrames.push_back(f);
        hp = m->Data.Hp;
        if ((f <= 100 || f > 150) && m->Debuff == MonsterDebuff::Poison) {
            EXPECT_EQ(m->sprite->tint(), (engine::Color{0, 1, 0, 1}));
        }
    }
    ASSERT_EQ(tickFrames.size(), 5u);
    // The box made on the tick's frame is met in that frame's step; its reaction runs on the next.
    EXPECT_EQ(tickFrames[0], 61);
    // The second tick falls due after 120 frames of play and shows on the next. Frames 101 to 150
    // were paused, so it is seen at 121 + 50 = 171.
    EXPECT_EQ(tickFrames[1], 121 + 50);
    // The poison clears itself after its last tick and gives the sprite its plain white tint back.
    EXPECT_EQ(m->Debuff, MonsterDebuff::None);
    EXPECT_EQ(m->sprite->tint(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(MonsterRosterTest, AShotHurtsTheHeroUnlessTheBlockBoxStopsIt) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    MonsterPtr caster = awake(s, "Skeleton", 300, 300);
    caster->Data.Speed = 0;
    const Point h = heroAt(s);
    PlayerData.MaxHp = PlayerData.Hp = 1000;  // a bone's 31 would floor a first-day hero
    const double hp = PlayerData.Hp;
    // Spent on the hero: his own handler takes the damage 100 ms later.
    auto look = engine::Rect::create(s.layers().WorldFront, static_cast<float>(h.x), static_cast<float>(h.y), 15, 15);
    EnemyShotPtr shot = s.monsters().makeShot(*caster, look, false);
    ASSERT_TRUE(shot);
    // By now the shot has met the hero and its look is gone, but the damage is still waiting out
    // its 100 ms. The six further frames carry it past that.
    stepFrames(3);
    EXPECT_TRUE(look->removed());
    EXPECT_EQ(PlayerData.Hp, hp);
    stepFrames(6);
    EXPECT_LT(PlayerData.Hp, hp);
    // Stopped once by the block box (kinematic, as the hero's is).
    const double hp2 = PlayerData.Hp;
    // Block box and second shot share a spot 100 px to the hero's left, so the shot meets the box
    // and not him.
    auto block = box(s, HitObjectType::ShieldBlock, static_cast<float>(h.x) - 100, static_cast<float>(h.y), 40,
                     engine::BodyType::Kinematic);
    auto look2 = engine::Rect::create(s.layers().WorldFront, static_cast<float>(h.x) - 100, static_cast<float>(h.y), 15, 15);
    EnemyShotPtr blocked = s.monsters().makeShot(*caster, look2, true);
    stepFrames(3);
    EXPECT_TRUE(blocked->blocked);
    EXPECT_TRUE(look2->removed());
    // Waits longer than the 100 ms damage delay, so a hit that was merely postponed would show in
    // his Hp.
    stepFrames(10);
    EXPECT_EQ(PlayerData.Hp, hp2);
    EXPECT_EQ(s.monsters().liveShots(), 0u);
}

TEST_F(MonsterRosterTest, AnIceShotLivesTwoHundredFramesOfPlay) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    MonsterPtr caster = awake(s, "Frost Slime", 300, 300);
    caster->Data.Speed = 0;
    // Far from the hero, so that age and not a contact ends the shot.
    auto look = engine::Rect::create(s.layers().WorldFront, 2000, 2000, 15, 15);
    EnemyShotPtr shot = s.monsters().makeShot(*caster, look, true);
    s.layers().uiGroup->mode = "Pause";
    stepFrames(30);
    // The fallback of -1 keeps an unset count from passing as zero. Thirty paused frames must
    // leave the count at exactly 0.
    EXPECT_EQ(shot->alive.value_or(-1), 0);
    s.layers().uiGroup->mode = "Action";
    // 199 and then 201 frames of play bracket the lifetime of 200. The paused frames add nothing
    // to it.
    stepFrames(199);
    EXPECT_FALSE(look->removed());
    stepFrames(2);
    EXPECT_TRUE(look->removed());
}

TEST_F(MonsterRosterTest, ClearMobsTakesTheAwakeAndLeavesTheDormant) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    // Without an active body the hero neither wakes the dormant monster nor is touched by the two
    // awake ones.
    s.hero().Object->body()->setActive(false);
    MonsterPtr a = awake(s, "Slime", 100, 0), b = awake(s, "Slime", -100, 0);
    MonsterPtr d = s.monsters().spawnDormant(record("Slime"), 2000, 2000, false);
    stepFrames(6);
    ASSERT_EQ(s.state().AggroList.size(), 2u);
    // The flag is up for a single frame, which is enough for the roster to act on it. The test
    // lowers it again itself.
    s.layers().uiGroup->ClearMobs = true;
    stepFrames(1);
    s.layers().uiGroup->ClearMobs = false;
    EXPECT_TRUE(s.state().AggroList.empty());
    EXPECT_TRUE(a->sprite->removed() && b->sprite->removed());
    EXPECT_FALSE(d->sprite->removed());
}

TEST_F(MonsterRosterTest, ASummoningBossDropsMonstersBesideTheHeroWhileItLives) {
    // A small room, so cells beside the hero come up often.
    writeMap(room("map_a1_1", 4, 4));
    // Runs the same summoning twice on a freshly entered floor, first with the boss alive and then
    // with it dead.
    for (const bool bossDies : {false, true}) {
        GameScene& s = floor1();
        s.state().SpawnBudget = 0;
        s.hero().Object->body()->setActive(false);
        MonsterPtr boss = dctest::summonTrapSpawns(s, 4);
        ASSERT_TRUE(boss);
        stepFrames(1);
        EXPECT_TRUE(s.monsters().trapSpawnRunning());
        for (int i = 0; i < 3000 && s.state().TrapSpawnCount > 0; ++i) stepFrames(1);
        EXPECT_LE(s.state().TrapSpawnCount, 0);
        // The boss falls after the count is spent but before the monsters land, so the landing
        // itself must look at whether the summoner still lives.
        if (bossDies) boss->Data.Hp = 0;
        stepFrames(160);
        const Point h = heroAt(s);
        if (bossDies) {
            EXPECT_TRUE(s.state().AggroList.empty()) << "none lands once its summoner fell";
            continue;
        }
        EXPECT_GE(s.state().AggroList.size(), 4u);
        for (const MonsterPtr& m : s.state().AggroList) {
            // The reverse of the floor spawner's rule: summoned monsters land inside the band on
            // both axes, and land awake.
            EXPECT_LT(std::abs(m->sprite->x() - h.x), MonsterRoster::kSpawnBand);
            EXPECT_LT(std::abs(m->sprite->y() - h.y), MonsterRoster::kSpawnBand);
            EXPECT_EQ(engine::Body::of(*m->sprite)->type(), engine::BodyType::Dynamic);
        }
    }
}

}  // namespace

namespace {

using namespace game;

// Reuses the helpers but not floor1(): these tests write their own map and set the kind of world
// before they enter.
class MonsterWorlds : public MonsterRosterTest {};

TEST_F(MonsterWorlds, TheDarkMakesItsMonstersStrongerFloorByFloor) {
    writeMap(room("map_d1_1", 24, 24));
    // The camp's kinds are set first and this world's own flag is raised after them. The bounty
    // test keeps the same order.
    WorldState.setCampKinds();
    WorldState.WorldisDark = true;
    WorldState.DarkFloor = 1;
    setMap("map_d1_1");
    GameScene& s = enter();
    // Entering moves the counter from 1 to 2, so the strength checked below is that of dark floor
    // 2.
    ASSERT_EQ(WorldState.DarkFloor, 2);
    s.hero().Object->body()->setActive(false);
    const MonsterRecord& slime = record("Slime");
    bool seen = false;
    for (int i = 0; i < 3000 && !seen; ++i) {
        stepFrames(1);
        for (const MonsterPtr& m : s.monsters().spawned()) {
            if (m->Data.Name != "Slime") continue;
            seen = true;
            // Hp and Str are ten times the record on this floor. The record itself stays unscaled,
            // which is what makes it usable as the measure.
            EXPECT_EQ(m->Data.Hp, slime.Hp * 10);
            EXPECT_EQ(m->Data.Str, slime.Str * 10);
            EXPECT_EQ(m->Data.Def, slime.Def) << "defence keeps its value";
            EXPECT_EQ(m->Data.Speed, slime.Speed);
            EXPECT_EQ(m->sprite->tint(), (engine::Color{0, 0, 0, 1}));
        }
    }
    EXPECT_TRUE(seen);
}

// The bounty asks for one floor and entering makes QuestFloor 1, so this is the floor where its
// monster must appear.
TEST_F(MonsterWorlds, TheBountysMonsterKeepsItsDistanceAndCompletesTheBountyOnce) {
    writeMap(room("map_q_1", 24, 24));
    auto bounty = std::make_shared<BountyRecord>();
    bounty->Name = "Spider Hunt";
    bounty->Monster = "Spider";
    bounty->Floors = 1;
    bounty->Accepted = true;
    PlayerData.Bounties.push_back(bounty);
    WorldState.setCampKinds();
    WorldState.WorldisQuest = true;
    WorldState.WorldQuest = bounty;
    WorldState.QuestFloor = 0;
    setMap("map_q_1");
    GameScene& s = enter();
    ASSERT_EQ(WorldState.QuestFloor, 1);
    s.hero().Object->body()->setActive(false);
    int completed = 0;
    // Puts a counter in place of the scene's own handler, so the test sees how often the roster
    // reports the bounty done.
    s.monsters().QuestComplete = [&] { ++completed; };
    MonsterPtr spider;
    for (int i = 0; i < 3000 && !spider; ++i) {
        stepFrames(1);
        for (const MonsterPtr& m : s.monsters().spawned())
            if (m->isQuestObjective) spider = m;
    }
    ASSERT_TRUE(spider);
    EXPECT_TRUE(s.state().BountyMonsterSpawned);
    EXPECT_EQ(spider->Data.Name, "Spider");
    EXPECT_TRUE(spider->Data.Flying.value_or(false));
    EXPECT_TRUE(spider->buffed) << "the skull above it";
    const Point h = heroAt(s);
    EXPECT_GT(std::abs(spider->sprite->x() - h.x), MonsterRoster::kBountyBand);
    EXPECT_GT(std::abs(spider->sprite->y() - h.y), MonsterRoster::kBountyBand);
    const auto count = std::count_if(s.monsters().spawned().begin(), s.monsters().spawned().end(),
                                     [](const MonsterPtr& m) { return m->isQuestObjective; });
    EXPECT_EQ(count, 1);

    // The hero's body is off and cannot wake it, so the test does.
    s.monsters().wake(spider);
    stepFrames(6);
    spider->Data.Hp = 1;
    spider->Data.Speed = 0;
    // Two deadly boxes of different types at once: the bounty must still be completed a single
    // time.
    box(s, HitObjectType::Melee, spider->sprite->x(), spider->sprite->y());
    box(s, HitObjectType::Skill, spider->sprite->x(), spider->sprite->y());
    stepFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(spider->buffed) << "the skull goes with it";
    // Runs through the end of the death as well, in case its last stage were to report the bounty
    // again.
    stepFrames(40);
    EXPECT_EQ(completed, 1);
}

}  // namespace

namespace {

using namespace game;

class MonsterContactsInPlay : public MonsterRosterTest {
protected:
    // An awake monster standing still beside the hero, away from the walls.
    MonsterPtr still(GameScene& s, const std::string& name, float dx, float dy) {
        MonsterPtr m = awake(s, name, dx, dy);
        // Set before the first frame after the wake, so the monster has no chance to start walking
        // while its listing delay runs.
        m->Data.Speed = 0;
        stepFrames(6);
        return m;
    }
};

TEST_F(MonsterContactsInPlay, FeedbackTurnsATouchBackOnTheMonsterAndATouchBreaksABlock) {
    PlayerData.Shield = Compendium.copyItem("Slime Shield");
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    PlayerData.Buffs.push_back({"Feedback", 1000});
    // Starts well away from the hero, so both Hp values are read before the touch. The test then
    // moves it onto him.
    MonsterPtr m = still(s, "Cold Slime", 200, 0);  // 40 Hp
    const double hp = PlayerData.Hp, mhp = m->Data.Hp;
    m->sprite->setPosition(static_cast<float>(heroAt(s).x) - 20, static_cast<float>(heroAt(s).y));
    stepFrames(3);
    EXPECT_EQ(PlayerData.Hp, hp) << "the hero takes nothing";
    // At most, not exactly: several touches may land within the three frames.
    EXPECT_LE(m->Data.Hp, mhp - (m->Data.Str + m->Data.Int)) << "the monster takes its own Str + Int";
    EXPECT_GT(plays(systemSound.ShieldSlam), 0);

    // With the buff gone a touch hurts the hero again. His Hp is raised so that he survives it.
    PlayerData.Buffs.clear();
    PlayerData.MaxHp = PlayerData.Hp = 500;
    engine::TouchEvent press;
    press.phase = engine::TouchPhase::Began;
    s.heroActions().Block(press);
    const HitBoxPtr block = s.heroActions().BlockPhysics();
    ASSERT_TRUE(block) << "the hero blocks";
    EXPECT_TRUE(s.hero().Object->Blocking);
    MonsterPtr other = still(s, "Slime", 200, 60);
    other->sprite->setPosition(static_cast<float>(heroAt(s).x), static_cast<float>(heroAt(s).y) + 20);
    for (int i = 0; i < 10 && PlayerData.Hp == 500; ++i) stepFrames(1);
    EXPECT_LT(PlayerData.Hp, 500) << "a touch hurts through a block";
    // The block is recorded in the combat state, on the hero's object and as a box in the world.
    // The touch must end it in all three.
    EXPECT_FALSE(s.hero().state.combat.Blocking);
    EXPECT_FALSE(s.hero().Object->Blocking);
    EXPECT_TRUE(block->object->removed()) << "and ends it";
}

TEST_F(MonsterContactsInPlay, PopUpThrowsTheMonsterUpAndItsOwnDefenceHurtsItOnLanding) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    s.hero().Object->body()->setActive(false);
    MonsterPtr m = still(s, "Cold Slime", 200, 100);
    const float x = m->sprite->x(), y = m->sprite->y();
    const double hp = m->Data.Hp;
    auto b = box(s, HitObjectType::Skill, x, y);
    b->OnHit = BoxOnHit::PopUp;
    b->SkillDmg = 1;
    stepFrames(3);
    // Removed while the monster is in the air, so it cannot hit again on landing and the later
    // loss comes from the landing alone.
    b->object->removeSelf();
    EXPECT_TRUE(m->isCasting);
    // The body is off during the flight, so the monster meets nothing until it is down and
    // recovered.
    EXPECT_FALSE(engine::Body::of(*m->sprite)->isActive());
    stepFrames(20);
    EXPECT_LT(m->sprite->y(), y - 100) << "up it goes";
    // Read between the hit and the landing, which keeps the two losses apart.
    const double afterHit = m->Data.Hp;
    EXPECT_LT(afterHit, hp);
    stepFrames(70);
    EXPECT_FLOAT_EQ(m->sprite->x(), x);
    EXPECT_FLOAT_EQ(m->sprite->y(), y);
    EXPECT_LT(m->Data.Hp, afterHit) << "its own defence as a fixed hit on landing";
    stepFrames(25);
    EXPECT_FALSE(m->isCasting);
    EXPECT_TRUE(engine::Body::of(*m->sprite)->isActive());
}

TEST_F(MonsterContactsInPlay, ATeleportLandsBesideTheHeroAndAcidFallsWhereHeStood) {
    GameScene& s = floor1();
    s.state().SpawnBudget = 0;
    s.hero().Object->body()->setActive(false);
    MonsterPtr caster = still(s, "Frost Elemental", 140, 100);
    // With a single spell in the list the cast can only be the teleport.
    caster->Data.Spells = std::vector<SpellRecord>{{"Teleport", 0}};
    caster->setAi(MonsterAi::None);  // one cast only
    // castSpell is called directly here, so the test marks the caster as casting itself. The
    // checks below watch when the spell lifts that mark.
    caster->isCasting = true;
    s.monsters().castSpell(caster);
    stepFrames(40);
    EXPECT_FALSE(caster->isCasting) << "a teleport frees its caster at its start";
    stepFrames(30);
    EXPECT_LT(caster->sprite->alpha(), 0.1f);
    EXPECT_FALSE(engine::Body::of(*caster->sprite)->isActive());
    // Checked in three steps: free at 40 frames, faded and without a body at 70, solid again
    // beside the hero at 200.
    stepFrames(130);
    const Point h = heroAt(s);
    EXPECT_LT(std::abs(caster->sprite->x() - h.x), 125);
    EXPECT_LT(std::abs(caster->sprite->y() - h.y), 125);
    EXPECT_TRUE(engine::Body::of(*caster->sprite)->isActive());
    EXPECT_FLOAT_EQ(caster->sprite->alpha(), 1.f);

    MonsterPtr slime = still(s, "Big Slime", 100, 100);
    slime->isCasting = true;
    s.monsters().castSpell(slime);
    EXPECT_TRUE(slime->isCasting);
    stepFrames(25);
    EXPECT_FALSE(slime->isCasting) << "free after the squash";
    std::size_t shots = 0;
    // Looks after each frame and stops at the first live shot, because the acid is too short-lived
    // to wait a fixed time for.
    for (int i = 0; i < 140 && shots == 0; ++i) {
        stepFrames(1);
        shots = s.monsters().liveShots();
    }
    ASSERT_EQ(shots, 1u) << "the drop lands as a shot";
    bool near = false;
    // Finds the shot by the owner of its body. One live shot was asserted above, so near is set by
    // that one.
    for (const auto& o : s.layers().WorldFront->children())
        if (auto body = engine::Body::of(*o); body && body->owner<EnemyShot>())
            near = std::abs(o->x() - h.x) <= 30 && std::abs(o->y() - h.y) <= 30;
    EXPECT_TRUE(near) << "within 30 px of where the hero stood";
    stepFrames(30);
    EXPECT_EQ(s.monsters().liveShots(), 0u) << "the acid lives 400 ms";
}

}  // namespace
