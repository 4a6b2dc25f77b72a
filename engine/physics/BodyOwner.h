#pragma once
// The game object behind a body: the monster, the shot, the door. A collision
// handler reaches it as the type it asks for.
//
//   struct Monster : engine::BodyOwner { int hp = 3; ... };
//   auto m = std::make_shared<Monster>();
//   engine::BodyDef def;
//   def.owner = m;                          // or body->setOwner(m) later
//   auto body = world.addBody(sprite, def);
//   scope += heroBody->addCollisionListener([](const engine::CollisionEvent& e) {
//       if (auto m = e.otherOwner<Monster>()) --m->hp;   // null for a wall, a shot...
//   });
//
// Bodies hold their owners weakly: the game object owns its display object and
// body, never the other way round.
namespace engine {

class BodyOwner {
public:
    virtual ~BodyOwner() = default;
};

}  // namespace engine
