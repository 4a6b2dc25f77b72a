#include "game/scene/GameScene.h"

#include <algorithm>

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
#include "game/scene/NextFloorRead.h"
#include "game/scene/OpenedChests.h"
#include "game/scene/SavePatches.h"
#include "game/floor/SpawnCells.h"
#include "game/scene/StairsRule.h"
#include "game/combat/WorldEntry.h"
#include "game/map/MapStorage.h"
#include "game/scene/HeroBody.h"

namespace game {
namespace {

// Pieces a floor adds to its map's own as it is played: the stairs, the item world's exit, drops.
constexpr std::size_t kPiecesBesideTheMap = 16;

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

GameScene::GameScene() : monsters_(std::make_unique<MonsterRoster>(floor_)) {
    // The bounty's monster falling offers the way home.
    monsters_->QuestComplete = [this] { QuestComplete(); };
    floor_.attach(*monsters_);
    floor_.attach(loot_);
}

GameScene::~GameScene() { *alive_ = false; }


engine::Subscription GameScene::addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn) {
    return floor_.addFrameStep(step, std::move(fn));
}

void GameScene::stopFrameStep(FrameStep step) { floor_.stopFrameStep(step); }

void GameScene::update(const engine::FrameEvent& e) { floor_.runFrameSteps(e); }

void GameScene::showHeroHp() {
    if (auto status = std::dynamic_pointer_cast<engine::Text>(hud_.Status)) status->setText(hpText());
}

void GameScene::activateEvent(int code) { Event.Activate(floor_.layers().uiGroup, code); }

void GameScene::create() {
    // 1. The world has no gravity: the floor is seen from above.
    floor_.makePhysics();
    // 3. The layers (the screen behind them is black).
    floor_.layers() = SceneLayers::build(view);
    hitBoxes_ = std::make_unique<HitBoxes>(engine(), floor_.physics(), floor_.layers().WorldFront, scope());
    heroActions_ = std::make_unique<HeroActions>(HeroActionsScene{
        engine(), floor_.physics(), floor_.hero(), floor_.layers().uiGroup, floor_.layers().World, floor_.layers().WorldTiles, floor_.layers().WorldFront,
        floor_.layers().WorldSkill, *hitBoxes_, scope(), PlayerData, floor_.state().ChangeScene});
    heroActions_->onScanned = [](const CampObjectPtr& prop) { Event.Scanned(prop); };
    floor_.attach(*hitBoxes_);
    floor_.attach(*heroActions_);
    makeSkillCaster();
    // 7. Older saves brought up to date before anything reads them.
    const SaveFixReport report = BugCatcher();
    Patcher();
    if (report.bugItemsRemoved) {
        auto notice = text(floor_.layers().uiGroup, "Bug Items Removed", 20, static_cast<float>(W), static_cast<float>(H - 40));
        later(2000, false, [notice] { notice->removeSelf(); });
    }
    layTilesUnderTheFade();
    // 8.
    later(1, false, [this] { Initialize(); });
}

void GameScene::layTilesUnderTheFade() {
    // Stairs taken on the floor before: their map was read and typed while the
    // screen went dark. Its tiles draw no random number and make no body, so they
    // are laid now, in the black frame of the swap, and the floor's first frame
    // builds only what may change the game. A map that cannot be built is left to
    // the entry, which goes to the camp instead.
    typedMap_ = takeNextFloorRead(WorldState);
    typedFor_ = WorldState.WorldMapName;
    if (typedMap_ && IsPlayableMap(WorldState.WorldMap)) layTiles(*typedMap_);
}

void GameScene::layTiles(MapFile& map) {
    floor_.pieces().reserve(floor_.pieces().all().size() + map.Layer1.size() + map.Layer2.size() + map.Layer3.size() +
                            map.PhysicsLayer.size() + kPiecesBesideTheMap);
    builder_ = std::make_unique<LevelBuilder>(floor_.layers(), floor_.pieces(), floor_.physics(), engine().random());
    for (std::vector<TileRecord>* list : {&map.Layer1, &map.Layer2, &map.Layer3}) {
        builder_->loadTiles(*list);
        list->clear();
    }
}

void GameScene::dropStairsMap() {
    typedMap_.reset();
    if (!builder_) return;
    // Nothing else is on the floor yet: its pieces and tile layers hold only the tiles laid.
    floor_.pieces().clear();
    floor_.layers().WorldTiles->removeAll();
    floor_.layers().WorldMiddle->removeAll();
    builder_.reset();
}

void GameScene::makeSkillCaster() {
    SkillStage stage{engine(), floor_.physics(), floor_.layers(), floor_.hero(), floor_.state(), skillButtons_, {}, {}, {}};
    stage.swing = [this] { heroActions_->Swing(); };
    stage.startCast = [this](const SkillButtonState& button) { heroActions_->StartCast(button); };
    stage.addFrameStep = [this](std::function<void(const engine::FrameEvent&)> fn) {
        return addFrameStep(FrameStep::Spawners, std::move(fn));
    };
    skills_ = std::make_unique<SkillCaster>(std::move(stage));
}

void GameScene::destroy() {
    *alive_ = false;
    if (floor_.state().HasLevelScript && floor_.state().Level) floor_.state().Level->Unload();
    floor_.state().Level.reset();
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
        floor_.state().HasLevelScript = true;
        floor_.state().RandomSpawning = false;
    }
    // A map that cannot be built: the camp instead, banked as a return would be.
    if (EnsurePlayableMap(WorldState)) CampEntryBanking(PlayerData, propertyBag);
    // The entry moved the world to another map than the stairs' (the item world's
    // hub after its last floor, the camp instead of a map that cannot be built, a
    // world set after the swap): what was read and laid for them is not this floor.
    if (typedMap_ && typedFor_ != WorldState.WorldMapName) dropStairsMap();
    // 5.
    RestoreHpWhenDown(PlayerData);
    // 6. The camp.
    if (IsCampMap(WorldState)) {
        CampReset(PlayerData, WorldState);
        floor_.layers().uiGroup->NoShadow = true;
        floor_.state().HasLevelScript = true;
        floor_.state().RandomSpawning = false;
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
    if (!floor_.state().HasLevelScript) MusicCheck(WorldState);
    // The floor's images are decoded now, with the floor, not by its first frames.
    engine::prepareImages(*view);
}

void GameScene::CreateAmbience() {
    floor_.state().Shadow = engine::Image::create(floor_.layers().World, "GFX/shadow.png");
    floor_.state().Shadow->setName("Shadow");
}

void GameScene::loadLevelScript(const std::string& mapName) {
    if (mapName != "map_camp" && mapName != "map_itemhub" && !onBossFloor(WorldState)) return;
    floor_.state().Level = LevelScripts().make(mapName);
}

void GameScene::makeFloorTitle() {
    auto title = FloorTitleText(WorldState);
    if (!title) return;
    title_ = text(floor_.layers().uiGroup, *title, 18, static_cast<float>(W), static_cast<float>(H - 115));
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
    // A map that cannot be read was reported when the world fell back; it builds
    // nothing. One typed while the screen faded is built as it is.
    if (!typedMap_) {
        RepairNotes notes;
        typedMap_ = WorldState.WorldMap.is_object() ? mapFromJson(WorldState.WorldMap, notes) : MapFile{};
        logRepairs(builtMapName_, notes);
    }
    MapFile map = std::move(*typedMap_);
    typedMap_.reset();

    if (!builder_) layTiles(map);
    // Only the builder's own results are needed after this; the records are
    // many small allocations, freed away from the frame.
    const std::unique_ptr<LevelBuilder> builder = std::move(builder_);
    const TreasurePools pools = GenerateTreasure(WorldState, Compendium.ItemDB);
    builder->loadMarkers(map.PhysicsLayer, {pools, Compendium, OpenedChestsOf(withoutJson(builtMapName_))});
    letGoOffFrame(std::move(map));
    loot_.watchLootPieces();
    if (builder->start()) {
        floor_.state().PstartX = builder->start()->x;
        floor_.state().PstartY = builder->start()->y;
    }
    for (const std::string& line : builder->violetLines())
        later(1000, false, [this, line] { TypeText().Text.push_back({floor_.layers().uiGroup, "Violet", line}); });
    if (!IsCampMap(WorldState))
        stairsStep_ = addFrameStep(FrameStep::Spawners, [this](const engine::FrameEvent&) { SpawnStairs(); });
}

void GameScene::initializeLevelScript() {
    if (!floor_.state().HasLevelScript || !floor_.state().Level) return;
    LevelArgs a;
    a.World = floor_.layers().World;
    a.PstartX = *floor_.state().PstartX;
    a.PstartY = *floor_.state().PstartY;
    a.WorldBack = floor_.layers().WorldBack;
    a.uiGroup = floor_.layers().uiGroup;
    a.board = floor_.layers().uiGroup.get();
    a.WorldTiles = floor_.layers().WorldTiles;
    a.WorldFront = floor_.layers().WorldFront;
    a.WorldMiddle = floor_.layers().WorldMiddle;
    a.WorldSkill = floor_.layers().WorldSkill;
    a.effects = WorldState.WorldMapName == "map_tower2_boss.json" ? floor_.layers().WorldTiles : floor_.layers().WorldSkill;
    a.physics = &floor_.physics();
    a.engine = &engine();
    floor_.state().Level->Initialize(a);
}

void GameScene::CreateLevel() {
    // 1.
    LoadMapData();
    // 2.
    buildLists();
    // 3. No start tile: the topmost object of the tiles' layer.
    if (!floor_.state().PstartX) {
        if (floor_.layers().WorldTiles->numChildren() > 0) {
            auto top = floor_.layers().WorldTiles->child(floor_.layers().WorldTiles->numChildren() - 1);
            floor_.state().PstartX = top->x();
            floor_.state().PstartY = top->y();
        } else {
            engine::Log::line("map " + builtMapName_ + " has no start position; the hero starts at 0, 0");
            floor_.state().PstartX = floor_.state().PstartY = 0;
        }
    }
    // 4.
    initializeLevelScript();
    // 5. The touch surface lets the d-pad's layer take touches on the whole screen.
    floor_.hero().Screen = engine::Rect::create(floor_.layers().Viewport, static_cast<float>(W), static_cast<float>(H), 1000, 1000);
    floor_.hero().Screen->setAlpha(0);
    floor_.hero().Screen->setHitTestable(true);
    floor_.hero().Screen->setName("Screen");
    // 6. Until the hero is built here, the camera starts on his place.
    placeCameraOnStart();
    // 7.
    switch (WorldState.kind()) {
        case WorldKind::Tower:
        case WorldKind::Quest:
        case WorldKind::Item: floor_.state().SpawnBudget = 150; break;
        case WorldKind::Dark: floor_.state().SpawnBudget = 200; break;
        case WorldKind::Camp: break;
    }
    // 8.
    floor_.state().SpawnTable = EnemySpawnTable(WorldState);
    // 9.
    if (floor_.state().RandomSpawning) monsters_->startEnemySpawn();
    // 10.
    if (WorldState.WorldMapName == "map_itemhub.json") makeItemWorldExit();
    EquipCheck();
}

void GameScene::placeCameraOnStart() {
    const float hx = static_cast<float>(*floor_.state().PstartX), hy = static_cast<float>(*floor_.state().PstartY) - kHeroAboveStart;
    floor_.layers().World->setPosition(static_cast<float>(W) - hx, static_cast<float>(H) - hy);
    floor_.layers().World->lx = hx;
    floor_.layers().World->ly = hy;
    // Where the per-frame loop keeps the vision shadow: on the hero.
    if (floor_.state().Shadow) {
        floor_.state().Shadow->setPosition(hx - 5, hy + 5);
        floor_.state().Shadow->setAlpha(0.95f);
    }
}

void GameScene::makeItemWorldExit() {
    const ItemPtr& item = WorldState.WorldItem;
    if (!item) {
        engine::Log::line("the item-world exit has no world item to show");
        return;
    }
    const float hx = static_cast<float>(*floor_.state().PstartX), hy = static_cast<float>(*floor_.state().PstartY) - kHeroAboveStart;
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
            auto sprite = makeSprite(floor_.layers().WorldFront, *set);
            sprite->setPosition(hx + (weapon ? 17.f : -10.f), hy - 300);
            sprite->play();
            look = sprite;
        }
    } else if (kind == ItemKind::Armor) {
        if (auto pic = LoadAnim.ArmorStatic(skin)) {
            look = engine::Image::create(floor_.layers().WorldFront, *pic);
            look->setPosition(hx, hy - 300);
        }
    }
    if (!look) {
        engine::Log::line("the item-world exit cannot show " + item->Name);
        return;
    }
    MapPiecePtr exit = floor_.pieces().add(PieceKind::ItemWorldExit, look);
    exit->Type = "ItemWorldWin";
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = exit;
    if (!floor_.physics().addBody(look, def)) engine::Log::line("no body for the item-world exit");
    floor_.state().Item = look;
}

bool GameScene::SpawnBlocked(float x, float y) const { return floor_.SpawnBlocked(x, y); }

void GameScene::SpawnStairs() {
    const StairsRule rule = StairsRuleFor(WorldState);
    if (rule.kind != StairsRuleKind::Place || floor_.state().ChangeScene) {
        // A last floor stands by for ever and an exit floor stops: neither ever
        // gets stairs, so the step ends either way.
        stairsStep_.cancel();
        return;
    }
    const int n = floor_.layers().WorldTiles->numChildren();
    if (n == 0) return;
    auto cell = floor_.layers().WorldTiles->child(static_cast<int>(engine().random().random(1, n)) - 1);
    if (!cell || floor_.state().StairsPlaced || !IsSpawnCell(floor_.pieces(), *cell) || SpawnBlocked(cell->x(), cell->y())) return;
    if (!placeStairs(*cell)) return;
    floor_.state().StairsPlaced = true;
    stairsStep_.cancel();
    (void)rule;
}

bool GameScene::touchesHero(const engine::DisplayObject& obj) const {
    const auto& hero = floor_.hero().Object;
    if (!hero || !hero->sprite) return false;
    // The hero's circle against the object's box, in the object's own coordinates
    // (the floor's layers are not scaled against each other).
    const engine::Bounds box = obj.localBounds();
    if (box.empty()) return false;
    const engine::Point at = hero->sprite->localToScreen().apply({0, 0});
    const engine::Point c = obj.screenToLocal(at.x, at.y);
    const float dx = c.x - std::clamp(c.x, box.xMin, box.xMax), dy = c.y - std::clamp(c.y, box.yMin, box.yMax);
    return dx * dx + dy * dy < kHeroRadius * kHeroRadius;
}

bool GameScene::placeStairs(const engine::DisplayObject& cell) {
    const StairsRule rule = StairsRuleFor(WorldState);
    auto stairs = engine::Image::create(floor_.layers().WorldTiles, "GFX/stairs.png");
    stairs->setPosition(cell.x(), cell.y());
    // Stairs that would stand on the hero take him on the moment they are there,
    // before the player has seen the floor: that cell waits for another frame.
    if (touchesHero(*stairs)) {
        stairs->removeSelf();
        return false;
    }
    stairs->setName("Stairs");
    floor_.state().StairsX = cell.x();
    floor_.state().StairsY = cell.y();
    MapPiecePtr piece = floor_.pieces().add(PieceKind::Stairs, stairs);
    piece->Type = "Map Change";
    // The next floor is read when the stairs are taken: a large map decoded
    // now would sit in memory beside the one being played for the whole floor.
    piece->MapName = rule.drawNextMap(engine().random());
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = piece;
    if (!floor_.physics().addBody(stairs, def)) engine::Log::line("no body for the stairs");
    return true;
}

void GameScene::HideUI(HideMode mode) {
    // The d-pad is this scene's once it steers this scene's hero.
    const bool ownPad = floor_.hero().Object && Dpad().focus() == floor_.hero().Object;
    if (ownPad) {
        Dpad().RemoveTouch();
        Dpad().Destroy();
    }
    HideWidgets(hud_, mode);
    if (mode == HideMode::Show && floor_.hero().Object)
        Dpad().Initialize(engine(), floor_.hero().Object, floor_.layers().Viewport, floor_.layers().World, floor_.layers().uiGroup);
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
