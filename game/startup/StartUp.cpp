#include "game/startup/StartUp.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/GameVolume.h"
#include "game/core/sound/SoundTables.h"
#include "game/startup/MonsterBinding.h"

namespace game {
namespace {

const char* const kPlayerFile = "PlayerData.json";
const char* const kStockFile = "RaredavInventory.json";

// Keys every start makes sure of; an absent one is stored as "false".
const char* const kEnsuredKeys[] = {"Quest Bug Fix", "Quest Level Fix", "New Raredav Inventory",
                                    "Seen Fishing Tutorial", "Patch 1.2", "Patch 1.3",
                                    "Patch 1.4", "Patch 1.5"};

std::string wornSkin(const ItemPtr& piece) {
    return piece && piece->Skin ? *piece->Skin : std::string();
}

// A number setting; missing or not a number reads as 0.
double numberSetting(const std::string& key) { return propertyBag.getNumber(key, 0); }

// The first-run block writes new save files; a record already there (a settings
// file lost on its own) is moved beside it first, so no progress is destroyed.
void keepExistingSave(const std::string& name) {
    if (auto kept = keepBeside(name, ".before-first-run"))
        engine::Log::line("first run: kept the existing " + name + " as " + *kept);
}

void loadSavedState() {
    auto player = loadPlayerData(kPlayerFile);
    if (!player) {
        engine::Log::line(std::string(kPlayerFile) + " could not be read; starting from a new record");
        player = FirstRunPlayerData();
    }
    PlayerData = std::move(*player);
    auto stock = loadRaredavInventory(kStockFile);
    if (!stock) {
        engine::Log::line(std::string(kStockFile) + " could not be read; starting from the standard stock");
        stock = StandardStock();
    }
    RaredavInventory = std::move(*stock);
}

void setWorldToCamp() {
    WorldState = WorldStateRecord{};
    WorldState.WorldMapName = "map_camp.json";
    if (auto map = loadMap(WorldState.WorldMapName)) {
        WorldState.WorldMap = std::move(*map);
    } else {
        engine::Log::line("the camp's map " + WorldState.WorldMapName + " could not be loaded");
        WorldState.WorldMap = nlohmann::json();
    }
}

void dailyReset(engine::Engine& eng) {
    const engine::DateTime today = eng.clock().now();
    if (!IsNewDay(today.day, today.month, today.year, numberSetting("PrevDay"),
                  numberSetting("PrevMonth"), numberSetting("PrevYear")))
        return;
    propertyBag.setProperty("PrevMonth", today.month);
    propertyBag.setProperty("PrevDay", today.day);
    propertyBag.setProperty("PrevYear", today.year);
    propertyBag.SaveToFile();
    saveTable(PlayerData, kPlayerFile);
    Shoppe::UpdateDay();
}

}  // namespace

bool IsNewDay(int day, int month, int year, double prevDay, double prevMonth, double prevYear) {
    return day > prevDay || month > prevMonth || year > prevYear;
}

std::string FirstSceneName() {
    return propertyBag.getProperty("Intro Seen") == "false" ? "intro" : "game";
}

void RunStartUp(engine::Engine& eng) {
    // The game's delayed calls run on this engine's clock.
    timer2.useTimers(&eng.timers());
    // 1. Screen.
    eng.device().setStatusBarHidden(true);
    eng.device().setKeepScreenAwake(true);
    eng.device().setImmersive(true);
    // 2. Services: the settings bag reads "defaults" at once when it exists.
    engine::Fonts::registerFont("minecraft", "fonts/DotGothic16-Regular.ttf");
    propertyBag.init();
    // 4. Multitouch.
    eng.device().setMultitouch(true);
    // 6. Every sound, then the four reserved channels.
    LoadSoundTables(eng.files().resourceDir());
    // 7.
    propertyBag.GetFromFile();
    // 8. First run.
    if (propertyBag.getProperty("FirstTimeSetup", "true") == "true") {
        keepExistingSave(kPlayerFile);
        RunFirstRunBlock();
    }
    // 9. What every start ensures.
    for (const char* key : kEnsuredKeys) propertyBag.getProperty(key, "false");
    propertyBag.setProperty("First Run Of The Day", "true");
    propertyBag.SaveToFile();
    propertyBag.GetFromFile();
    // 10. Service modules: the sheets before the databases, whose monsters take
    // their sprite sets from them; the dialogue box last.
    LoadAnim.Open();
    LoadAnim.bindWornLooks({[] { return wornSkin(PlayerData.Weapon); },
                            [] { return wornSkin(PlayerData.Shield); },
                            [] { return wornSkin(PlayerData.Armor); }});
    Compendium.load(eng.files().resourcePath("content"));
    BindMonsterSprites();
    TypeText().Initiate(eng);
    // 11. Saved state.
    loadSavedState();
    // 12. The camp.
    setWorldToCamp();
    // 13. Launch count: reaches the file only with the next save of the bag.
    propertyBag.setProperty("TimesPlayed", numberSetting("TimesPlayed") + 1);
    // 14.
    dailyReset(eng);
    // 15. Language; anything but Spanish reads as English.
    CL = propertyBag.getProperty("CurrentLanguage") == "Spanish" ? 2 : 1;
    // 16. Volume.
    ApplyGameVolumeSetting();
    // 17. First scene.
    eng.scenes().gotoScene(FirstSceneName(), engine::SceneEffect::Fade);
}

}  // namespace game
