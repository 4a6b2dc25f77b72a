/*
 * Builds the hero's hit boxes as sensor bodies and keeps a list of them while their display
 * objects exist. A box ends when its object is removed, whether by its timer, by remove() or by
 * other code, and its list entry is dropped at the next make() or remove(). Readers therefore
 * filter the list instead of trusting its length. The last function works from the other side,
 * reducing a contact to the few facts a shot's stop rules need.
 */
#include "game/combat/HitBoxes.h"
#include "game/combat/LootFloor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "game/floor/CampObject.h"
#include "game/combat/MonsterState.h"
#include "game/floor/MapPiece.h"

namespace game {

HitBoxPtr HitBoxes::make(HitBoxSpec spec) {
    engine::DisplayObjectPtr obj = spec.look;
    const engine::GroupPtr& layer = spec.layer ? spec.layer : front_;
    if (!obj) {
        if (spec.shape.kind == HitBoxShape::Kind::Circle)
            obj = engine::Circle::create(layer, spec.at.x, spec.at.y, spec.shape.radius);
        else
            obj = engine::Rect::create(layer, spec.at.x, spec.at.y, spec.shape.width, spec.shape.height);
        obj->setVisible(false);
    }
    obj->setPosition(spec.at.x, spec.at.y);
    obj->setRotation(spec.rotation);
    // The name is read here because the next step moves the fields out of the spec; after that the
    // type must be read from the box.
    obj->setName(std::string(textOf(spec.fields.Type)));

    auto box = std::make_shared<HitObject>(std::move(spec.fields));
    box->object = obj;
    engine::FixtureDef f;
    switch (spec.shape.kind) {
        case HitBoxShape::Kind::Box: f = engine::FixtureDef::box(spec.shape.width, spec.shape.height); break;
        case HitBoxShape::Kind::Circle: f = engine::FixtureDef::circle(spec.shape.radius); break;
        case HitBoxShape::Kind::OwnSize: break;
    }
    f.density = spec.density;
    f.isSensor = true;
    engine::BodyDef def;
    def.type = spec.body;
    def.isFixedRotation = spec.fixedRotation;
    def.isBullet = spec.bullet;
    def.owner = box;
    if (spec.shape.kind == HitBoxShape::Kind::OwnSize) {
        // The body takes the object's own size; it is made a sensor once it exists.
        if (auto body = physics_.addBody(obj, def)) {
            body->setSensor(true);
        } else {
            // A refused body leaves nothing behind: the object goes too, even when it is a look
            // the caller supplied.
            obj->removeSelf();
            return nullptr;
        }
    } else {
        def.fixtures.push_back(f);
        if (!physics_.addBody(obj, def)) {
            engine::Log::line(std::string("no body for a ") + std::string(textOf(box->Type)) + " box");
            obj->removeSelf();
            return nullptr;
        }
    }
    // Boxes ended by their timers leave stale entries, so clearing them on each creation keeps the
    // list from growing through a long fight.
    prune();
    boxes_.push_back(box);
    if (spec.lifeMs) {
        // Only the box is held: the removal needs nothing else that may be gone by then.
        std::weak_ptr<HitObject> weak = box;
        scope_ += eng_.timers().performWithDelay(*spec.lifeMs, [weak](engine::TimerEvent&) {
            if (auto b = weak.lock(); b && b->object) b->object->removeSelf();
        });
    }
    return box;
}

// Takes a null box without harm, and the list is still pruned.
void HitBoxes::remove(const HitBoxPtr& box) {
    if (box && box->object) box->object->removeSelf();
    prune();
}

namespace {
// Tests the display object, not the box's own `removed` flag, so a consumed box still counts as
// live until its object goes.
bool gone(const HitBoxPtr& b) { return !b->object || b->object->removed(); }
}  // namespace

void HitBoxes::prune() { std::erase_if(boxes_, gone); }

// Returns a separate list, so a caller can remove boxes while looping over it without upsetting
// the loop.
std::vector<HitBoxPtr> HitBoxes::live() const {
    std::vector<HitBoxPtr> out;
    for (const HitBoxPtr& b : boxes_)
        if (!gone(b)) out.push_back(b);
    return out;
}

std::size_t HitBoxes::liveCount() const {
    return static_cast<std::size_t>(std::count_if(boxes_.begin(), boxes_.end(), [](const HitBoxPtr& b) { return !gone(b); }));
}

// The flags and the type are filled independently, so a kinematic shield box reports both. When
// the contact has no other body, both flags stay false, even if heroBody is null as well.
ShotPartner contactPartner(const engine::CollisionEvent& e, const engine::Body* heroBody) {
    ShotPartner p;
    const engine::Body* other = e.otherBody.get();
    p.hero = other && other == heroBody;
    p.kinematic = other && other->type() == engine::BodyType::Kinematic;
    if (auto piece = e.otherOwner<MapPiece>()) p.type = piece->Type;
    else if (auto box = e.otherOwner<HitObject>()) p.type = textOf(box->Type);
    else if (e.otherOwner<MonsterState>()) p.type = "Enemy";
    else if (e.otherOwner<EnemyShot>()) p.type = "Enemy Ranged";
    else if (auto prop = e.otherOwner<CampObject>()) p.type = campObjectTypeText(prop->Type);
    else if (auto drop = e.otherOwner<FloorDrop>()) p.type = drop->Type == DropType::Gold ? "Gold" : "Item";
    return p;
}

}  // namespace game
