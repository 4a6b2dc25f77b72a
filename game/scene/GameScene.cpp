#include "game/scene/GameScene.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/PrepareImages.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/camp/CampEvents.h"
#include "game/combat/EnemySpawnTable.h"
#include "game/combat/HeroActions.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/ItemKind.h"
#include "game/combat/MonsterRoster.h"
#include "game/combat/SkillCaster.h"
#include "game/combat/RunBag.h"
#include "game/combat/Treasure.h"
#include "game/combat/Wardrobe.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/dpad/Dpad.h"
#include "game/core/sound/GameVolume.h"
#include "game/levels/LevelScripts.h"
#include "game/scene/FloorTitle.h"
#include "game/scene/LevelBuilder.h"
#include "game/scene/MusicCheck.h"
#include "game/scene/OpenedChests.h"
#include "game/scene/SavePatches.h"
#include "game/scene/SpawnCells.h"
#include "game/scene/StairsRule.h"
#include "game/scene/WorldEntry.h"
#include "game/scene/map/MapStorage.h"

namespace game {
namespace {

// The hero stands this far above his start tile.
constexpr float kHeroAboveStart = 17;

std::string withoutJson(const std::string& fileName) {
    const std::string ext = ".json";
    if (fileName.size() >= ext.size() && fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0)
        return fileName.substr(0, fileName.size() - ext.size());
    return fileName;
}

std::shared_ptr<engine::Text> text(const engine::GroupPtr& parent, const std::string& s, float size, float x,
                                   float y) {
    engine::TextOptions o;
    o.text = s;
    o.font = "minecraft";
    o.size = size;
    return engine::Text::create(parent, o, x, y);
}

// Whether the tower floor being entered is its tower's boss floor.
bool onBossFloor(const WorldStateRecord& w) {
    return w.WorldisTower && w.WorldTower && w.TowerFloor == towerInfo(*w.WorldTower).lastFloor;
}

}  // namespace

GameScene::GameScene() : monsters_(std::make_unique<MonsterRoster>(*this)) {
    // The bounty's monster falling offers the way home.
    monsters_->QuestComplete = [this] { QuestComplete(); };
}

GameScene::~GameScene() { *alive_ = false; }


engine::Subscription GameScene::addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn) {
    return steps_[static_cast<std::size_t>(step)].add(std::move(fn));
}

void GameScene::stopFrameStep(FrameStep step) { steps_[static_cast<std::size_t>(step)].clear(); }

void GameScene::update(const engine::FrameEvent& e) {
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (!(monsterAIStopped_ && i == static_cast<std::size_t>(FrameStep::MonsterAI))) steps_[i].dispatch(e);
}

void GameScene::create() {
    // 1. The world has no gravity: the floor is seen from above.
    physics_ = std::make_unique<engine::PhysicsWorld>(0.f, 0.f);
    // 3. The layers (the screen behind them is black).
    layers_ = SceneLayers::build(view);
    hitBoxes_ = std::make_unique<HitBoxes>(engine(), *physics_, layers_.WorldFront, scope());
    heroActions_ = std::make_unique<HeroActions>(HeroActionsScene{
        engine(), *physics_, hero_, layers_.uiGroup, layers_.World, layers_.WorldTiles, layers_.WorldFront,
        layers_.WorldSkill, *hitBoxes_, scope(), PlayerData, state_.ChangeScene});
    heroActions_->onScanned = [](const CampObjectPtr& prop) { Event.Scanned(prop); };
    makeSkillCaster();
    // 7. Older saves brought up to date before anything reads them.
    const SaveFixReport report = BugCatcher();
    Patcher();
    if (report.bugItemsRemoved) {
        auto notice = text(layers_.uiGroup, "Bug Items Removed", 20, static_cast<float>(W), static_cast<float>(H - 40));
        later(2000, false, [notice] { notice->removeSelf(); });
    }
    // 8.
    later(1, false, [this] { Initialize(); });
}

void GameScene::makeSkillCaster() {
    SkillStage stage{engine(), *physics_, layers_, hero_, state_, skillButtons_, {}, {}, {}};
    stage.swing = [this] { heroActions_->Swing(); };
    stage.startCast = [this](const SkillButtonState& button) { heroActions_->StartCast(button); };
    stage.addFrameStep = [this](std::function<void(const engine::FrameEvent&)> fn) {
        return addFrameStep(FrameStep::Spawners, std::move(fn));
    };
    skills_ = std::make_unique<SkillCaster>(std::move(stage));
}

void GameScene::destroy() {
    *alive_ = false;
    if (state_.HasLevelScript && state_.Level) state_.Level->Unload();
    state_.Level.reset();
    stairsStep_.cancel();
    runtimeStep_.cancel();
    monsters_->stopMonsterAI();
}

void GameScene::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // 1. Banking at the camp.
    if (IsCampMap(WorldState)) CampEntryBanking(PlayerData, propertyBag);
    // 2.
    WardrobeUpdate(PlayerData, Compendium);
    // 3.
    ApplyVolumeSetting();
    // 4. Floor counting, and the floors whose script owns them.
    if (CountFloor(WorldState)) {
        state_.HasLevelScript = true;
        state_.RandomSpawning = false;
    }
    // A map that cannot be built: the camp instead, banked as a return would be.
    if (EnsurePlayableMap(WorldState)) CampEntryBanking(PlayerData, propertyBag);
    // 5.
    RestoreHpWhenDown(PlayerData);
    // 6. The camp.
    if (IsCampMap(WorldState)) {
        CampReset(PlayerData, WorldState);
        layers_.uiGroup->NoShadow = true;
        state_.HasLevelScript = true;
        state_.RandomSpawning = false;
    }
    // 7.
    CreateAmbience();
    // 8.
    CreateLevel();
    // 9. The HUD, the hero in his worn look, and the loop that answers the board.
    CreateInterface();
    EquipCheck();
    later(10, false, [this] { StoryCheck(); });
    goldSaves_.start(PlayerData.Gold);
    runtimeStep_ = addFrameStep(FrameStep::RuntimeControl, [this](const engine::FrameEvent&) { RuntimeControl(); });
    // 13.
    monsters_->startMonsterAI();
    // 12. Maps with a script play their own music.
    if (!state_.HasLevelScript) MusicCheck(WorldState);
    // The floor's images are decoded now, with the floor, not by its first frames.
    engine::prepareImages(*view);
}

void GameScene::CreateAmbience() {
    state_.Shadow = engine::Image::create(layers_.World, "GFX/shadow.png");
    state_.Shadow->setName("Shadow");
}

void GameScene::loadLevelScript(const std::string& mapName) {
    if (mapName != "map_camp" && mapName != "map_itemhub" && !onBossFloor(WorldState)) return;
    state_.Level = LevelScripts().make(mapName);
}

void GameScene::makeFloorTitle() {
    auto title = FloorTitleText(WorldState);
    if (!title) return;
    title_ = text(layers_.uiGroup, *title, 18, static_cast<float>(W), static_cast<float>(H - 115));
    title_->setName("FloorTitle");
    title_->setAlpha(0);
    if (propertyBag.getProperty("Tutorial") != "true") return;
    // Marked exclude: a cancel-all made while the floor is played leaves the title be.
    later(kTitleFadeInAfterMs, true, [this] {
        engine::TransitionParams in;
        in.time = kTitleFadeMs;
        in.alpha = 1.f;
        in.onComplete = [this] {
            later(kTitleHoldMs, true, [this] {
                engine::TransitionParams out;
                out.time = kTitleFadeMs;
                out.alpha = 0.f;
                out.onComplete = [title = title_] { title->removeSelf(); };
                scope() += engine().transitions().to(title_, out);
            });
        };
        scope() += engine().transitions().to(title_, in);
    });
}

void GameScene::LoadMapData() {
    loadLevelScript(withoutJson(WorldState.WorldMapName));
    makeFloorTitle();
}

void GameScene::buildLists() {
    builtMapName_ = WorldState.WorldMapName;
    builtMap_ = nlohmann::json();
    // A map that cannot be read was reported when the world fell back; it builds nothing.
    RepairNotes notes;
    const MapFile map = WorldState.WorldMap.is_object() ? mapFromJson(WorldState.WorldMap, notes) : MapFile{};
    logRepairs(builtMapName_, notes);

    LevelBuilder builder(layers_, pieces_, *physics_, engine().random());
    builder.loadTiles(map.Layer1);
    builder.loadTiles(map.Layer2);
    builder.loadTiles(map.Layer3);
    const TreasurePools pools = GenerateTreasure(WorldState, Compendium.ItemDB);
    builder.loadMarkers(map.PhysicsLayer, {pools, Compendium, OpenedChestsOf(withoutJson(builtMapName_))});
    loot_.watchLootPieces();
    if (builder.start()) {
        state_.PstartX = builder.start()->x;
        state_.PstartY = builder.start()->y;
    }
    for (const std::string& line : builder.violetLines())
        later(1000, false, [this, line] { TypeText().Text.push_back({layers_.uiGroup, "Violet", line}); });
    if (!IsCampMap(WorldState))
        stairsStep_ = addFrameStep(FrameStep::Spawners, [this](const engine::FrameEvent&) { SpawnStairs(); });
}

void GameScene::initializeLevelScript() {
    if (!state_.HasLevelScript || !state_.Level) return;
    LevelArgs a;
    a.World = layers_.World;
    a.PstartX = *state_.PstartX;
    a.PstartY = *state_.PstartY;
    a.WorldBack = layers_.WorldBack;
    a.uiGroup = layers_.uiGroup;
    a.board = layers_.uiGroup.get();
    a.WorldTiles = layers_.WorldTiles;
    a.WorldFront = layers_.WorldFront;
    a.WorldMiddle = layers_.WorldMiddle;
    a.WorldSkill = layers_.WorldSkill;
    a.effects = WorldState.WorldMapName == "map_tower2_boss.json" ? layers_.WorldTiles : layers_.WorldSkill;
    a.physics = physics_.get();
    a.engine = &engine();
    state_.Level->Initialize(a);
}

void GameScene::CreateLevel() {
    // 1.
    LoadMapData();
    // 2.
    buildLists();
    // 3. No start tile: the topmost object of the tiles' layer.
    if (!state_.PstartX) {
        if (layers_.WorldTiles->numChildren() > 0) {
            auto top = layers_.WorldTiles->child(layers_.WorldTiles->numChildren() - 1);
            state_.PstartX = top->x();
            state_.PstartY = top->y();
        } else {
            engine::Log::line("map " + builtMapName_ + " has no start position; the hero starts at 0, 0");
            state_.PstartX = state_.PstartY = 0;
        }
    }
    // 4.
    initializeLevelScript();
    // 5. The touch surface lets the d-pad's layer take touches on the whole screen.
    hero_.Screen = engine::Rect::create(layers_.Viewport, static_cast<float>(W), static_cast<float>(H), 1000, 1000);
    hero_.Screen->setAlpha(0);
    hero_.Screen->setHitTestable(true);
    hero_.Screen->setName("Screen");
    // 6. Until the hero is built here, the camera starts on his place.
    placeCameraOnStart();
    // 7.
    switch (WorldState.kind()) {
        case WorldKind::Tower:
        case WorldKind::Quest:
        case WorldKind::Item: state_.SpawnBudget = 150; break;
        case WorldKind::Dark: state_.SpawnBudget = 200; break;
        case WorldKind::Camp: break;
    }
    // 8.
    state_.SpawnTable = EnemySpawnTable(WorldState);
    // 9.
    if (state_.RandomSpawning) monsters_->startEnemySpawn();
    // 10.
    if (WorldState.WorldMapName == "map_itemhub.json") makeItemWorldExit();
    EquipCheck();
}

void GameScene::placeCameraOnStart() {
    const float hx = static_cast<float>(*state_.PstartX), hy = static_cast<float>(*state_.PstartY) - kHeroAboveStart;
    layers_.World->setPosition(static_cast<float>(W) - hx, static_cast<float>(H) - hy);
    layers_.World->lx = hx;
    layers_.World->ly = hy;
    // Where the per-frame loop keeps the vision shadow: on the hero.
    if (state_.Shadow) {
        state_.Shadow->setPosition(hx - 5, hy + 5);
        state_.Shadow->setAlpha(0.95f);
    }
}

void GameScene::makeItemWorldExit() {
    const ItemPtr& item = WorldState.WorldItem;
    if (!item) {
        engine::Log::line("the item-world exit has no world item to show");
        return;
    }
    const float hx = static_cast<float>(*state_.PstartX), hy = static_cast<float>(*state_.PstartY) - kHeroAboveStart;
    const std::string skin = item->Skin.value_or(item->Name);
    // The slot the world item is worn in; a record worn nowhere (one made for a
    // test run) shows by its kind.
    ItemKind kind = itemKind(item->Type);
    if (item == PlayerData.Weapon) kind = ItemKind::Weapon;
    else if (item == PlayerData.Shield) kind = ItemKind::Shield;
    else if (item == PlayerData.Armor) kind = ItemKind::Armor;
    engine::DisplayObjectPtr look;
    if (kind == ItemKind::Weapon || kind == ItemKind::Shield) {
        const bool weapon = kind == ItemKind::Weapon;
        if (const SpriteSet* set = weapon ? LoadAnim.TargetWeaponLoad(skin) : LoadAnim.TargetShieldLoad(skin)) {
            auto sprite = makeSprite(layers_.WorldFront, *set);
            sprite->setPosition(hx + (weapon ? 17.f : -10.f), hy - 300);
            sprite->play();
            look = sprite;
        }
    } else if (kind == ItemKind::Armor) {
        if (auto pic = LoadAnim.ArmorStatic(skin)) {
            look = engine::Image::create(layers_.WorldFront, *pic);
            look->setPosition(hx, hy - 300);
        }
    }
    if (!look) {
        engine::Log::line("the item-world exit cannot show " + item->Name);
        return;
    }
    MapPiecePtr exit = pieces_.add(PieceKind::ItemWorldExit, look);
    exit->Type = "ItemWorldWin";
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = exit;
    if (!physics_->addBody(look, def)) engine::Log::line("no body for the item-world exit");
    state_.Item = look;
}

bool GameScene::SpawnBlocked(float x, float y) const { return game::SpawnBlocked(layers_, pieces_, x, y); }

void GameScene::SpawnStairs() {
    const StairsRule rule = StairsRuleFor(WorldState);
    if (rule.kind != StairsRuleKind::Place || state_.ChangeScene) {
        // A last floor stands by for ever and an exit floor stops: neither ever
        // gets stairs, so the step ends either way.
        stairsStep_.cancel();
        return;
    }
    const int n = layers_.WorldTiles->numChildren();
    if (n == 0) return;
    auto cell = layers_.WorldTiles->child(static_cast<int>(engine().random().random(1, n)) - 1);
    if (!cell || state_.StairsPlaced || !IsSpawnCell(pieces_, *cell) || SpawnBlocked(cell->x(), cell->y())) return;
    state_.StairsPlaced = true;
    stairsStep_.cancel();
    placeStairs(*cell);
    (void)rule;
}

void GameScene::placeStairs(const engine::DisplayObject& cell) {
    const StairsRule rule = StairsRuleFor(WorldState);
    auto stairs = engine::Image::create(layers_.WorldTiles, "GFX/stairs.png");
    stairs->setPosition(cell.x(), cell.y());
    stairs->setName("Stairs");
    state_.StairsX = cell.x();
    state_.StairsY = cell.y();
    MapPiecePtr piece = pieces_.add(PieceKind::Stairs, stairs);
    piece->Type = "Map Change";
    // The next floor is read when the stairs are taken: a large map decoded
    // now would sit in memory beside the one being played for the whole floor.
    piece->MapName = rule.drawNextMap(engine().random());
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = piece;
    if (!physics_->addBody(stairs, def)) engine::Log::line("no body for the stairs");
}

void GameScene::HideUI(HideMode mode) {
    // The d-pad is this scene's once it steers this scene's hero.
    const bool ownPad = hero_.Object && Dpad().focus() == hero_.Object;
    if (ownPad) {
        Dpad().RemoveTouch();
        Dpad().Destroy();
    }
    HideWidgets(hud_, mode);
    if (mode == HideMode::Show && hero_.Object)
        Dpad().Initialize(engine(), hero_.Object, layers_.Viewport, layers_.World, layers_.uiGroup);
}

const nlohmann::json& GameScene::builtMap() const {
    return WorldState.WorldMapName == builtMapName_ ? WorldState.WorldMap : builtMap_;
}

void GameScene::SaveMap(const std::string& markerName) {
    const std::string mapName = withoutJson(builtMapName_);
    RecordOpenedChest(mapName, markerName);
    // The world shows the same map unless it has moved on (stairs touched, then "Stay").
    // Only the map in memory changes: the resources are never written (an installed
    // game's are read-only), and the record in the documents folder keeps it open.
    // A world moved on some other way took the floor's map along: the record above is what lasts.
    nlohmann::json& built = WorldState.WorldMapName == builtMapName_ ? WorldState.WorldMap : builtMap_;
    if (built.is_null()) return;
    if (!markChestLooted(built, markerName))
        engine::Log::line("no marker " + markerName + " in " + builtMapName_ + " to mark opened");
}

}  // namespace game
