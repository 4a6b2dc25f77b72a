// The swing and what it puts into the world: the melee box, the ranged shot and
// the shot's flight.
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/combat/HeroActions.h"
#include "game/combat/HeroActionsGeometry.h"
#include "game/combat/PlayFrame.h"
#include "game/combat/Swing.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

constexpr double kMeleeBoxMs = 50;
constexpr double kShotFadedAlpha = 0.05, kShotSpinDegrees = 20;

// The picture a ranged weapon shoots, which is also the shot's hit box: the
// database's for the weapon's name, since every piece of a name shoots alike and a
// piece saved before its picture was redrawn still names the old one; the piece's
// own when the database has no picture for it.
const std::string& shotPicture(const ItemRecord& weapon) {
    const ItemRecord* entry = Compendium.findItem(weapon.Name);
    return entry && entry->Projectile ? *entry->Projectile : *weapon.Projectile;
}

// The hero's group: the weapon is drawn just over him, or just under him.
void layerWeapon(const engine::DisplayObjectPtr& weapon, const engine::Sprite& hero, bool inFront) {
    auto group = hero.parent();
    if (!group) return;
    group->insert(weapon);
    if (!inFront) group->insert(group->indexOf(&hero), weapon);
}

}  // namespace

void HeroActions::Swing() { swing(facing(), {.weaponSound = false, .box = false}); }

void HeroActions::ScriptedSwingUp() {
    swing(Facing::Up, {.scripted = true});
}

void HeroActions::swing(Facing f, const SwingKind& kind) {
    engine::Sprite* hero = heroSprite();
    const SwingPoses* poses = swingPoses(f);
    HeroFocusPtr focus = s_.rig.Object;
    if (!hero || !poses) return;
    if (!kind.scripted && (focus->Attacking || s_.rig.state.reload)) return;
    // 1.
    if (!kind.scripted) s_.rig.state.reload = true;
    focus->Attacking = true;
    hero->setFrame(poses->heroFrame);

    auto weapon = std::dynamic_pointer_cast<engine::Sprite>(s_.rig.ObjectWeapon);
    if (!armed() || !weapon || weapon->removed()) {
        // 3. A punch: over in 100 ms, and no reload to wait for.
        s_.rig.state.reload = false;
        play(systemSound.Punch);
        if (kind.box) CreateAttack();
        afterForHero(kPunchMs, [this] {
            showFrame(1);
            s_.rig.Object->Attacking = false;
            s_.rig.state.reload = false;
        });
        return;
    }
    // 2.
    if (kind.scripted) {
        if (auto group = weapon->parent()) group->insert(0, weapon);
    } else {
        layerWeapon(weapon, *hero, poses->weaponInFront);
    }
    applyPose(*weapon, poses->start, hero->x(), hero->y());
    weapon->setSequence("Attack");
    weapon->play();
    if (kind.weaponSound && s_.player.Weapon->SFX) play(SystemLoad.SFX(*s_.player.Weapon->SFX));
    if (kind.box) CreateAttack();
    engine::TransitionParams p = poseTween(poses->tween, hero->x(), hero->y(), kSwingMs);
    std::weak_ptr<HeroFocus> was = focus;
    std::weak_ptr<engine::Sprite> weakWeapon = weapon;
    p.onComplete = [this, was, weakWeapon, poses] {
        auto h = was.lock();
        auto w = weakWeapon.lock();
        engine::Sprite* hero = heroSprite();
        // A fallen hero keeps his weapon where the swing left it, and stays attacking.
        if (!h || h != s_.rig.Object || !hero || !w || s_.player.Hp <= 0) return;
        applyPose(*w, poses->rest, hero->x(), hero->y());
        w->setSequence("Ready");
        w->play();
        hero->setFrame(1);
        afterForHero(kSwingDoneMs, [this] { s_.rig.Object->Attacking = false; });
    };
    tween(weapon, std::move(p));
}

void HeroActions::CreateAttack() {
    const engine::Sprite* hero = heroSprite();
    const Facing f = facing();
    if (!hero || f == Facing::None) return;
    const bool withWeapon = armed();
    const ItemRecord* weapon = withWeapon ? s_.player.Weapon.get() : nullptr;
    std::optional<WeaponAttack> attack = WeaponAttack::Melee;
    if (weapon) attack = weapon->AType ? parseText<WeaponAttack>(*weapon->AType) : std::nullopt;
    if (!attack) {
        engine::Log::line("the weapon " + weapon->Name + " attacks neither in melee nor at range; no attack");
        return;
    }
    if (*attack == WeaponAttack::Melee) {
        const std::optional<BoxGeometry> g = meleeBox(f, withWeapon);
        HitBoxSpec spec;
        spec.fields.Type = HitObjectType::Melee;
        spec.shape = HitBoxShape::box(static_cast<float>(g->width), static_cast<float>(g->height));
        spec.at = {hero->x() + static_cast<float>(g->dx), hero->y() + static_cast<float>(g->dy)};
        spec.lifeMs = kMeleeBoxMs;
        s_.boxes.make(spec);
        return;
    }
    if (!weapon->Projectile) {
        engine::Log::line("the ranged weapon " + weapon->Name + " names no projectile; no shot");
        return;
    }
    const Placement at = *shotPlacement(f);
    const bool bolas = weapon->Name == "Bolas";
    HitBoxSpec spec;
    spec.fields.Type = HitObjectType::Ranged;
    spec.shape = HitBoxShape::ownSize();
    spec.look = engine::Image::create(s_.WorldFront, shotPicture(*weapon));
    spec.at = {hero->x() + static_cast<float>(at.dx), hero->y() + static_cast<float>(at.dy)};
    spec.rotation = static_cast<float>(at.rotation);
    spec.fixedRotation = !bolas;
    HitBoxPtr shot = s_.boxes.make(spec);
    if (!shot) return;
    Mover m;
    m.box = shot;
    m.pSpeed = weapon->pSpeed.value_or(0);
    m.decay = weapon->Decay.value_or(0);
    m.dir = f;
    m.spin = bolas;
    movers_.push_back(std::move(m));
}

void HeroActions::moveAll() {
    if (movers_.empty()) return;
    const bool action = PlayFrame::of(s_.board->mode, false, s_.changeScene).action();
    // A mover that launches another this frame appends to the list: walk by index.
    for (std::size_t i = 0; i < movers_.size();) {
        Mover& m = movers_[i];
        const bool keep = m.fireball ? pushFireball(m) : RangedControl(m, action);
        if (keep) {
            ++i;
        } else {
            s_.boxes.remove(m.box);
            movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool HeroActions::RangedControl(Mover& m, bool action) {
    const auto& obj = m.box->object;
    // Spent on a monster, or taken away by someone else.
    if (!obj || obj->removed() || m.box->removed) return false;
    // 1.
    if (s_.player.Hp <= 0 || s_.changeScene) return false;
    // 2. A paused game holds the shot where it is, as bright as it is.
    if (!action) return true;
    m.alpha -= m.decay;
    obj->setAlpha(static_cast<float>(std::max(0.0, m.alpha)));
    if (m.spin) obj->setRotation(obj->rotation() + static_cast<float>(kShotSpinDegrees));
    if (m.alpha <= kShotFadedAlpha) return false;
    const Impulse step = alongFacing(m.dir, m.pSpeed);
    obj->setPosition(obj->x() + static_cast<float>(step.x), obj->y() + static_cast<float>(step.y));
    return true;
}

}  // namespace game
