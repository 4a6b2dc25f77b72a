/*
 * Builds the World group with its four layers under a given parent, hands those groups to a level
 * script together with a start point, and makes the hero's sprite. build has to come first,
 * because levelArgs passes on whatever groups the struct holds at that moment.
 */
#include "game/scenes/SideWorld.h"

#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"

namespace game {

SideWorld SideWorld::build(const engine::GroupPtr& parent) {
    SideWorld w;
    w.World = WorldLayer::create(parent);
    w.World->setName("World");
    auto layer = [&](const char* name) {
        auto g = engine::Group::create(w.World);
        g->setName(name);
        return g;
    };
    // The groups are created as these lines run, so their order is the stacking order, and
    // swapping two lines changes which layer covers which.
    w.WorldBack = layer("WorldBack");
    w.WorldTiles = layer("WorldTiles");
    w.WorldMiddle = layer("WorldMiddle");
    w.WorldFront = layer("WorldFront");
    return w;
}

LevelArgs SideWorld::levelArgs(double startX, double startY, const FlagBoardPtr& ui,
                               engine::PhysicsWorld* physics) const {
    LevelArgs a;
    a.World = World;
    a.PstartX = startX;
    a.PstartY = startY;
    a.WorldBack = WorldBack;
    a.uiGroup = ui;
    a.WorldTiles = WorldTiles;
    a.WorldFront = WorldFront;
    a.WorldMiddle = WorldMiddle;
    // Handed over as a raw pointer: the caller keeps the physics world alive for as long as a
    // script uses it.
    a.physics = physics;
    return a;
}

std::shared_ptr<engine::Sprite> MakeHeroSprite(const engine::GroupPtr& parent, float x, float y) {
    const SpriteSet* set = LoadAnim.ArmorSpriteLoad();
    if (!set) {
        engine::Log::line("no sprite set for the hero's look; the bare hero is shown");
        set = LoadAnim.TargetArmorLoad("Bday");
    }
    if (!set) {
        engine::Log::line("no sprite set for the bare hero either; there is no hero to show");
        return nullptr;
    }
    auto s = makeSprite(parent, *set);
    s->setName("Hero");
    s->setPosition(x, y);
    s->setSequence("WalkDown");
    s->setFrame(1);
    s->pause();
    return s;
}

}  // namespace game
