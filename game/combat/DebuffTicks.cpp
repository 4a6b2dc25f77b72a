/*
 * Advances a monster's status by one play frame: a constant table gives the tint and the box, and
 * counters on the monster hold the progress. The caller applies the returned DebuffFrame, since no
 * sprite or world object is touched here.
 */
#include "game/combat/DebuffTicks.h"

namespace game {

namespace {

using D = MonsterDebuff;

constexpr DebuffTickSpec kTicks[] = {
    {D::Curse, {1, 0, 1, 1}, true, true, 5},
    {D::Poison, {0, 1, 0, 1}, true, true, 5},
    {D::Burn, {1, 0, 0, 1}, true, false, 3},
    {D::DeepWounds, {1, 0.5f, 0.5f, 1}, false, false, 5},
    {D::Silence, {0.5f, 0.5f, 1, 1}, false, false, 5},
};

TickBox tickBoxOf(const MonsterState& m, const DebuffTickSpec& spec) {
    TickBox t;
    t.box.Type = HitObjectType::Skill;
    t.box.NotSkill = true;
    t.box.KnockBack = false;
    t.box.SkillDmg = m.DebuffDmg;
    t.visible = spec.visible;
    return t;
}

}  // namespace

const DebuffTickSpec* debuffTickSpec(MonsterDebuff debuff) {
    for (const DebuffTickSpec& s : kTicks)
        if (s.debuff == debuff) return &s;
    return nullptr;
}

DebuffFrame MonsterDebuffCheck(MonsterState& m, bool fromBoard, bool bodyActive, double alpha,
                               const PlayFrame& frame) {
    DebuffFrame out;
    if (!frame.action()) return out;
    // Decided before the status lookup, so a monster without a status is made opaque too.
    if (bodyActive && !fromBoard && alpha != 1) out.alphaToOne = true;
    const DebuffTickSpec* spec = debuffTickSpec(m.Debuff);
    if (!spec) return out;
    out.tint = spec->tint;
    m.Interval += 1;
    // Tested before the tick below, so with Ticks at 5 the fifth tick on frame 300 still returns
    // its box and tint, and frame 301 ends the status.
    if (m.cTick >= m.Ticks) {
        m.Debuff = D::None;
        out.tint = engine::Color{};
        out.ended = true;
        return out;
    }
    if (m.Interval >= kDebuffTickFrames) {
        if (spec->tickBox) out.tick = tickBoxOf(m, *spec);
        out.ticked = true;
        m.Interval = 0;
        m.cTick += 1;
    }
    return out;
}

}  // namespace game
