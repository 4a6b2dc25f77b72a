/*
 * Keeps the drops lying on a floor in one list, and makes the texts and pictures that go with
 * loot. A drop enters through addDrop and leaves through removeDrop; snapshot reads the same list.
 * Transitions are held in scope_, while delayed calls made with later() depend on the alive_ flag,
 * which the destructor turns off. The free functions choose the wording, the chest rolls and the
 * look from their arguments.
 */
#include "game/combat/LootFloor.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/ItemKind.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/dialogue/TypeText.h"
#include "game/floor/Floor.h"

namespace game {

// Callers must test the result before reading it, since a grant that added nothing or has no
// record gives no line.
std::optional<std::pair<PickUpLine, std::string>> pickUpLine(const Grant& g) {
    if (!g.added() || !g.record) return std::nullopt;
    const ItemRecord& r = *g.record;
    if (isEquipmentKind(itemKind(r.Type)))
        return std::pair{PickUpLine::Equipment, "+ 1  Level: " + formatNumber(r.level()) + "  " + r.display(CL)};
    return std::pair{PickUpLine::Item, "+ 1  " + r.display(CL)};
}

LevelRolls ChestRolls(bool locked, const WorldStateRecord& world) {
    if (!locked) return {1, 2};
    if (world.kind() == WorldKind::Tower && world.WorldTower) {
        if (*world.WorldTower == TowerId::Reticent) return {10, 20};
        if (*world.WorldTower == TowerId::Nightfall) return {30, 50};
    }
    // Also reached by a Tower world with no WorldTower set, and by any tower not named above.
    return {3, 10};
}

// May return null for any kind, so the caller checks before placing the look. Only weapons and
// shields are animated; the rest are still pictures.
engine::DisplayObjectPtr LootLook(const engine::GroupPtr& layer, ItemKind kind, const std::string& name,
                                  const std::string& pic) {
    switch (kind) {
        case ItemKind::Item: return pic.empty() ? nullptr : engine::Image::create(layer, pic);
        case ItemKind::Weapon:
        case ItemKind::Shield: {
            const bool weapon = kind == ItemKind::Weapon;
            const SpriteSet* set = weapon ? LoadAnim.TargetWeaponLoad(name) : LoadAnim.TargetShieldLoad(name);
            if (!set) return nullptr;
            auto s = makeSprite(layer, *set);
            s->setSequence("Ready");
            s->play();
            return s;
        }
        case ItemKind::Armor:
            if (auto icon = LoadAnim.ArmorStatic(name)) return engine::Image::create(layer, *icon);
            return nullptr;
        case ItemKind::Unknown: return nullptr;
    }
    return nullptr;
}

LootFloor::LootFloor(Floor& floor) : floor_(floor) {}

// The calls waiting in later() may use `this`, so they test this flag first and do nothing once it
// is false.
LootFloor::~LootFloor() { *alive_ = false; }

// `look` must not be null. The caller still has to fill in what depends on the type, such as Name,
// rolls and magnet.
FloorDropPtr LootFloor::addDrop(DropType type, const engine::DisplayObjectPtr& look) {
    auto drop = std::make_shared<FloorDrop>();
    drop->Type = type;
    drop->object = look;
    look->setRotation(static_cast<float>(floor_.random().random(-360, 360)));
    drops_.push_back(drop);
    return drop;
}

void LootFloor::removeDrop(const FloorDropPtr& drop) {
    // Marked first, because others may still hold the pointer after the list lets go of it. The
    // magnet is cancelled before the object goes, so no further frame pulls at a removed picture.
    drop->taken = true;
    drop->magnet.cancel();
    if (drop->object) drop->object->removeSelf();
    std::erase(drops_, drop);
}

void LootFloor::ItemLooted(PickUpLine kind, const std::string& line) {
    const auto& viewport = floor_.layers().Viewport;
    if (!viewport || floor_.state().ChangeScene) return;
    // The rows stand 25 px apart and a line rises 10, so lines of different kinds shown together
    // do not run into each other.
    const float y = static_cast<float>(H) - (kind == PickUpLine::Gold ? 110 : kind == PickUpLine::Item ? 85 : 60);
    engine::TextOptions o;
    o.text = line;
    o.font = "minecraft";
    o.size = 14;
    auto text = engine::Text::create(viewport, o, static_cast<float>(W), y);
    text->setName("PickUp");
    engine::TransitionParams rise;
    rise.time = kTextFadeMs;
    rise.y = y - static_cast<float>(kTextRisePx);
    rise.alpha = 0.f;
    // Held weakly, so the transition does not keep the text alive; if it has gone already, nothing
    // is left to remove.
    rise.onComplete = [weak = std::weak_ptr<engine::Text>(text)] {
        if (auto t = weak.lock()) t->removeSelf();
    };
    scope_ += floor_.engine().transitions().to(text, rise);
}

void LootFloor::queueLine(const std::string& text) {
    TypeText().Text.push_back({floor_.layers().uiGroup, "", text});
}

// These pictures never enter drops_, so they cannot be picked up and do not show in the snapshot.
// Each lands within 20 px of (x, y) on both axes and turns upright on the way.
void LootFloor::DropLootAnimation(const std::vector<LossPicture>& pictures, float x, float y) {
    const auto& front = floor_.layers().WorldFront;
    auto& rng = floor_.random();
    for (const LossPicture& pic : pictures) {
        engine::DisplayObjectPtr look = LootLook(front, pic.kind, pic.Name, pic.pic);
        if (!look) continue;
        look->setName("Lost " + pic.Name);
        look->setPosition(x, y);
        look->setRotation(static_cast<float>(rng.random(-360, 360)));
        look->toBack();
        engine::TransitionParams scatter;
        scatter.time = kScatterMs;
        scatter.x = x + static_cast<float>(rng.random(-20, 20));
        scatter.y = y + static_cast<float>(rng.random(-20, 20));
        scatter.rotation = 0.f;
        scope_ += floor_.engine().transitions().to(look, scatter);
    }
}

nlohmann::json LootFloor::snapshot() const {
    nlohmann::json out = nlohmann::json::array();
    for (const FloorDropPtr& d : drops_) {
        // A drop whose picture is gone has no position to report, so it is left out.
        if (!d->object || d->object->removed()) continue;
        nlohmann::json j = {{"Type", d->Type == DropType::Gold ? "Gold" : "Item"},
                            {"x", d->object->x()},
                            {"y", d->object->y()}};
        if (d->Type == DropType::Item) j["Name"] = d->Name;
        if (d->rolls) j["iRange"] = {d->rolls->min, d->rolls->max};
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace game
