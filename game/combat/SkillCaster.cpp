/*
 * Carries a touch on one of four skill buttons through to a running skill: press lets
 * ActivateSkill judge it, plays the answer's sound and, when the skill runs, hands over to
 * runSkill, which picks the branch by kind. The helpers in between give those branches guarded
 * ways to read the hero, start timers and tweens and spawn effects. Timers check alive_, and
 * tweens are gathered in scope_; the destructor ends both.
 */
#include "game/combat/SkillCaster.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"

namespace game {

// boxes_ is built from stage_, not from the moved-from parameter, so stage_ must stay declared
// before it.
SkillCaster::SkillCaster(SkillStage stage)
    : stage_(std::move(stage)), boxes_(stage_.eng, stage_.physics, stage_.layers.WorldFront, scope_) {}

// alive_ drops first, so a timer callback that fires during the rest of the teardown does nothing.
SkillCaster::~SkillCaster() {
    *alive_ = false;
    for (auto& f : followers_) f->cancel();
    scope_.cancelAll();
}

void SkillCaster::bindButton(int i, const engine::DisplayObjectPtr& image) {
    if (i < 0 || i >= 4 || !image) return;
    // Every phase answers true, but only Began presses, so one touch makes one press.
    buttonTouches_[static_cast<std::size_t>(i)] = image->addTouchListener([this, i](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) press(i);
        return true;
    });
}

void SkillCaster::press(int i) {
    if (i < 0 || i >= 4) return;
    std::optional<SkillButtonState>& button = stage_.buttons[static_cast<std::size_t>(i)];
    if (!button) return;
    const SkillPress p =
        ActivateSkill(*button, PlayerData, stage_.hero.state.combat, stage_.hero.ObjectWeapon != nullptr);
    // Refused presses sound here too; a press that is Spent or Runs carries an empty cue, which
    // play skips.
    play(p.sound);
    if (p.verdict == SkillPressVerdict::Runs && p.skill) runSkill(*p.skill, *button);
}

// ---- The scene, as a skill sees it --------------------------------------------

engine::Sprite* SkillCaster::heroSprite() const {
    const HeroFocusPtr& h = stage_.hero.Object;
    // A missing focus, a missing sprite and a removed one all read as null. The pointer does not
    // own the sprite, so ask again after a delay instead of keeping it.
    return h && h->sprite && !h->sprite->removed() ? h->sprite.get() : nullptr;
}

const engine::Body* SkillCaster::heroBody() const {
    const HeroFocusPtr& h = stage_.hero.Object;
    return h ? h->body().get() : nullptr;
}

Facing SkillCaster::facing() const {
    const engine::Sprite* h = heroSprite();
    // The facing is read from the name of the sequence being shown; a name that does not parse
    // gives None.
    return h ? parseText<Facing>(h->sequence()).value_or(Facing::None) : Facing::None;
}

Point SkillCaster::heroAt() const {
    const engine::Sprite* h = heroSprite();
    // Without a sprite this gives 0,0, which looks like a real place, so check heroAvailable first
    // where that matters.
    return h ? Point{h->x(), h->y()} : Point{0, 0};
}

// A fallen hero counts as the scene going, while heroAvailable below ignores Hp; the two are not
// opposites.
bool SkillCaster::sceneGoing() const { return stage_.state.ChangeScene || PlayerData.Hp <= 0; }

bool SkillCaster::heroAvailable() const { return heroSprite() && !stage_.state.ChangeScene; }

void SkillCaster::setHeroFrame(int frame) {
    if (engine::Sprite* h = heroSprite(); h && frame > 0) h->setFrame(frame);
}

void SkillCaster::hideWornPieces(bool weapon, bool shield) {
    if (weapon && stage_.hero.ObjectWeapon) stage_.hero.ObjectWeapon->setVisible(false);
    if (shield && stage_.hero.ObjectShield) stage_.hero.ObjectShield->setVisible(false);
}

void SkillCaster::showWornPieces(bool weapon, bool shield) {
    if (weapon && stage_.hero.ObjectWeapon) stage_.hero.ObjectWeapon->setVisible(true);
    if (shield && stage_.hero.ObjectShield) stage_.hero.ObjectShield->setVisible(true);
}

void SkillCaster::play(const SoundCue& cue) const {
    if (cue.empty()) return;
    if (engine::SoundPtr s = cue.sound()) engine::Audio::get().play(s);
}

void SkillCaster::quakePulse() {
    stage_.layers.uiGroup->QuakeOn = true;
    // A weak pointer, so the pending timer does not keep the board alive.
    std::weak_ptr<GameBoard> board = stage_.layers.uiGroup;
    after(100, false, [board] {
        if (auto b = board.lock()) b->QuakeOn = false;
    });
}

void SkillCaster::after(double ms, bool kept, std::function<void()> fn, int iterations) {
    // The callback holds alive_ weakly and tests it twice over: the lock fails once the caster is
    // gone, and the value is false while it is being destroyed. That lets `fn` capture the caster.
    DelayCall(
        ms,
        [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
            if (auto a = alive.lock(); a && *a) fn();
        },
        iterations, kept);
}

void SkillCaster::tween(const engine::DisplayObjectPtr& target, engine::TransitionParams p) {
    // Nothing starts on a missing or removed target, so its onComplete never runs either; steps
    // that must happen cannot rest on it alone.
    if (!target || target->removed()) return;
    scope_ += stage_.eng.transitions().to(target, std::move(p));
}

void SkillCaster::moveTo(const engine::DisplayObjectPtr& target, Point to, double ms, std::function<void()> done) {
    engine::TransitionParams p;
    p.time = ms;
    p.x = static_cast<float>(to.x);
    p.y = static_cast<float>(to.y);
    p.onComplete = std::move(done);
    tween(target, std::move(p));
}

engine::Subscription SkillCaster::everyFrame(std::function<void()> fn) {
    if (!stage_.addFrameStep) return {};
    return stage_.addFrameStep([fn = std::move(fn)](const engine::FrameEvent&) { fn(); });
}

std::shared_ptr<engine::Sprite> SkillCaster::effect(std::string_view sheet, const engine::GroupPtr& layer, Point at,
                                                    const Placement& p, double scale, double lifeMs, bool kept,
                                                    bool plays) {
    // Callers must expect null when the sheet or the layer is missing.
    const SpriteSet* set = LoadAnim.find(std::string(sheet));
    if (!set || !layer) {
        engine::Log::line("no effect sheet " + std::string(sheet));
        return nullptr;
    }
    auto fx = makeSprite(layer, *set);
    fx->setPosition(static_cast<float>(at.x + p.dx), static_cast<float>(at.y + p.dy));
    fx->setRotation(static_cast<float>(p.rotation));
    const float s = static_cast<float>(scale);
    // Mirroring is a negative scale: a mirrored effect at scale 2 gets -2 across and keeps 2 down
    // unless it is also flipped.
    fx->setScale(p.mirrored ? -s : s, p.flipped ? -s : s);
    if (!plays) fx->setSequence("Ready");
    fx->play();
    std::weak_ptr<engine::Sprite> weak = fx;
    after(lifeMs, kept, [weak] {
        if (auto f = weak.lock()) f->removeSelf();
    });
    return fx;
}

void SkillCaster::hold(std::shared_ptr<engine::BodyOwner> owner, const engine::DisplayObjectPtr& object) {
    // Entries whose object is gone are cleared only when a new one is added, so an owner can
    // outlast its object until the next call.
    std::erase_if(held_, [](const Held& h) {
        auto o = h.object.lock();
        return !o || o->removed();
    });
    held_.push_back({std::move(owner), object});
}

std::vector<std::shared_ptr<HitObject>> SkillCaster::liveBoxes() const { return boxes_.live(); }

void SkillCaster::removeTouchEater() {
    if (touchEater_) touchEater_->removeSelf();
    touchEater_.reset();
}

// ---- The branches ---------------------------------------------------------------

void SkillCaster::runSkill(SkillName skill, const SkillButtonState& button) {
    HeroCombatState& guard = stage_.hero.state.combat;
    switch (skillInfo(skill).kind) {
        case SkillKind::Heal: heal(skill); return;
        case SkillKind::Buff: buff(skill); return;
        case SkillKind::Cast: fireball(button); return;
        case SkillKind::Wall: iceBarrier(); return;
        case SkillKind::Summon: summonSkeleton(); return;
        // ActivateSkill has already raised the guard, and a kind without steps has nothing later
        // to lower it.
        case SkillKind::Nothing: guard.SkillActive = false; return;
        case SkillKind::Strike: strike(skill, button); return;
        case SkillKind::Projectile: shot(skill, button); return;
        case SkillKind::FallingShots: dovuzsOffense(); return;
    }
}

}  // namespace game
