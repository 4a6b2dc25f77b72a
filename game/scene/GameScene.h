#pragma once
// The scene "game": the camp and every dungeon floor. Every entry builds a fresh
// instance from the world state, the saved player record and the settings:
//
//   create()      the physics world, the layers, the defaults; the save repairs
//                 and patches; Initialize 1 ms later
//   Initialize()  banking at the camp, the floor count and its map switches, the
//                 camp reset, the vision shadow, the floor (CreateLevel), the music
//   update()      the scene's per-frame steps, in their fixed order
//
//   eng.scenes().registerScene("game", [] { return std::make_unique<game::GameScene>(); });
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scope.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/LootFloor.h"
#include "game/combat/SkillAcceptance.h"
#include "game/core/GameState.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Towers.h"
#include "game/core/ui/ModalBackdrop.h"
#include "game/floor/Floor.h"
#include "game/floor/FloorHost.h"
#include "game/floor/FloorPieces.h"
#include "game/floor/GameplayState.h"
#include "game/floor/ModalWidgets.h"
#include "game/floor/SceneLayers.h"
#include "game/map/MapFile.h"
#include "game/scene/ExitVariant.h"
#include "game/scene/GoldSaves.h"
#include "game/scene/HeldShots.h"
#include "game/scene/HeroDeath.h"
#include "game/scene/HudWidgets.h"

namespace game {

class MonsterRoster;
class HitBoxes;
class HeroActions;
class SkillCaster;
class LevelBuilder;

// One line of the camp arch's dungeon board: a bounty or a tower, with the map
// drawn for it when the board opened.
struct DungeonEntry {
    std::string text;
    std::string mapName;
    nlohmann::json map;
    BountyPtr quest;
    std::optional<TowerId> tower;
};

struct SpriteSet;

enum class BossChoice { Boss, Stay, Camp };

// The scene owns the floor its rules share (Floor.h) and answers what they ask of
// it (FloorHost.h); the rest is the scene's own: its creation, the per-frame loop,
// its exits and prompts, the HUD.
class GameScene : public engine::Scene, public FloorHost {
public:
    // The floor's per-frame steps, in their fixed order (see Floor.h).
    using FrameStep = Floor::FrameStep;

    GameScene();
    ~GameScene() override;

    void create() override;
    void update(const engine::FrameEvent& e) override;
    void destroy() override;

    // What the floor's rules ask of the scene (FloorHost.h).
    engine::Engine& engine() const override { return ::engine::Scene::engine(); }
    engine::Scope& scope() override { return ::engine::Scene::scope(); }
    void showHeroHp() override;
    void activateEvent(int code) override;

    // What the rules share on this floor.
    Floor& floor() { return floor_; }
    const Floor& floor() const { return floor_; }

    engine::Subscription addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn);
    // Ends every listener of one step (the monsters stand still once the hero is down).
    void stopFrameStep(FrameStep step);

    // The start of the floor, run 1 ms after create().
    void Initialize();
    // The vision shadow over the world.
    void CreateAmbience();
    // The floor from the current map, its level script and the touch surface.
    void CreateLevel();
    // (Re)builds the hero in the look of the worn pieces, with his body, weapon and
    // shield, and puts the camera on him. Never from inside a collision handler.
    void EquipCheck();
    // The HUD, once per entry.
    void CreateInterface();
    // The skill buttons of the worn pieces, the compass and the quick-use button,
    // rebuilt from scratch.
    void SkillCheck();
    // The per-frame loop that answers the flag board (see RuntimeControl.cpp).
    void RuntimeControl();
    // "Hp: 7 / 10", as the hit-point label shows it.
    std::string hpText() const;
    // The dungeon board's entries, in their order (empty while it is closed).
    std::vector<std::string> dungeonBoardEntries() const;
    // Picks an entry of the dungeon board by its text, as a tap on it would.
    bool chooseDungeonBoardEntry(const std::string& text);
    const std::array<std::optional<SkillButtonState>, 4>& skillButtons() const { return skillButtons_; }
    // The skill buttons' presses and what the skills make (see SkillCaster.h).
    SkillCaster& skills() { return *skills_; }
    const SkillCaster& skills() const { return *skills_; }
    // Whether something takes the floor position (x, y) (see SpawnCells.h).
    bool SpawnBlocked(float x, float y) const;
    // Hides or shows the HUD and the d-pad.
    void HideUI(HideMode mode);
    // A one-time chest opened for good: records it in the documents folder and
    // marks the marker opened in the map this floor was built from, as held in
    // memory (never another map the world moved on to, never the file).
    void SaveMap(const std::string& markerName) override;

    const SceneLayers& layers() const { return floor_.layers(); }
    GameplayState& state() { return floor_.state(); }
    const GameplayState& state() const { return floor_.state(); }
    HeroRig& hero() { return floor_.hero(); }
    const HeroRig& hero() const { return floor_.hero(); }
    HudWidgets& hud() { return hud_; }
    const HudWidgets& hud() const { return hud_; }
    FloorPieces& pieces() { return floor_.pieces(); }
    const FloorPieces& pieces() const { return floor_.pieces(); }
    engine::PhysicsWorld& physics() { return floor_.physics(); }
    // The monsters of this floor (see MonsterRoster.h).
    MonsterRoster& monsters() { return *monsters_; }
    const MonsterRoster& monsters() const { return *monsters_; }
    // The maker of the hero's hit boxes, and the hero's actions (made with the scene).
    HitBoxes& hitBoxes() { return *hitBoxes_; }
    const HitBoxes& hitBoxes() const { return *hitBoxes_; }
    HeroActions& heroActions() { return *heroActions_; }
    // The map this floor was built from ("map_a1_3.json"); empty before it is built.
    const std::string& builtMapName() const { return builtMapName_; }
    // Its map: the world's own while the world still shows it, else the one the
    // floor kept when the world moved on without it.
    const nlohmann::json& builtMap() const;
    bool initialized() const { return initialized_; }
    const std::shared_ptr<engine::Text>& floorTitle() const { return title_; }
    // The drops, chests and grass of the floor (see LootFloor.h).
    LootFloor& loot() { return loot_; }
    const LootFloor& loot() const { return loot_; }
    // The hero's death (see HeroDeath.h).
    HeroDeath& death() { return death_; }
    // The quick-use button's touch: one unit of its item.
    bool UseAction(engine::TouchEvent& e, const ItemPtr& item);

private:
    void LoadMapData();
    void makeSkillCaster();
    void loadLevelScript(const std::string& mapName);
    void makeFloorTitle();
    void buildLists();
    void layTilesUnderTheFade();
    // The floor's builder, with room made for the map's pieces, lays its three
    // tile lists (and empties them: nothing else reads them).
    void layTiles(MapFile& map);
    // Lets go of the stairs' map and the tiles laid from it.
    void dropStairsMap();
    void initializeLevelScript();
    void SpawnStairs();
    // False, and nothing placed, where the stairs would touch the hero.
    bool placeStairs(const engine::DisplayObject& cell);
    bool touchesHero(const engine::DisplayObject& obj) const;
    void makeItemWorldExit();
    void placeCameraOnStart();
    void tickingBlock();
    void tickBuffs();
    void tickDebuffs();
    void showPoisonTick(const DebuffRecord& poison);
    void tickLocks();
    void showLocksReady();  // the dash and slam buttons with no cooldown running
    void tickSkills();
    void pulseShadow();
    void answerBoard();
    void answerExitsAndUses();
    void answerLateBoard();
    void blink(const engine::DisplayObjectPtr& o);
    void CleanUpExit();
    // The camp prompts (CampPrompts.cpp): steps 10 to 15 of the loop.
    struct CampAnswer {
        bool acted = false;        // paid and done; false: refused, the prompt stays
        double closeAfterMs = 250;
    };
    void answerCampPrompts();
    void askLeagueShop();
    void askCampPrompt(const std::string& question, bool showGems, std::function<CampAnswer()> yes);
    void closeCampPrompt(int serial, double afterMs);
    void resetFlash();
    void DressForFishing();
    void Quake();
    void makeHero(const SpriteSet& look, float x, float y);
    // Puts the hero at the middle of the screen.
    void snapCamera();
    void touchArch();
    // The exits' common teardown (SceneExits.cpp).
    void tearDown(bool hideFirst, std::string sceneName, std::function<void()> lateWrites);
    void changeTo(const std::string& sceneName);
    void returnToCamp();
public:
    // The hero body's contacts (see HeroContacts.cpp).
    void HeroCollision(const engine::CollisionEvent& e);
    void openDungeonBoard();
    // The prompt before the Dark, and its answer.
    void EnterTheDark();
    void answerDarkPrompt(bool yes);
    bool promptOpen() const { return prompt_.open(); }
    // A bounty's monster fell: the bounty is completed and the way home offered.
    void QuestComplete();
    // The hero reached the item world's exit target (1 ms after the contact).
    void ItemWorldWon(const engine::DisplayObjectPtr& target);
    // The HUD's compass slot.
    bool GoViolet(const engine::TouchEvent& e);
    // The second tower opens once the first is cleared (10 ms after the entry's build).
    void StoryCheck();
    // The warning on the stairs before a boss floor, and its three answers.
    void BossWarning();
    void answerBossWarning(BossChoice choice);
    bool bossWarningOpen() const { return prompt_.open(); }
    void closeDungeonBoard();
    // Every exit (SceneExits.cpp). Only the first of a scene is taken: false when
    // an exit is already under way, so two doors touched in one step start one.
    bool LeaveScene(ExitVariant variant, ExitTarget target = {});
    bool exitUnderway() const { return exitStarted_ || floor_.state().ChangeScene; }
    // The monsters' per-frame step runs no more in this scene.
    void stopMonsterAI() { floor_.stopMonsterAI(); }
    void DestroyObjects();
    void CleanAll();
    void CampSettings();

private:
    // A delayed call of the timer registry that does nothing once the scene is gone.
    template <class F>
    void later(double ms, bool exclude, F&& fn) {
        DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::forward<F>(fn)]() mutable {
            if (auto a = alive.lock(); a && *a) fn();
        }, exclude);
    }

    // First, so it goes last: the physics world outlives every body of the scene.
    Floor floor_{*this};
    HudWidgets hud_;
    std::string builtMapName_;
    // The typed map of stairs taken on the floor before, typed while the screen
    // faded (NextFloorRead.h); held from the scene's creation to the build.
    std::optional<MapFile> typedMap_;
    std::string typedFor_;  // the world's map when it was taken
    // The builder of this floor, from its tiles laid under the fade (when the
    // stairs' map was there at the scene's creation) to the end of its build.
    std::unique_ptr<LevelBuilder> builder_;
    // Empty until the world moves on while this floor still shows (a boss
    // floor's warning, then "Stay"): a map is kept once, by the world.
    nlohmann::json builtMap_;
    std::shared_ptr<engine::Text> title_;
    engine::Subscription stairsStep_;
    engine::Subscription runtimeStep_;
    std::array<std::optional<SkillButtonState>, 4> skillButtons_;
    std::unique_ptr<SkillCaster> skills_;
    engine::Scope heroScope_;  // the hero body's contact handler
    ModalWidgets dungeonBoard_, prompt_;
    std::vector<DungeonEntry> dungeonEntries_;
    bool exitStarted_ = false;
    int promptSerial_ = 0;
    bool promptSettled_ = false;  // the open prompt has been answered
    std::shared_ptr<engine::Rect> flash_;
    bool quaking_ = false;
    bool questCompleted_ = false;
    engine::Scope compassScope_;  // the compass slot's touch
    GoldSaveClock goldSaves_;
    HeldShots heldShots_;
    std::vector<std::shared_ptr<std::function<void(int)>>> blinks_;
    float shadowStep_ = 0.1f;
    bool initialized_ = false;
    std::unique_ptr<MonsterRoster> monsters_;
    // After the physics world: they go before it.
    std::unique_ptr<HitBoxes> hitBoxes_;
    std::unique_ptr<HeroActions> heroActions_;
    engine::Subscription quickUseTouch_;
    LootFloor loot_{floor_};
    HeroDeath death_{*this};
    // Cleared when the scene goes: delayed calls it started check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
