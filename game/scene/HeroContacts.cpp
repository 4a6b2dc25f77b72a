// What the hero's body answers when it touches something, the dungeon board of the
// camp's arch, the boss warning, and the exits they start.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/combat/MonsterRoster.h"
#include "game/combat/RunBag.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/floor/CampObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/NextFloorRead.h"
#include "game/floor/PromptScreen.h"
#include "game/floor/MapPiece.h"
#include "game/map/MapStorage.h"
#include "game/floor/SceneText.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

// The dungeon board's list frame.
constexpr float kBoardListW = 300, kBoardListH = 180;

// The floor before each tower's boss floor, where the stairs warn first.
bool beforeBossFloor(const WorldStateRecord& w) {
    return w.WorldisTower && w.WorldTower && w.TowerFloor == towerInfo(*w.WorldTower).lastFloor - 1;
}

}  // namespace

void GameScene::HeroCollision(const engine::CollisionEvent& e) {
    if (auto shot = e.otherOwner<EnemyShot>()) {
        if (e.phase == engine::CollisionPhase::Began) monsters_->shotTouchesHero(shot);
        return;
    }
    auto piece = e.otherOwner<MapPiece>();
    if (e.phase == engine::CollisionPhase::Ended) {
        if (piece && piece->Ploc == "Back") floor_.hero().state.contact = std::max(0, floor_.hero().state.contact - 1);
        // Back out of the "Back" sensors; a hero already in front stays where he is
        // drawn, so the end of a box's contact does not put him over his own swing.
        if (floor_.hero().state.contact == 0 && floor_.hero().Object && floor_.hero().Object->sprite &&
            floor_.hero().Object->sprite->parent() != floor_.layers().WorldFront)
            floor_.layers().WorldFront->insert(floor_.hero().Object->sprite);
        return;
    }
    // The camp's arch and its stairs down are camp objects of the camp's script, not map markers.
    if (auto prop = e.otherOwner<CampObject>(); prop && e.phase == engine::CollisionPhase::Began) {
        if (prop->Type == CampObjectType::MapSelect) touchArch();
        else if (prop->Type == CampObjectType::TheDark) EnterTheDark();
        return;
    }
    if (e.phase != engine::CollisionPhase::Began) return;
    if (auto drop = e.otherOwner<FloorDrop>()) return loot_.touched(drop);
    if (!piece) return;
    if (piece->Ploc == "Back") {
        floor_.hero().state.contact += 1;
        if (floor_.hero().Object && floor_.hero().Object->sprite) floor_.layers().WorldTiles->insert(floor_.hero().Object->sprite);
        return;
    }
    if (piece->Type == "The Dark") {
        EnterTheDark();
        return;
    }
    if (piece->Type == "Map Change") {
        // A second door or stairs in the same step, or any while an exit runs, is ignored.
        if (exitUnderway()) return;
        // Stairs down to an ordinary floor: the file is checked now and decoded on
        // the way, while the screen fades (NextFloorRead.h).
        if (piece->kind == PieceKind::Stairs && !piece->Map.is_object() && !beforeBossFloor(WorldState)) {
            if (!mapFileExists(piece->MapName)) {
                engine::Log::line("the way to " + piece->MapName + " leads nowhere: its map did not load");
                piece->Type = "Wall";
                return;
            }
            startNextFloorRead(piece->MapName, engine().files().resourcePath(piece->MapName));
            ExitTarget next;
            next.mapName = piece->MapName;
            LeaveScene(ExitVariant::MapChange, std::move(next));
            return;
        }
        // Doors read where they lead when taken, not while the floor is built.
        if (!piece->Map.is_object())
            if (auto next = loadMap(piece->MapName)) piece->Map = std::move(*next);
        if (!piece->Map.is_object()) {
            // Known only now that it is taken: the way stays a wall, as a door to a
            // missing file was built, and is not decoded again at the next touch.
            engine::Log::line("the way to " + piece->MapName + " leads nowhere: its map did not load");
            piece->Type = "Wall";
            piece->Map = nlohmann::json();
            return;
        }
        // Handed on, not copied: taken again, the way reads its map once more.
        if (beforeBossFloor(WorldState)) {
            // This floor may stay on after the warning: it keeps the map the world lets go.
            if (WorldState.WorldMapName == builtMapName_) builtMap_ = std::move(WorldState.WorldMap);
            WorldState.WorldMap = std::move(piece->Map);
            WorldState.WorldMapName = piece->MapName;
            BossWarning();
            return;
        }
        ExitTarget next;
        next.mapName = piece->MapName;
        next.map = std::move(piece->Map);
        LeaveScene(ExitVariant::MapChange, std::move(next));
        return;
    }
    if (piece->Type == "Map Select") {
        touchArch();
        return;
    }
    if (piece->Type == "Death") {
        PlayerData.Hp = 0;
        return;
    }
    if (piece->Type == "ItemWorldWin") {
        later(1, false, [this, target = piece->object] { ItemWorldWon(target.lock()); });
        return;
    }
}

void GameScene::touchArch() {
    if (!floor_.state().MapSelectOn && !exitUnderway()) openDungeonBoard();
}

void GameScene::BossWarning() {
    if (prompt_.open() || floor_.state().ChangeScene) return;
    auto& ui = floor_.layers().uiGroup;
    ui->mode = "Pause";
    PlayEffect(systemSound.Beep);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    AddPromptDimmer(ui, prompt_, 0.75f);
    AddPromptText(ui, prompt_, "I sense a powerful being... maybe I should quit while I'm ahead.", w + 5, h - 60, 18,
                  300);
    const std::pair<const char*, BossChoice> buttons[] = {
        {"Boss", BossChoice::Boss}, {"Stay", BossChoice::Stay}, {"Camp", BossChoice::Camp}};
    float x = w - 120;
    for (const auto& [text, choice] : buttons) {
        AddPromptButton(ui, prompt_, text, x, h + 30, [this, choice = choice] { answerBossWarning(choice); });
        x += 120;
    }
}

void GameScene::answerBossWarning(BossChoice choice) {
    if (!prompt_.open()) return;
    auto& ui = *floor_.layers().uiGroup;
    ui.mode = "Action";
    switch (choice) {
        case BossChoice::Stay:
            prompt_.close();
            return;
        case BossChoice::Boss:
            LeaveScene(ExitVariant::BossDescent);
            return;
        case BossChoice::Camp:
            timer2.CancelTimers();
            engine().transitions().cancelAll();
            prompt_.close();
            ui.Return = true;
            PlayEffect(systemSound.Return);
            // The way home starts now: nothing else may leave the floor meanwhile.
            LeaveScene(ExitVariant::ReturnToCamp);
            return;
    }
}

void GameScene::openDungeonBoard() {
    auto& ui = floor_.layers().uiGroup;
    ui->reset = true;
    floor_.state().MapSelectOn = true;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // The floor's name, still fading, would read through the dimmer behind the board's title.
    if (title_ && !title_->removed()) title_->setVisible(false);
    AddPromptDimmer(ui, dungeonBoard_, 0.75f);
    AddPromptText(ui, dungeonBoard_, "Select Dungeon Floor", w, h - 100, 16);
    auto frame = engine::RoundedRect::create(ui, w - 195, h + 125, 40, 40, 4);
    auto close = engine::RoundedRect::create(ui, w - 195, h + 125, 35, 35, 3);
    close->setFillColor({0, 0, 0, 1});
    close->setHitTestable(true);
    close->setName("CloseBoard");
    dungeonBoard_.scope += close->addTouchListener([this](engine::TouchEvent& t) {
        if (t.phase == engine::TouchPhase::Began) {
            PlayEffect(systemSound.Beep);
            closeDungeonBoard();
        }
        return true;
    });
    dungeonBoard_.widgets.push_back(frame);
    dungeonBoard_.widgets.push_back(close);
    AddPromptText(ui, dungeonBoard_, "X", w - 195 + 2, h + 125 + 1, 24);
    // The list: bounties first, then the open towers, each from the last record to
    // the first. Two to six bounties and three towers do not fit the frame: the list
    // scrolls, clipped to it, and a drag is no choice.
    engine::ScrollViewOptions o;
    o.width = kBoardListW;
    o.height = kBoardListH;
    o.horizontalScroll = false;
    o.topPadding = 10;
    o.bottomPadding = 20;
    o.hideBackground = true;
    auto list = engine::ScrollView::create(ui, o, w, h + 30);
    list->setName("dungeon list");
    dungeonBoard_.widgets.push_back(list);
    auto& rnd = engine().random();
    float y = 12;
    auto addEntry = [&](DungeonEntry entry, float step) {
        auto t = SceneText(list->content(), entry.text, 14, kBoardListW / 2, y);
        t->setName(entry.text);
        const std::size_t index = dungeonEntries_.size();
        dungeonBoard_.scope += t->addTapListener([this, index](engine::TapEvent&) {
            if (index < dungeonEntries_.size()) chooseDungeonBoardEntry(dungeonEntries_[index].text);
            return true;
        });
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
        const TowerInfo& info = towerInfo(*tower);
        e.mapName = info.mapFamily + std::to_string(rnd.random(1, info.familySize)) + ".json";
        e.tower = tower;
        addEntry(std::move(e), 50);
    }
    for (DungeonEntry& e : dungeonEntries_) e.map = loadMap(e.mapName).value_or(nlohmann::json());
}

void GameScene::closeDungeonBoard() {
    floor_.state().MapSelectOn = false;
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
    if (it == dungeonEntries_.end() || exitUnderway()) return false;
    if (it->map.is_null()) {
        engine::Log::line("the dungeon map " + it->mapName + " did not load; the board stays");
        return false;
    }
    PlayEffect(systemSound.Beep);
    floor_.state().MapSelectOn = false;
    ExitTarget target;
    target.mapName = it->mapName;
    target.map = it->map;
    target.quest = it->quest;
    target.tower = it->tower;
    return LeaveScene(ExitVariant::IntoDungeon, std::move(target));
}

}  // namespace game
