/*
 * Builds a monster's sprite in a fixed order, sequence first, then one of two starting frames,
 * then play, and supplies a listener that leaves every sprite event unanswered.
 */
#include "game/combat/MonsterAnimation.h"

#include "engine/core/Random.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/SpriteSet.h"

namespace game {

std::shared_ptr<engine::Sprite> makeMonsterSprite(const engine::GroupPtr& layer, const SpriteSet& set, float x,
                                                  float y, engine::Random& rng) {
    auto s = makeSprite(layer, set);
    s->setName("Monster");
    s->setSequence("Ready");
    s->setFrame(static_cast<int>(rng.random(1, 2)));
    s->play();
    s->setPosition(x, y);
    return s;
}

void EnemyAnimation(const engine::SpriteEvent&) {}

}  // namespace game
