// What the hero's body answers when it touches something, the dungeon board of the
// camp's arch, the boss warning, and the exits they start.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "game/combat/RunBag.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapPiece.h"
#include "game/scene/map/MapStorage.h"

namespace game {
namespace {

std::shared_ptr<engine::Text> label(const engine::GroupPtr& parent, const std::string& s, float size, float x,
                                    float y, float width = 0) {
    engine::TextOptions o;
    o.text = s;
    o.font = "minecraft";
    o.size = size;
    o.width = width;
    return engine::Text::create(parent, o, x, y);
}

// The floor before each tower's boss floor, where the stairs warn first.
bool beforeBossFloor(const WorldStateRecord& w) {
    return w.WorldisTower && w.WorldTower && w.TowerFloor == towerInfo(*w.WorldTower).lastFloor - 1;
}

std::string towerMapPrefix(TowerId t) {
    switch (t) {
        case TowerId::Genesis: return "map_a1_";
        case TowerId::Reticent: return "map_a2_";
        case TowerId::Nightfall: return "map_a3_";
    }
    return "map_a1_";
}

int towerMapCount(TowerId t) { return t == TowerId::Nightfall ? 30 : 20; }

// The black screen under a modal one: it swallows every touch and tap.
void addDimmer(const engine::GroupPtr& ui, ModalWidgets& modal) {
    auto dim = engine::Rect::create(ui, static_cast<float>(W), static_cast<float>(H), 700, 600);
    dim->setFillColor({0, 0, 0, 1});
    dim->setAlpha(0.75f);
    modal.scope += dim->addTouchListener(GameScene::TouchProtection);
    modal.scope += dim->addTapListener(GameScene::TapProtection);
    modal.widgets.push_back(dim);
}

}  // namespace

void GameScene::HeroCollision(const engine::CollisionEvent& e) {
    auto piece = e.otherOwner<MapPiece>();
    if (e.phase == engine::CollisionPhase::Ended) {
        if (piece && piece->Ploc == "Back") hero_.state.contact = std::max(0, hero_.state.contact - 1);
        // Back out of the "Back" sensors; a hero already in front stays where he is
        // drawn, so the end of a box's contact does not put him over his own swing.
        if (hero_.state.contact == 0 && hero_.Object && hero_.Object->sprite &&
            hero_.Object->sprite->parent() != layers_.WorldFront)
            layers_.WorldFront->insert(hero_.Object->sprite);
        return;
    }
    if (e.phase != engine::CollisionPhase::Began || !piece) return;
    if (piece->Ploc == "Back") {
        hero_.state.contact += 1;
        if (hero_.Object && hero_.Object->sprite) layers_.WorldTiles->insert(hero_.Object->sprite);
        return;
    }
    if (piece->Type == "Map Change") {
        // A second door or stairs in the same step, or any while an exit runs, is ignored.
        if (state_.ChangeScene) return;
        if (piece->Map.is_null()) {
            engine::Log::line("the way to " + piece->MapName + " leads nowhere: its map did not load");
            return;
        }
        if (beforeBossFloor(WorldState)) {
            WorldState.WorldMap = piece->Map;
            WorldState.WorldMapName = piece->MapName;
            BossWarning();
            return;
        }
        leaveByMapChange(piece->MapName, piece->Map);
        return;
    }
    if (piece->Type == "Map Select") {
        if (!state_.MapSelectOn && !state_.ChangeScene) openDungeonBoard();
        return;
    }
    if (piece->Type == "Death") {
        PlayerData.Hp = 0;
        return;
    }
}

void GameScene::BossWarning() {
    if (prompt_.open() || state_.ChangeScene) return;
    auto& ui = layers_.uiGroup;
    ui->mode = "Pause";
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    addDimmer(ui, prompt_);
    prompt_.widgets.push_back(label(ui, "I sense a powerful being... maybe I should quit while I'm ahead.", 18, w + 5,
                                    h - 60, 300));
    const std::pair<const char*, BossChoice> buttons[] = {
        {"Boss", BossChoice::Boss}, {"Stay", BossChoice::Stay}, {"Camp", BossChoice::Camp}};
    float x = w - 120;
    for (const auto& [text, choice] : buttons) {
        auto b = label(ui, text, 18, x, h + 30);
        b->setName(text);
        prompt_.scope += b->addTouchListener([this, choice = choice](engine::TouchEvent& t) {
            if (t.phase == engine::TouchPhase::Began) answerBossWarning(choice);
            return true;
        });
        prompt_.widgets.push_back(b);
        x += 120;
    }
}

void GameScene::answerBossWarning(BossChoice choice) {
    if (!prompt_.open()) return;
    prompt_.close();
    auto& ui = *layers_.uiGroup;
    ui.mode = "Action";
    switch (choice) {
        case BossChoice::Stay: return;
        case BossChoice::Boss:
            if (state_.ChangeScene) return;
            timer2.CancelTimers();
            engine().transitions().cancelAll();
            state_.ChangeScene = true;
            runtimeStep_.cancel();
            later(10, false, [this] {
                HideUI(HideMode::Hide);
                DestroyObjects();
                later(20, false, [this] {
                    CleanAll();
                    engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
                });
            });
            return;
        case BossChoice::Camp:
            timer2.CancelTimers();
            engine().transitions().cancelAll();
            ui.Return = true;
            return;
    }
}

void GameScene::openDungeonBoard() {
    auto& ui = layers_.uiGroup;
    ui->reset = true;
    state_.MapSelectOn = true;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    addDimmer(ui, dungeonBoard_);
    dungeonBoard_.widgets.push_back(label(ui, "Select Dungeon Floor", 16, w, h - 100));
    auto close = label(ui, "X", 24, w - 195 + 2, h + 125 + 1);
    close->setName("CloseBoard");
    dungeonBoard_.scope += close->addTouchListener([this](engine::TouchEvent& t) {
        if (t.phase == engine::TouchPhase::Began) closeDungeonBoard();
        return true;
    });
    dungeonBoard_.widgets.push_back(close);
    // The list: bounties first, then the open towers, each from the last record to the first.
    auto& rnd = engine().random();
    float y = h + 30 - 90 + 12;
    auto addEntry = [&](DungeonEntry entry, float step) {
        auto t = label(ui, entry.text, 14, w, y);
        t->setName(entry.text);
        const std::size_t index = dungeonEntries_.size();
        dungeonBoard_.scope += t->addTapListener([this, index](engine::TapEvent&) {
            if (index < dungeonEntries_.size()) chooseDungeonBoardEntry(dungeonEntries_[index].text);
            return true;
        });
        dungeonBoard_.widgets.push_back(t);
        dungeonEntries_.push_back(std::move(entry));
        y += step;
    };
    for (auto it = PlayerData.Bounties.rbegin(); it != PlayerData.Bounties.rend(); ++it) {
        const BountyPtr& b = *it;
        if (!b || !b->Accepted || b->Completed) continue;
        DungeonEntry e;
        e.text = "Bounty: " + b->Name;
        e.mapName = "map_q_" + std::to_string(rnd.random(1, 20)) + ".json";
        e.quest = b;
        addEntry(std::move(e), 40);
    }
    for (auto it = PlayerData.Dungeons.rbegin(); it != PlayerData.Dungeons.rend(); ++it) {
        if (!it->CanEnter) continue;
        const std::optional<TowerId> tower = towerFromName(it->Name);
        if (!tower) {
            engine::Log::line("the dungeon board skips an unknown tower " + it->Name);
            continue;
        }
        DungeonEntry e;
        e.text = it->Name;
        e.mapName = towerMapPrefix(*tower) + std::to_string(rnd.random(1, towerMapCount(*tower))) + ".json";
        e.tower = tower;
        addEntry(std::move(e), 50);
    }
    for (DungeonEntry& e : dungeonEntries_) e.map = loadMap(e.mapName).value_or(nlohmann::json());
}

void GameScene::closeDungeonBoard() {
    state_.MapSelectOn = false;
    dungeonBoard_.close();
    dungeonEntries_.clear();
}

std::vector<std::string> GameScene::dungeonBoardEntries() const {
    std::vector<std::string> out;
    for (const DungeonEntry& e : dungeonEntries_) out.push_back(e.text);
    return out;
}

bool GameScene::chooseDungeonBoardEntry(const std::string& text) {
    auto it = std::find_if(dungeonEntries_.begin(), dungeonEntries_.end(),
                           [&](const DungeonEntry& e) { return e.text == text; });
    if (it == dungeonEntries_.end() || state_.ChangeScene) return false;
    const DungeonEntry entry = *it;
    state_.MapSelectOn = false;
    if (entry.map.is_null()) {
        engine::Log::line("the dungeon map " + entry.mapName + " did not load; the board stays");
        return false;
    }
    LootBag(PlayerData);
    WorldState.WorldMapName = entry.mapName;
    WorldState.WorldMap = entry.map;
    WorldState.WorldMusic.reset();
    if (entry.quest) {
        WorldState.WorldisQuest = true;
        WorldState.WorldQuest = entry.quest;
        WorldState.QuestFloor = 0;
    } else {
        WorldState.WorldisTower = true;
        WorldState.WorldTower = entry.tower;
        WorldState.TowerFloor = 0;
    }
    HideUI(HideMode::Hide);
    state_.ChangeScene = true;
    runtimeStep_.cancel();
    later(10, false, [this] {
        DestroyObjects();
        later(20, false, [this] {
            CleanAll();
            engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
        });
    });
    return true;
}

void GameScene::leaveByMapChange(const std::string& mapName, const nlohmann::json& map) {
    if (state_.ChangeScene) return;
    state_.ChangeScene = true;
    runtimeStep_.cancel();
    timer2.CancelTimers();
    engine().transitions().cancelAll();
    later(10, false, [this, mapName, map] {
        HideUI(HideMode::Hide);
        timer2.CancelTimers();
        engine().transitions().cancelAll();
        DestroyObjects();
        WorldState.WorldMap = map;
        WorldState.WorldMapName = mapName;
        later(20, false, [this] {
            CleanAll();
            engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
        });
    });
}

void GameScene::returnToCamp() {
    if (returnStarted_) return;
    returnStarted_ = true;
    state_.ChangeScene = true;
    runtimeStep_.cancel();
    if (WorldState.WorldisItem && WorldState.WorldItem)
        WorldState.WorldItem->LevelSaved = state_.ItemCompleted ? 0 : WorldState.ItemFloor;
    HideUI(HideMode::Hide);
    for (auto* piece : {&hero_.ObjectWeapon, &hero_.ObjectShield}) {
        if (*piece) (*piece)->removeSelf();
        piece->reset();
    }
    auto finish = [this] {
        CampSettings();
        DestroyObjects();
        later(20, false, [this] {
            LootBag(PlayerData);
            CleanAll();
            engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
        });
    };
    if (!hero_.Object || !hero_.Object->sprite) {
        finish();
        return;
    }
    auto sprite = hero_.Object->sprite;
    heroScope_.cancelAll();
    physics_->removeBody(*sprite);
    layers_.World->insert(sprite);
    engine::TransitionParams spin;
    spin.time = 850;
    spin.alpha = 0.f;
    spin.rotation = sprite->rotation() + 1300;
    spin.y = sprite->y() - 160;
    spin.easing = engine::Easing::InExpo;
    spin.onComplete = [this, alive = std::weak_ptr<bool>(alive_), finish] {
        if (auto a = alive.lock(); a && *a) finish();
    };
    scope() += engine().transitions().to(sprite, spin);
}

void GameScene::CampSettings() {
    WorldState.setCampKinds();
    WorldState.WorldMapName = "map_camp.json";
    WorldState.WorldMap = loadMap("map_camp.json").value_or(nlohmann::json());
}

void GameScene::DestroyObjects() {
    timer2.CancelTimers();
    engine().transitions().cancelAll();
    state_.ChangeScene = true;
    for (auto* w : {&hud_.DashButton, &hud_.DashTimer, &hud_.BlockTimer, &hud_.AttackButton, &hud_.BlockButton,
                    &hud_.PauseButton, &hud_.PauseIcon}) {
        if (*w) (*w)->removeSelf();
        w->reset();
    }
    for (int i = 0; i < 4; ++i) {
        for (auto* w : {&hud_.Skill[i], &hud_.SkillTimer[i]}) {
            if (*w) (*w)->removeSelf();
            w->reset();
        }
        skillButtons_[i].reset();
    }
    runtimeStep_.cancel();
}

void GameScene::CleanAll() {
    if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the player record could not be saved on the way out");
    if (state_.HasLevelScript && state_.Level) state_.Level->Unload();
    state_.Level.reset();
    state_.HasLevelScript = false;
}

}  // namespace game
