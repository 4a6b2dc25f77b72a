// The two spawners: the floor's (one attempt a frame, away from the hero, until
// the floor's budget is spent) and the summoning boss's (four attempts a frame,
// right beside the hero, dropped from above).
#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/SpriteSet.h"
#include "game/combat/DamageMath.h"
#include "game/combat/Empowerment.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/floor/Floor.h"

namespace game {
namespace {

bool listed(const std::vector<std::string>& table, const std::string& name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}

// Each record is equally likely, whether or not the floor admits it; callers filter the result by
// the spawn table. An empty database gives nullptr without a draw.
const MonsterRecord* randomRecord(engine::Random& rng) {
    const auto& db = Compendium.MonsterDB;
    if (db.empty()) return nullptr;
    return &db[static_cast<std::size_t>(rng.random(1, static_cast<long long>(db.size())) - 1)];
}

// The Dark makes its monsters stronger floor by floor; defence and speed stay.
void darkScaling(MonsterRecord& d, int darkFloor) {
    // On floor 1 the factor is 5, on floor 3 it is 15, so a monster with 10 Hp has 150 there.
    const double k = 5.0 * darkFloor;
    for (double* v : {&d.Hp, &d.Str, &d.Agi, &d.Int, &d.Luk, &d.Level}) *v = roundHalfUp(*v * k);
}

}  // namespace

void MonsterRoster::startEnemySpawn() {
    spawnStep_ = floor_.addFrameStep(Floor::FrameStep::Spawners, [this](const engine::FrameEvent&) { EnemySpawn(); });
}

bool MonsterRoster::enemySpawnRunning() const { return spawnStep_.active(); }

void MonsterRoster::startTrapEnemySpawn() {
    // A request while the spawner runs only sets the count anew.
    if (trapStep_.active()) return;
    trapStep_ = floor_.addFrameStep(Floor::FrameStep::Spawners,
                                    [this](const engine::FrameEvent&) { TrapEnemySpawn(); });
}

bool MonsterRoster::trapSpawnRunning() const { return trapStep_.active(); }

// Runs once a frame as a frame step. A failed test ends the attempt with no retry in the same
// frame, and the next frame draws afresh.
void MonsterRoster::EnemySpawn() {
    GameplayState& st = floor_.state();
    const std::optional<Point> hero = heroAt();
    auto& rng = floor_.random();
    // 1. The bounty's monster, on the bounty's last floor.
    const BountyPtr& quest = WorldState.WorldQuest;
    // The bounty's monster is tried before the stop test and takes nothing from SpawnBudget here.
    // An unsuitable cell leaves BountyMonsterSpawned unset, so another cell is drawn on the next
    // frame.
    if (WorldState.WorldisQuest && quest && quest->Floors == WorldState.QuestFloor && !st.BountyMonsterSpawned && hero) {
        if (auto cell = randomTileObject(); cell && freeSpawnCell(*cell) && std::abs(cell->x() - hero->x) > kBountyBand &&
                                            std::abs(cell->y() - hero->y) > kBountyBand) {
            if (const MonsterRecord* rec = Compendium.findMonster(quest->Monster)) {
                if (MonsterPtr m = spawnDormant(*rec, cell->x(), cell->y(), false)) {
                    m->isQuestObjective = true;
                    // Once awake it passes through walls to reach the hero.
                    m->Data.Flying = true;
                    placeMarker(m, "GFX/skull2.png", 0.5f);
                }
                st.BountyMonsterSpawned = true;
            }
        }
    }
    // 2.
    if (st.ChangeScene || PlayerData.Hp <= 0 || st.SpawnBudget <= 0) {
        // Ends the step for good; only another startEnemySpawn brings it back.
        spawnStep_.cancel();
        return;
    }
    // 3. One attempt.
    if (AggroList().size() > kAwakeCap || floor_.hero().state.combat.Stealth || !hero) return;
    // The pick covers the whole database, so the spawn rate falls as the database grows. With 50
    // records, a listed monster with SpawnChance 40 passes this and the next two tests in 1/50 x
    // 40/100, or 0.8%, of attempts.
    const MonsterRecord* rec = randomRecord(rng);
    if (!rec || !listed(st.SpawnTable, rec->Name)) return;
    // A record without a SpawnChance is not placed by this step. A chance of 25 passes on draws 1
    // to 25.
    if (!rec->SpawnChance || static_cast<double>(rng.random(1, 100)) > *rec->SpawnChance) return;
    // Both distances must exceed the band, so the refused area is a cross of two strips through
    // the hero, not a square: a cell straight above him is refused at any distance.
    auto cell = randomTileObject();
    if (!cell || !freeSpawnCell(*cell) || std::abs(cell->x() - hero->x) <= kSpawnBand ||
        std::abs(cell->y() - hero->y) <= kSpawnBand)
        return;
    // 4.
    MonsterPtr m = spawnDormant(*rec, cell->x(), cell->y());
    if (!m) return;
    // The scaling works on the new monster's Data, so the database record behind rec keeps its
    // figures.
    if (WorldState.WorldisDark) {
        tintMonster(*m, {0, 0, 0, 1});
        darkScaling(m->Data, WorldState.DarkFloor);
    }
    // Paid only once a monster stands on the floor, so failed attempts cost nothing.
    st.SpawnBudget -= 1;
    if (WorldState.WorldisItem) {
        if (auto kind = RollSpawnEmpowerment(rng)) {
            EmpowerMonster(*m, *kind);
            play(systemSound.Violet);
            const EmpowermentRow& row = empowermentRow(*kind);
            placeMarker(m, row.icon, static_cast<float>(row.iconScale));
            announceEmpowerment(*kind);
        }
    }
}

// Works without the awake cap, the Stealth test and the SpawnChance roll of EnemySpawn: a listed
// name and a free cell near the hero are enough.
void MonsterRoster::TrapEnemySpawn() {
    GameplayState& st = floor_.state();
    if (st.ChangeScene || PlayerData.Hp <= 0 || st.TrapSpawnCount <= 0) {
        trapStep_.cancel();
        return;
    }
    const std::optional<Point> hero = heroAt();
    if (!hero) return;
    auto& rng = floor_.random();
    // The count is tested before the loop, not inside it, so one frame may drop up to four
    // monsters and take the count below zero, which the test above still reads as finished.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const MonsterRecord* rec = randomRecord(rng);
        if (!rec || !listed(st.SpawnTable, rec->Name)) continue;
        auto cell = randomTileObject();
        // Here both distances must be under the band, which gives a square around the hero.
        if (!cell || !freeSpawnCell(*cell) || std::abs(cell->x() - hero->x) >= kSpawnBand ||
            std::abs(cell->y() - hero->y) >= kSpawnBand)
            continue;
        st.TrapSpawnCount -= 1;
        dropTrapMonster(*rec, cell->x(), cell->y());
    }
}

// Runs in three stages: the shadow appears now, the monster starts to fall after 600 to 1000 ms,
// and on landing it gets its body and wakes.
void MonsterRoster::dropTrapMonster(const MonsterRecord& record, float x, float y) {
    auto shadow = engine::Image::create(floor_.layers().WorldTiles, "GFX/Fx/shadow.png");
    shadow->setPosition(x, y);
    shadow->setScale(0.25f, 0.25f);
    const MonsterPtr summoner = ownerOf(floor_.layers().uiGroup->Summoner);
    const double wait = 500 + static_cast<double>(floor_.random().random(100, 500));
    // The record is copied because this runs later. The summoner is held weakly, so a waiting drop
    // does not keep the boss alive.
    later(wait, [this, rec = record, x, y, shadow, summoner = std::weak_ptr<MonsterState>(summoner)] {
        if (!rec.Sprites) {
            engine::Log::line("no sprite set for the monster " + rec.Name + "; it does not fall");
            shadow->removeSelf();
            return;
        }
        play(systemSound.Fall);
        auto m = std::make_shared<MonsterState>(MonsterState::spawned(rec));
        // While it falls the monster is in spawned_ but has no body and is not in AggroList, so it
        // can neither touch nor be touched through physics.
        m->stage = MonsterStage::Falling;
        m->Summoner = summoner;
        // It starts 500 px above its cell. The fall and the growth of the shadow both take 1500
        // ms, so the shadow is full size and goes as the monster lands.
        auto s = monsterSprite(*rec.Sprites, x, y - 500);
        m->sprite = s;
        spawned_.push_back(m);
        engine::TransitionParams grow;
        grow.time = 1500;
        grow.xScale = 1.f;
        grow.yScale = 1.f;
        grow.onComplete = [shadow] { shadow->removeSelf(); };
        addTransition(shadow, grow);
        engine::TransitionParams fall;
        fall.time = 1500;
        fall.y = y;
        std::weak_ptr<MonsterState> weak = m;
        fall.onComplete = [this, weak] {
            MonsterPtr mm = weak.lock();
            if (!mm) return;
            // The boss is checked again on landing: if it died or vanished during the fall, the
            // monster is removed and forgotten instead of waking.
            const MonsterPtr boss = mm->Summoner.lock();
            if (!boss || boss->Data.Hp <= 0) {
                if (mm->sprite) mm->sprite->removeSelf();
                forget(mm.get());
                return;
            }
            play(systemSound.SlimeJump);
            engine::BodyDef def;
            def.type = engine::BodyType::Dynamic;
            const MonsterBodyShape& shape = mm->Data.Body;
            if (shape.isCircle()) {
                // The radius comes from the body shape if it is above 0, else from the record's
                // Radius, else it is 10.
                def.fixtures.push_back(engine::FixtureDef::circle(static_cast<float>(
                    shape.circleRadius > 0 ? shape.circleRadius : mm->Data.Radius.value_or(10))));
            } else {
                for (const auto& part : shape.parts) def.fixtures.push_back(engine::FixtureDef::polygon(part));
            }
            for (auto& f : def.fixtures) f.withDensity(1).withBounce(0);
            def.isSleepingAllowed = true;
            def.isFixedRotation = true;
            // The owner lets contact code get from the body back to this monster.
            def.owner = mm;
            mm->wake();
            if (!floor_.physics().addBody(mm->sprite, def)) engine::Log::line("no body for " + mm->Data.Name);
            listen(mm);
            // It lands awake, so it counts at once toward the cap that holds back EnemySpawn.
            AggroList().push_back(mm);
        };
        addTransition(s, fall);
    });
}

}  // namespace game
