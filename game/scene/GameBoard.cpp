/*
 * Turns the flag board into one JSON object, reading the fields without changing them. Display
 * objects are written by name, and several flags become words instead of booleans, so a reader
 * must compare each key in its own form.
 */
#include "game/scene/GameBoard.h"

namespace game {
namespace {

// An unnamed object becomes "object", which keeps it distinct from the caller's word for no
// object.
nlohmann::json objectName(const engine::DisplayObjectPtr& obj, const char* none) {
    if (!obj) return none;
    return obj->name().empty() ? nlohmann::json("object") : nlohmann::json(obj->name());
}

nlohmann::json objectNames(const std::vector<engine::DisplayObjectPtr>& list) {
    nlohmann::json out = nlohmann::json::array();
    // Null entries are written too, so the array keeps the list's length and order.
    for (const auto& o : list) out.push_back(objectName(o, "none"));
    return out;
}

}  // namespace

nlohmann::json GameBoard::toJson() const {
    nlohmann::json j;
    j["mode"] = mode;
    j["reset"] = reset;
    j["skillreset"] = skillreset;
    j["DmgFlash"] = DmgFlash;
    j["GoneFishing"] = GoneFishing;
    j["SleepingBag"] = SleepingBag;
    j["MoveSpeed"] = MoveSpeed;
    j["changeMap"] = changeMap;
    // An unset optional leaves its key out, so a missing key differs from a stored false or 0.
    if (hide) j["hide"] = *hide;
    if (TeleX) j["TeleX"] = *TeleX;
    if (TeleY) j["TeleY"] = *TeleY;
    j["checkequip"] = checkequip;
    j["Return"] = Return;
    j["Atk"] = Atk == BoardAttack::Up ? "up" : "none";
    j["SpawnRandom"] = SpawnRandom;
    j["LootDropped"] = objectName(LootDropped, "None");
    j["ClearMobs"] = ClearMobs ? "true" : "false";
    j["StartRace"] = StartRace ? nlohmann::json(true) : nlohmann::json("None");
    j["QuakeOn"] = QuakeOn;
    j["Projectile"] = objectNames(Projectile);
    j["ProjectileFire"] = objectNames(ProjectileFire);
    j["BossTeleport"] = BossTeleport;
    // Only the layer's presence is recorded: a fixed word when set, null otherwise.
    j["WorldSkill"] = WorldSkill ? nlohmann::json("WorldSkill") : nlohmann::json(nullptr);
    j["CheckScreen"] = CheckScreen;
    if (NoShadow) j["NoShadow"] = *NoShadow;
    return j;
}

}  // namespace game
