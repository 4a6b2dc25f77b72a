// A hit on a monster as the player sees it (the number, the sound, the weapon's
// own effects) and a fallen monster's death: its burst, its item world's gain, its
// loot, its bounty, its sounds, its fade. A monster dies once.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/LootSpawn.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/floor/Floor.h"

namespace game {
namespace {

constexpr float kCorpseBox = 75;

}  // namespace

// Resolves the hit and shows it in one call. A caller that gets nullopt knows that no hit points
// were lost and nothing was shown.
std::optional<MonsterDamageOutcome> MonsterRoster::damage(const MonsterPtr& m, std::optional<double> mult, bool mute,
                                                          std::optional<double> fixed, bool big) {
    CombatContext ctx = context();
    MonsterDamageOutcome out = MonsterDamageResolve(ctx, *m, mult, mute, fixed, big);
    if (!out.resolved) return std::nullopt;
    showDamage(m, out);
    return out;
}

// Shows an outcome that has already been worked out; the hit points are not touched again. The
// death comes last, so the weapon effects, the number and the hit sound are started before
// runDeath changes the sprite.
void MonsterRoster::showDamage(const MonsterPtr& m, const MonsterDamageOutcome& out) {
    if (!out.resolved || !m->sprite) return;
    const float mx = m->sprite->x(), my = m->sprite->y();
    const auto& skill = floor_.layers().WorldSkill;
    if (out.meltArmor) {
        play(systemSound.Splode2);
        rageEffect(mx, my);
    }
    if (out.feedback) {
        play(systemSound.Feedback);
        if (const auto hero = heroAt())
            effect(skill, "skill_feedback", static_cast<float>(hero->x - 3), static_cast<float>(hero->y - 5), 500);
    }
    damageNumber(*m, out);
    play(out.hitSound);
    if (out.death) runDeath(m, *out.death);
}

void MonsterRoster::damageNumber(const MonsterState& m, const MonsterDamageOutcome& out) {
    const float mx = m.sprite->x(), my = m.sprite->y();
    // The sideways draw depends on the style, so that numbers from quick hits do not all lie on
    // one spot.
    const float dx = static_cast<float>(damageNumberJitter(out.number, floor_.random()));
    const bool pop = out.number == DamageNumberStyle::Big || out.number == DamageNumberStyle::Critical;
    const float y0 = out.number == DamageNumberStyle::Big ? my - 20 : my;
    const std::string text = NumberOrText(out.damage).str();
    if (!pop) {
        const bool multiplied = out.number == DamageNumberStyle::Multiplied;
        risingText(floor_.layers().WorldSkill, text, multiplied ? 20.f : 16.f, mx + dx, y0, 10, 700,
                   multiplied ? engine::Color{1, 1, 0.5f, 1} : engine::Color{1, 1, 1, 1});
        return;
    }
    engine::TextOptions o;
    o.text = text;
    o.font = "minecraft";
    o.size = 22;
    auto t = engine::Text::create(floor_.layers().WorldSkill, o, mx + dx, y0);
    t->setColor({1, 1, 0, 1});
    t->setScale(1.5f, 1.5f);
    const bool big = out.number == DamageNumberStyle::Big;
    // For a monster at y 100, a big number starts at 80, jumps to 65 in 100 ms, waits 250 ms, then
    // fades out while rising to 50. A critical one goes from 100 to 93 and then to 88.
    const float up = big ? 15 : 7, more = big ? 15 : 5;
    engine::TransitionParams jump;
    jump.time = 100;
    jump.y = y0 - up;
    jump.xScale = 1.f;
    jump.yScale = 1.f;
    // The callbacks hold the text weakly, so they do not keep it alive. The wait leaves time for
    // it to be removed, hence the second look before the fade starts.
    std::weak_ptr<engine::Text> weak = t;
    jump.onComplete = [this, weak, y0, up, more] {
        later(250, [this, weak, y0, up, more] {
            auto tt = weak.lock();
            if (!tt || tt->removed()) return;
            engine::TransitionParams fade;
            fade.time = 50;
            fade.y = y0 - up - more;
            fade.alpha = 0.f;
            fade.onComplete = [weak] {
                if (auto t3 = weak.lock()) t3->removeSelf();
            };
            addTransition(tt, fade);
        });
    };
    addTransition(t, jump);
}

// Plays out a death that MonsterDamageResolve has already begun. The sprite must still be in
// place, because the burst, the loot and the fade all start from it; the monster is dropped from
// the lists only when the fade ends.
void MonsterRoster::runDeath(const MonsterPtr& m, const MonsterDeath& death) {
    engine::Sprite& s = *m->sprite;
    ++fallen_;
    // 1.
    if (death.corpseExplosionDmg) corpseExplosion({s.x(), s.y()}, *death.corpseExplosionDmg, death.corpseExplosionDelayMs);
    // 2.
    if (death.empowerment && death.empowerment->matched) {
        const EmpowermentResult& r = *death.empowerment;
        play(systemSound.Violet);
        if (r.eventCode) floor_.host().activateEvent(*r.eventCode);
        if (r.faerieLine) violetLine(*r.faerieLine);
        // The record is written only when the item gained something. A failed save is logged and
        // the death goes on.
        if (r.gained && !saveTable(PlayerData, "PlayerData.json"))
            engine::Log::line("the player record could not be saved after the item's gain");
    }
    // 3. to 6.
    floor_.physics().removeBody(s);
    s.setFrame(2);
    s.pause();
    // Takes the marker off the screen and drops the monster's own reference to it.
    if (m->buffed) {
        m->buffed->removeSelf();
        m->buffed.reset();
    }
    s.setTint({1, 0, 0, 1});
    // 7. and 8.
    LootSpawn(floor_, m->Data, s.x(), s.y());
    if (death.questComplete) questComplete();
    // 10.
    if (death.deathSounds) {
        play(m->Data.DeathSound);
        play(systemSound.Monster_Defeat);
    }
    // 11.
    fadeAway(m);
}

// Takes the place by value, because the monster may be gone before the burst: with a delay of 1200
// ms, the 500 ms fade has long removed the sprite. The box is made only when the delay ends,
// together with its sound and effect.
void MonsterRoster::corpseExplosion(Point at, double dmg, double delayMs) {
    later(delayMs, [this, at, dmg] {
        play(systemSound.Splode2);
        effect(floor_.layers().WorldSkill, "skill_corp", static_cast<float>(at.x), static_cast<float>(at.y), 400, 0.75f);
        makeBox(corpseExplosionBox(dmg), kCorpseBox, kCorpseBox, static_cast<float>(at.x), static_cast<float>(at.y),
                false, 100);
    });
}

}  // namespace game
