#pragma once
// The short-lived objects of a fight: the hero's hit boxes (swings, shots, skill
// areas, shield boxes) and the monsters' shots. None deals damage itself; the
// contact rules read them. Each is the owner of its body, so a handler reaches it
// through the contact (the hero's boxes are made by HitBoxes.h):
//
//   if (auto box = e.otherOwner<game::HitObject>()) ...
#include <memory>
#include <optional>

#include "engine/physics/BodyOwner.h"

#include "game/combat/CombatTexts.h"
#include "game/core/MonsterRecord.h"

namespace engine {
class DisplayObject;
}

namespace game {

struct HitObject : engine::BodyOwner {
    HitObjectType Type = HitObjectType::Melee;
    BoxOnHit OnHit = BoxOnHit::None;     // skill boxes only
    std::optional<double> SkillDmg;      // damage multiplier; none: a plain hit
    bool HitEffectActivated = false;     // the box's own effect has fired ("Heal", "Judgement" fire once)
    bool Mute = false;                   // resolve its damage without the hit sound
    bool NoBack = false;                 // never pushes
    bool Freeze = false;                 // no push while the hero faces up
    bool KnockBack = false;              // push strength 100
    bool NotSkill = false;               // a status tick: the weapon's rolled effects stay out
    // Consumed: Judgement took it, or a hero shot was spent. Later contacts change
    // nothing. The end of the box's own time does not set it (see PendingHit).
    bool removed = false;

    // The scene's object with the body.
    std::shared_ptr<engine::DisplayObject> object;
};

// An enemy shot ("Enemy Ranged"): carries a copy of its caster's record, whose
// Str + Int is the damage.
struct EnemyShot : engine::BodyOwner {
    bool blocked = false;
    MonsterRecord Data;
    std::optional<int> alive;  // frames lived, for shots that move by themselves

    std::shared_ptr<engine::DisplayObject> object;
};

}  // namespace game
