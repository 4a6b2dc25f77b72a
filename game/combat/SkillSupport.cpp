// The skills that strike nothing themselves, as the scene shows them: heals,
// buffs, the Fireball's cast, the ice wall and the summoned skeleton.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/SkillCaster.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/floor/MapPiece.h"

namespace game {

// applyHeal does the healing on PlayerData; the rest only shows its outcome. An empty outcome
// means no sound, effect or number. The number rises from kTextFromPx to kTextToPx above the
// hero's place at the cast and does not follow the hero.
void SkillCaster::heal(SkillName skill) {
    std::optional<HealOutcome> h = applyHeal(skill, PlayerData, stage_.hero.state.combat);
    if (!h) return;
    for (const SoundCue& s : h->sounds) play(s);
    const Point at = heroAt();
    effect(h->effect, stage_.layers.WorldSkill, at, {}, 1, h->effectMs, false, false);
    // The whole amount shows, also when the cap cut what Hp gained.
    engine::TextOptions o;
    o.text = NumberOrText(h->amount).str();
    o.font = "minecraft";
    o.size = static_cast<float>(HealOutcome::kTextSize);
    auto number = engine::Text::create(stage_.layers.World, o, static_cast<float>(at.x),
                                       static_cast<float>(at.y - HealOutcome::kTextFromPx));
    number->setColor({0, 1, 0, 1});
    engine::TransitionParams p;
    p.time = HealOutcome::kTextMs;
    p.y = static_cast<float>(at.y - HealOutcome::kTextToPx);
    p.alpha = 0.f;
    std::weak_ptr<engine::Text> weak = number;
    p.onComplete = [weak] {
        if (auto n = weak.lock()) n->removeSelf();
    };
    tween(number, std::move(p));
}

// applyBuff changes the player and the guard state first, and its outcome then says which of the
// sounds, tint, effect, quake and images to show. With no outcome nothing is shown.
void SkillCaster::buff(SkillName skill) {
    std::optional<BuffOutcome> b = applyBuff(skill, PlayerData, stage_.hero.state.combat);
    if (!b) return;
    for (const SoundCue& s : b->sounds) play(s);
    engine::Sprite* hero = heroSprite();
    // Until the per-frame loop next sets the hero's tint.
    if (b->tintRed && hero) hero->setTint({1, 0, 0, 1});
    // The last argument lets the effect's sprite play, which is asked for with Feedback only.
    if (b->effect)
        effect(*b->effect, stage_.layers.WorldSkill, heroAt(), b->effectAt, 1, b->effectMs, false,
               skill == SkillName::Feedback);
    if (b->quake) quakePulse();
    // Both must hold: a cast that appended nothing brings up no new images.
    if (b->protectImages && b->appended) protectImages();
}

// Each image runs three tweens in a row: it spins while changing to kSmallScale, turns back to 0
// degrees at full scale, then fades and is removed. All of them start at the same point with the
// same values, so they move as one.
void SkillCaster::protectImages() {
    const Point at = heroAt();
    for (int i = 0; i < ProtectImages::kCount; ++i) {
        auto img = engine::Image::create(stage_.layers.WorldSkill, std::string(ProtectImages::kImage));
        img->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        const float s = static_cast<float>(ProtectImages::kStartScale);
        img->setScale(s, s);
        std::weak_ptr<engine::Image> weak = img;
        engine::TransitionParams spin;
        spin.time = ProtectImages::kSpinMs;
        spin.rotation = static_cast<float>(ProtectImages::kSpinDegrees);
        spin.xScale = spin.yScale = static_cast<float>(ProtectImages::kSmallScale);
        // The steps pass the image on weakly, so a waiting tween does not keep it alive.
        spin.onComplete = [this, weak] {
            engine::TransitionParams back;
            back.time = ProtectImages::kBackMs;
            back.rotation = 0.f;
            back.xScale = back.yScale = 1.f;
            back.onComplete = [this, weak] {
                engine::TransitionParams fade;
                fade.time = ProtectImages::kFadeMs;
                fade.alpha = 0.f;
                fade.onComplete = [weak] {
                    if (auto i = weak.lock()) i->removeSelf();
                };
                tween(weak.lock(), std::move(fade));
            };
            tween(weak.lock(), std::move(back));
        };
        tween(img, std::move(spin));
    }
}

// The sound plays whether or not the cast starts. The casting itself is left to the startCast
// callback, which receives the button and is called only if set.
void SkillCaster::fireball(const SkillButtonState& button) {
    const FireballStart start = startFireball(stage_.hero.state.combat);
    play(start.sound);
    if (start.started && stage_.startCast) stage_.startCast(button);
}

// The wall is an image with a static body whose owner is a MapPiece, so whatever touches it meets
// a piece of the map. It stands at an offset from the hero chosen by facing, and nothing is raised
// when raiseIceBarrier returns nothing.
void SkillCaster::iceBarrier() {
    const Facing f = facing();
    std::optional<IceBarrier> wall = raiseIceBarrier(f, stage_.hero.state.combat);
    if (!wall) return;
    play(wall->sound);
    const Point at = heroAt();
    auto img = engine::Image::create(stage_.layers.WorldFront, std::string(IceBarrier::kImage));
    img->setPosition(static_cast<float>(at.x + wall->at.dx), static_cast<float>(at.y + wall->at.dy));
    img->setRotation(static_cast<float>(wall->at.rotation));
    auto piece = std::make_shared<MapPiece>();
    piece->kind = PieceKind::Wall;
    // "Wall" is not among the types listed at skillShotPasses as flown through, so by that rule
    // the ice wall stops the hero's own Judgement, Ice Spear and Curse.
    piece->Type = "Wall";
    piece->object = img;
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    engine::FixtureDef box = engine::FixtureDef::box(img->width(), img->height());
    box.bounce = 0;
    def.fixtures = {box};
    def.isFixedRotation = true;
    def.owner = piece;
    // A refused body is only logged: the image still stands for kLifeMs, but nothing collides with
    // it.
    if (!stage_.physics.addBody(img, def)) engine::Log::line("no body for the ice wall");
    hold(piece, img);
    setHeroFrame(2);
    std::weak_ptr<engine::Image> weak = img;
    after(IceBarrier::kLifeMs, false, [weak] {
        if (auto w = weak.lock()) w->removeSelf();
    });
}

void SkillCaster::summonSkeleton() {
    // The game:: is needed: inside this method the plain name would find the member itself, which
    // hides the free function.
    const SkeletonSummon s = game::summonSkeleton(stage_.hero.state.combat, stage_.eng.random());
    play(s.sound);
    const SpriteSet* set = LoadAnim.find(std::string(SkeletonSummon::kSheet));
    // The sound has played and the hero's combat state was already handed to the summon by now;
    // only the skeleton fails to appear.
    if (!set) {
        engine::Log::line("no sprite set for the summoned skeleton");
        return;
    }
    const Point at = heroAt();
    auto sprite = makeSprite(stage_.layers.WorldFront, *set);
    sprite->setSequence("Ready");
    // Set after the sequence, because the frame counts within it, and before play(), so the
    // animation runs on from there.
    sprite->setFrame(s.startFrame);
    sprite->play();
    sprite->setTint(SkeletonSummon::kTint);
    sprite->setPosition(static_cast<float>(at.x + SkeletonSummon::kDx), static_cast<float>(at.y + SkeletonSummon::kDy));
    auto owner = std::make_shared<SummonedSkeleton>();
    owner->sprite = sprite;
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    engine::FixtureDef circle = engine::FixtureDef::circle(static_cast<float>(SkeletonSummon::kRadius));
    circle.density = static_cast<float>(SkeletonSummon::kDensity);
    circle.bounce = 0;
    def.fixtures = {circle};
    def.isFixedRotation = true;
    // The owner is what contact rules get from the body; its type, SummonedSkeleton, tells them
    // that this is the summon.
    def.owner = owner;
    auto body = stage_.physics.addBody(sprite, def);
    if (!body) {
        engine::Log::line("no body for the summoned skeleton");
        return;
    }
    // A push from a monster ends with the contact: the skeleton stands its ground.
    std::weak_ptr<engine::Body> weakBody = body;
    // Only the end of a contact matters. The velocity is cleared 1 ms later, once the collision
    // callback has returned, and the body is held weakly because it may be gone by then.
    scope_ += body->addCollisionListener([this, weakBody](const engine::CollisionEvent& e) {
        if (e.phase != engine::CollisionPhase::Ended) return;
        after(1, false, [weakBody] {
            if (auto b = weakBody.lock()) b->setLinearVelocity(0, 0);
        });
    });
    hold(owner, sprite);
}

}  // namespace game
