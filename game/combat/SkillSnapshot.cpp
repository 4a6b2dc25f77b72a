// The skills' part of the executable's --dump.
#include "engine/display/Shapes.h"
#include "game/combat/SkillCaster.h"
#include "game/core/GameState.h"

namespace game {

// Reads live state and changes nothing: cooldowns come from PlayerData, the buttons and the guard
// from stage_, and the hit boxes from liveBoxes(), so the result shows one moment.
nlohmann::json SkillCaster::snapshot() const {
    nlohmann::json j;
    nlohmann::json cds = nlohmann::json::array();
    for (const CooldownRecord& c : PlayerData.SkillCD) cds.push_back({{"Skill", c.Skill}, {"timer", c.timer}, {"CD", c.CD}});
    j["SkillCD"] = cds;
    nlohmann::json buttons = nlohmann::json::array();
    // An empty button becomes null instead of being left out, so a place in the array still stands
    // for the same button.
    for (const auto& b : stage_.buttons)
        buttons.push_back(b ? nlohmann::json{{"Skill", b->Skill}, {"Active", b->Active}} : nlohmann::json(nullptr));
    j["buttons"] = buttons;
    j["SkillActive"] = stage_.hero.state.combat.SkillActive;
    // The pointer can outlast the object's place on screen, so it counts as present only while it
    // is not removed.
    j["SkillProtectScreen"] = touchEater_ != nullptr && !touchEater_->removed();
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& hit : liveBoxes()) {
        const engine::DisplayObject& o = *hit->object;
        nlohmann::json b{{"Type", textOf(hit->Type)},
                         {"OnHit", textOf(hit->OnHit)},
                         {"SkillDmg", hit->SkillDmg ? nlohmann::json(*hit->SkillDmg) : nlohmann::json(nullptr)},
                         {"NoBack", hit->NoBack},
                         {"Mute", hit->Mute},
                         {"Freeze", hit->Freeze},
                         {"x", o.x()},
                         {"y", o.y()},
                         {"rotation", o.rotation()},
                         {"width", o.width()},
                         {"height", o.height()}};
        // Boxes have no "radius" key; a reader must test for it before use.
        if (const auto* c = dynamic_cast<const engine::Circle*>(&o)) b["radius"] = c->radius();
        boxes.push_back(std::move(b));
    }
    j["boxes"] = boxes;
    return j;
}

}  // namespace game
