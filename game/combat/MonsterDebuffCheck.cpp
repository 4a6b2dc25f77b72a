// A monster's status once a frame: its tint, its ticks, and the small box a
// damaging status drops on it at each tick, resolved by its contact like any hit.
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/DebuffTicks.h"
#include "game/combat/MonsterRoster.h"
#include "game/floor/Floor.h"

namespace game {

void MonsterRoster::debuffCheck(const MonsterPtr& m, bool fromBoard) {
    if (!m->sprite || m->dying()) return;
    const auto body = bodyOf(*m);
    const DebuffFrame f = MonsterDebuffCheck(*m, fromBoard, body && body->isActive(), m->sprite->alpha(), playFrame());
    if (f.alphaToOne) m->sprite->setAlpha(1);
    if (f.tint) m->sprite->setTint(*f.tint);
    if (f.tick) {
        const float size = static_cast<float>(TickBox::kSize);
        // Gone on the next frame; its contact began in this one's step and is held.
        makeBox(f.tick->box, size, size, m->sprite->x(), m->sprite->y(), f.tick->visible, TickBox::kLifeMs);
    }
    if (m->buffed && !m->buffed->removed()) {
        m->buffed->setPosition(m->sprite->x(), m->sprite->y() + static_cast<float>(buffedIconDy(m->sprite->height())));
        floor_.layers().WorldFront->insert(m->buffed);
    }
}

void MonsterRoster::debuffCheckFromBoard(const engine::DisplayObjectPtr& boss) {
    if (MonsterPtr m = ownerOf(boss)) debuffCheck(m, true);
}

}  // namespace game
