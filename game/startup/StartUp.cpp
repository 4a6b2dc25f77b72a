#include "game/startup/StartUp.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/camp/CampEvents.h"
#include "game/camp/ServiceScreen.h"
#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/GameVolume.h"
#include "game/core/sound/SoundTables.h"
#include "game/anim/MonsterBinding.h"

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

// A number setting; missing or not a finite number reads as its first-run value.
double numberSetting(const std::string& key) {
    const std::string* firstRun = FirstRunSetting(key);
    return propertyBag.getNumber(key, firstRun ? parseNumber(*firstRun).value_or(0) : 0);
}

void loadSavedState() {
    // Files that an interrupted first run never wrote, or that are damaged, get
    // their first-run content before anything reads them.
    WriteMissingSaveFiles();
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

}  // namespace

bool IsNewDay(int day, int month, int year, double prevDay, double prevMonth, double prevYear) {
    // A later day, month or year, each compared on its own, is a new day; so is a
    // stored date later than today (a clock that once ran ahead), or no later day
    // could ever pass it. Together that leaves only the stored day itself.
    return day != prevDay || month != prevMonth || year != prevYear;
}

void DailyReset() {
    const engine::DateTime today = engine::Engine::get().clock().now();
    if (!IsNewDay(today.day, today.month, today.year, numberSetting("PrevDay"), numberSetting("PrevMonth"),
                  numberSetting("PrevYear")))
        return;
    saveTable(PlayerData, kPlayerFile);
    Shoppe::UpdateDay();
    // The date goes last: a run that dies before it restocks again next time,
    // instead of leaving the day's stock unwritten for good.
    propertyBag.setProperty("PrevMonth", today.month);
    propertyBag.setProperty("PrevDay", today.day);
    propertyBag.setProperty("PrevYear", today.year);
    propertyBag.SaveToFile();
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
    // 2. Services: the settings bag reads "defaults" at once when it exists. What
    // saves that were cut short left behind goes first.
    engine::Fonts::registerFont("minecraft", "fonts/DotGothic16-Regular.ttf");
    for (const auto& name : eng.files().removeStaleTemporaries(eng.files().documentsDir()))
        engine::Log::line("removed " + name + ", left by a save that was cut short");
    propertyBag.init();
    // 4. Multitouch.
    eng.device().setMultitouch(true);
    // 6. Every sound, then the four reserved channels.
    LoadSoundTables(eng.files().resourceDir());
    // 7.
    propertyBag.GetFromFile();
    // 8. First run.
    if (propertyBag.getProperty("FirstTimeSetup", "true") == "true") RunFirstRunBlock();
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
    // Vero's talk and the item world's level-up wait step on this engine's frames.
    Event.Initiate(eng);
    TypeText().Initiate(eng);
    InitiateCampServices(eng);
    // 11. Saved state.
    loadSavedState();
    // 12. The camp.
    setWorldToCamp();
    // 13. Launch count: reaches the file only with the next save of the bag.
    propertyBag.setProperty("TimesPlayed", numberSetting("TimesPlayed") + 1);
    // 14.
    DailyReset();
    // 15. Language; anything but Spanish reads as English.
    CL = propertyBag.getProperty("CurrentLanguage") == "Spanish" ? 2 : 1;
    // 16. Volume.
    ApplyVolumeSetting();
    // 17. First scene.
    eng.scenes().gotoScene(FirstSceneName(), engine::SceneEffect::Fade);
}

}  // namespace game
