/*
 * Builds the sprite catalogue in Open from the set definitions and their descriptors, then answers
 * lookups from it. A look goes from item skin to base name through the look lists, and from base
 * name to set through the map. The map owns the sets, while the ordered list and the pointers
 * handed out refer into it, so they last only until reset.
 */
#include "game/anim/LoadAnim.h"

#include "game/anim/LookLists.h"
#include "game/anim/SheetFromDescriptor.h"
#include "game/core/GameState.h"
#include "game/data/SheetDescriptor.h"

namespace game {

LoadAnimModule LoadAnim;

namespace {
const GameStateReset kReset([] { LoadAnim.reset(); });
}  // namespace
engine::ImageSheetPtr Tess1Sheet;
const SheetDescriptor* Tess1Info = nullptr;
const SheetDescriptor* sheetInfo = nullptr;

void LoadAnimModule::Open() {
    if (open_) return;
    Tess1Info = DATA::load("tess_1");
    Tess1Sheet = makeImageSheet(*Tess1Info);
    const auto& defs = setDefinitions();
    byName_.reserve(defs.size());
    order_.clear();
    for (const SetDefinition& def : defs) {
        sheetInfo = DATA::load(def.descriptor);
        if (!sheetInfo) continue;  // every definition has a descriptor; the test holds it so
        SpriteSet set;
        set.name = def.base;
        set.descriptor = def.descriptor;
        set.sheet = makeImageSheet(*sheetInfo);
        set.sequences = def.sequences;
        // A repeated base keeps the first set and adds nothing to the order. Pointers into an
        // unordered_map survive the rehash of later inserts, so order_ can hold them.
        auto [it, inserted] = byName_.emplace(def.base, std::move(set));
        if (inserted) order_.push_back(&it->second);
    }
    sheetInfo = nullptr;
    open_ = true;
}

const SpriteSet* LoadAnimModule::find(const std::string& base) const {
    auto it = byName_.find(base);
    return it == byName_.end() ? nullptr : &it->second;
}

// Gives nullptr for a skin outside the family's list, and for any skin before Open, when the map
// is empty. "Fire Scepter" becomes "weapon_firescepter", which find then looks up.
const SpriteSet* LoadAnimModule::lookSet(int family, const std::string& skin) const {
    auto base = lookBase(static_cast<LookFamily>(family), skin);
    return base ? find(*base) : nullptr;
}

const SpriteSet* LoadAnimModule::TargetWeaponLoad(const std::string& skin) const {
    return lookSet(static_cast<int>(LookFamily::Weapon), skin);
}
const SpriteSet* LoadAnimModule::TargetShieldLoad(const std::string& skin) const {
    return lookSet(static_cast<int>(LookFamily::Shield), skin);
}
const SpriteSet* LoadAnimModule::TargetArmorLoad(const std::string& skin) const {
    return lookSet(static_cast<int>(LookFamily::Armor), skin);
}

const SpriteSet* LoadAnimModule::WeaponSpriteLoad() const {
    // The skin is asked for on each call, so a change of gear shows without binding again. Calling
    // an unbound std::function would throw, hence the test.
    return worn_.weapon ? TargetWeaponLoad(worn_.weapon()) : nullptr;
}
const SpriteSet* LoadAnimModule::ShieldSpriteLoad() const {
    return worn_.shield ? TargetShieldLoad(worn_.shield()) : nullptr;
}
const SpriteSet* LoadAnimModule::ArmorSpriteLoad() const {
    return worn_.armor ? TargetArmorLoad(worn_.armor()) : nullptr;
}

std::optional<std::string> LoadAnimModule::ArmorStatic(const std::string& name) const {
    return armorIconPath(name);
}

void LoadAnimModule::reset() {
    byName_.clear();
    order_.clear();
    open_ = false;
    // The bindings go too, so bindWornLooks has to run again after a reset.
    worn_ = {};
    Tess1Sheet.reset();
    Tess1Info = nullptr;
    sheetInfo = nullptr;
}

}  // namespace game
