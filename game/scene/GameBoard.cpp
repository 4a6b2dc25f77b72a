#include "game/scene/GameBoard.h"

namespace game {
namespace {

nlohmann::json objectName(const engine::DisplayObjectPtr& obj, const char* none) {
    if (!obj) return none;
    return obj->name().empty() ? nlohmann::json("object") : nlohmann::json(obj->name());
}

nlohmann::json objectNames(const std::vector<engine::DisplayObjectPtr>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& o : list) out.push_back(objectName(o, "none"));
    return out;
}

}  // namespace

nlohmann::json GameBoard::toJson() const {
    nlohmann::json j;
    j["mode"] = mode;
    j["reset"] = reset;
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
    j["WorldSkill"] = WorldSkill ? nlohmann::json("WorldSkill") : nlohmann::json(nullptr);
    j["CheckScreen"] = CheckScreen;
    if (NoShadow) j["NoShadow"] = *NoShadow;
    return j;
}

}  // namespace game
