#pragma once
// What a spawned monster's sprite shows, and the sprite listener it carries.
//
//   auto s = game::makeMonsterSprite(worldFront, *record.Sprites, x, y, eng.random());
//   scope += s->addSpriteListener(game::EnemyAnimation);
//
// A monster is made playing "Ready" from frame 1 or 2, drawn for each, so a crowd
// does not bob in step. From then on its sequence belongs to three owners, each
// timing its own: the steering turns it ("Ready2" going right, "Ready" going left)
// only when the side changes, so the loop runs on; a spell plays "Attack" or "Bone"
// and puts "Ready" back itself; the death stops it on frame 2 for its fade.
#include <memory>

#include "engine/display/Group.h"

namespace engine {
class Random;
class Sprite;
struct SpriteEvent;
}  // namespace engine

namespace game {

struct SpriteSet;

// The sprite of a monster of this set on (x, y) in `layer`, named "Monster",
// playing "Ready" from a frame drawn from 1 and 2.
std::shared_ptr<engine::Sprite> makeMonsterSprite(const engine::GroupPtr& layer, const SpriteSet& set, float x,
                                                  float y, engine::Random& rng);

// The monsters' sprite listener. It answers no event: a once-played "Attack" or
// "Bone" that ends stays on its last frame until its spell puts "Ready" back, and
// a dying monster stays on frame 2 (unlike the weapon's and shield's listener,
// which turn every ended sequence back to "Ready").
void EnemyAnimation(const engine::SpriteEvent& e);

}  // namespace game
