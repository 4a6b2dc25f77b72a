// The roster's own part: making a monster, its dormant and its chase bodies, the
// wake, the lists, and the small shared helpers (effects, sounds, tints).
#include "game/combat/MonsterRoster.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/anim/SpriteSet.h"
#include "game/combat/Empowerment.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/MonsterAnimation.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/floor/Floor.h"
#include "game/floor/SpawnCells.h"

namespace game {

MonsterRoster::MonsterRoster(Floor& floor) : floor_(floor) {}

// Tells waiting calls that the roster is going. laterCall tests this flag as well as the pointer,
// so a call that comes due afterwards does not run on a destroyed roster.
MonsterRoster::~MonsterRoster() { *alive_ = false; }

std::vector<MonsterPtr>& MonsterRoster::AggroList() { return floor_.state().AggroList; }

const std::vector<MonsterPtr>& MonsterRoster::awake() const { return floor_.state().AggroList; }

// Finds the monster through its body, so an object without one has no owner here. After runDeath
// has removed the body, a fallen monster can't be found this way.
MonsterPtr MonsterRoster::ownerOf(const engine::DisplayObjectPtr& obj) {
    if (!obj) return nullptr;
    auto body = engine::Body::of(*obj);
    return body ? body->owner<MonsterState>() : nullptr;
}

// Built anew for a hit, so that the scene flag and the world item are those of the moment. An item
// left in WorldState counts only while WorldisItem is set.
CombatContext MonsterRoster::context() {
    CombatContext ctx{PlayerData, floor_.hero().state.combat, floor_.random(), false, nullptr};
    ctx.sceneChanging = floor_.state().ChangeScene;
    ctx.worldItem = WorldState.WorldisItem ? WorldState.WorldItem : nullptr;
    return ctx;
}

PlayFrame MonsterRoster::playFrame() const {
    const GameBoard& ui = *floor_.layers().uiGroup;
    return PlayFrame::of(ui.mode, ui.Return, floor_.state().ChangeScene);
}

// The facing is read from the name of the sequence the hero's sprite is on. A name that is no
// facing gives None, as does a missing hero.
Facing MonsterRoster::heroFacing() const {
    const HeroFocusPtr& hero = floor_.hero().Object;
    if (!hero || !hero->sprite) return Facing::None;
    return parseText<Facing>(hero->sprite->sequence()).value_or(Facing::None);
}

std::optional<Point> MonsterRoster::heroAt() const {
    const HeroFocusPtr& hero = floor_.hero().Object;
    if (!hero || !hero->sprite || hero->sprite->removed()) return std::nullopt;
    return Point{hero->sprite->x(), hero->sprite->y()};
}

// A zero impulse is dropped before it reaches the body. Others are given in game units and scaled
// here, so callers must not apply kImpulseScale themselves.
void MonsterRoster::push(const std::shared_ptr<engine::Body>& body, double ix, double iy) {
    if (!body || (ix == 0 && iy == 0)) return;
    body->applyLinearImpulse(static_cast<float>(ix) * kImpulseScale, static_cast<float>(iy) * kImpulseScale);
}

void MonsterRoster::laterCall(double ms, std::function<void()> fn, bool exclude) {
    // Holds the flag weakly and the function by value: the caller's function may go out of scope,
    // and the wait does not prolong the flag's life.
    DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    }, exclude);
}

void MonsterRoster::addTransition(const engine::DisplayObjectPtr& target, engine::TransitionParams p) {
    scope_ += floor_.engine().transitions().to(target, std::move(p));
}

std::shared_ptr<engine::Body> MonsterRoster::bodyOf(const MonsterState& m) const {
    return m.sprite ? engine::Body::of(*m.sprite) : nullptr;
}

void MonsterRoster::play(const SoundCue& cue) const { play(cue.sound()); }

void MonsterRoster::play(const engine::SoundPtr& sound) const {
    if (sound) engine::Audio::get().play(sound);
}

void MonsterRoster::tintMonster(const MonsterState& m, const engine::Color& c) const {
    if (m.sprite) m.sprite->setTint(c);
}

// Returns null, with a line in the log, when the set or the layer is missing, so a caller that
// goes on to use the sprite must test it, as rageEffect does.
std::shared_ptr<engine::Sprite> MonsterRoster::effect(const engine::GroupPtr& layer, std::string_view set, float x,
                                                      float y, double removeAfterMs, float scale, bool exclude) {
    const SpriteSet* s = LoadAnim.find(std::string(set));
    if (!s || !layer) {
        engine::Log::line("no effect " + std::string(set) + " to show");
        return nullptr;
    }
    auto fx = makeSprite(layer, *s);
    fx->setPosition(x, y);
    fx->setScale(scale, scale);
    fx->setSequence("Ready");
    fx->play();
    // The waiting call holds the sprite strongly, so it still exists when it is time to remove it,
    // even if the caller ignores the result.
    later(removeAfterMs, [fx] { fx->removeSelf(); }, exclude);
    return fx;
}

std::shared_ptr<engine::Text> MonsterRoster::risingText(const engine::GroupPtr& layer, const std::string& text,
                                                        float size, float x, float y, float risePx, double ms,
                                                        engine::Color color) {
    engine::TextOptions o;
    o.text = text;
    o.font = "minecraft";
    o.size = size;
    auto t = engine::Text::create(layer, o, x, y);
    t->setColor(color);
    engine::TransitionParams rise;
    rise.time = ms;
    // Up is a smaller y: from 100 with a rise of 10, the text ends at 90, fully faded.
    rise.y = y - risePx;
    rise.alpha = 0.f;
    rise.onComplete = [t] { t->removeSelf(); };
    addTransition(t, rise);
    return t;
}

// Replaces the "Ready" sequence that effect starts with "Debuff", and turns to "Debuff2" after 300
// ms. The whole sprite goes after 700 ms, which leaves the second sequence 400 ms.
void MonsterRoster::rageEffect(float x, float y) {
    auto fx = effect(floor_.layers().WorldSkill, "skill_rage", x, y - 3, 700);
    if (!fx) return;
    fx->setSequence("Debuff");
    fx->play();
    std::weak_ptr<engine::Sprite> wfx = fx;
    later(300, [wfx] {
        if (auto f = wfx.lock()) {
            f->setSequence("Debuff2");
            f->play();
        }
    });
}

void MonsterRoster::fadeAway(const MonsterPtr& m, std::function<void()> first) {
    engine::TransitionParams fade;
    fade.time = 500;
    fade.alpha = 0.f;
    std::weak_ptr<MonsterState> weak = m;
    fade.onComplete = [this, weak, first = std::move(first)] {
        // The caller's own step runs before the monster is looked up, so it happens even if the
        // monster no longer exists.
        if (first) first();
        // This strong pointer must last to the end of the callback: forget may drop the lists'
        // last references to the monster while it is still in use here.
        MonsterPtr mm = weak.lock();
        if (!mm) return;
        mm->markGone();
        if (mm->sprite) mm->sprite->removeSelf();
        forget(mm.get());
    };
    addTransition(m->sprite, fade);
}

void MonsterRoster::violetLine(const std::string& text) {
    TypeText().Text.push_back({floor_.layers().uiGroup, "Violet", text});
}

engine::DisplayObjectPtr MonsterRoster::randomTileObject() {
    const auto& tiles = floor_.layers().WorldTiles;
    const int n = tiles ? tiles->numChildren() : 0;
    if (n == 0) return nullptr;
    // The draw runs from 1 to n and the children count from 0: with 4 tiles, 1 to 4 becomes 0 to
    // 3. The empty case has returned above, so the range is never empty.
    return tiles->child(static_cast<int>(floor_.random().random(1, n)) - 1);
}

bool MonsterRoster::freeSpawnCell(const engine::DisplayObject& cell) const {
    return IsSpawnCell(floor_.pieces(), cell) && !floor_.SpawnBlocked(cell.x(), cell.y());
}

std::shared_ptr<engine::Sprite> MonsterRoster::monsterSprite(const SpriteSet& set, float x, float y) {
    auto s = makeMonsterSprite(floor_.layers().WorldFront, set, x, y, floor_.random());
    scope_ += s->addSpriteListener(EnemyAnimation);
    return s;
}

void MonsterRoster::listen(const MonsterPtr& m) {
    // The listener hangs on the body, so a body must have been added first; without one this does
    // nothing.
    auto body = bodyOf(*m);
    if (!body) return;
    // One listener for the monster's whole life: a body that replaces this one
    // takes it over, and the monster's stage says which handler answers.
    std::weak_ptr<MonsterState> weak = m;
    scope_ += body->addCollisionListener([this, weak](const engine::CollisionEvent& e) {
        MonsterPtr mm = weak.lock();
        if (!mm) return;
        // Contacts in any other stage are ignored, so a monster that has begun to die neither
        // wakes nor collides.
        if (mm->stage == MonsterStage::Dormant) AggroDetection(mm, e);
        else if (mm->stage == MonsterStage::Awake) MonsterCollision(mm, e);
    });
}

// Makes a sleeping monster whose body is a sensor: it notices the hero without blocking anything.
// The body names the monster as its owner, which is what ownerOf reads. A record without sprites
// gives null.
MonsterPtr MonsterRoster::spawnDormant(const MonsterRecord& record, float x, float y, bool splash) {
    if (!record.Sprites) {
        engine::Log::line("no sprite set for the monster " + record.Name + "; it does not spawn");
        return nullptr;
    }
    auto m = std::make_shared<MonsterState>(MonsterState::spawned(record));
    auto s = monsterSprite(*record.Sprites, x, y);
    m->sprite = s;
    if (splash) effect(floor_.layers().WorldSkill, "fx_splash", x, y, 400);
    engine::BodyDef def;
    def.type = engine::BodyType::Kinematic;
    def.fixtures.push_back(engine::FixtureDef::circle(kDormantRadius).withDensity(1).withBounce(0).sensor());
    def.isSleepingAllowed = true;
    def.isFixedRotation = true;
    def.owner = m;
    if (!floor_.physics().addBody(s, def)) engine::Log::line("no dormant body for " + record.Name);
    spawned_.push_back(m);
    listen(m);
    return m;
}

// Only the start of a contact with the hero's own sprite wakes a monster, and not while the hero
// is in stealth. The body is replaced 1 ms later, outside the contact report, and stealth is not
// asked again then.
void MonsterRoster::AggroDetection(const MonsterPtr& m, const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    const HeroFocusPtr& hero = floor_.hero().Object;
    if (!hero || !hero->sprite || e.other != hero->sprite) return;
    if (floor_.hero().state.combat.Stealth) return;
    std::weak_ptr<MonsterState> weak = m;
    later(1, [this, weak] {
        if (auto mm = weak.lock()) wake(mm);
    });
}

void MonsterRoster::wake(const MonsterPtr& m) {
    // Several contacts may each have asked for a wake before the first is carried out. The stage
    // test lets only the first through.
    if (m->stage != MonsterStage::Dormant || !m->sprite || m->sprite->removed()) return;
    m->wake();
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    // A record without a radius gets 10. Unlike the dormant body, this one is dynamic and no
    // sensor, so it can be pushed and can push.
    const double radius = m->Data.Radius.value_or(10);
    def.fixtures.push_back(engine::FixtureDef::circle(static_cast<float>(radius)).withDensity(0.5f).withBounce(0));
    def.isSleepingAllowed = true;
    def.isFixedRotation = true;
    def.owner = m;
    if (!floor_.physics().addBody(m->sprite, def)) engine::Log::line("no chase body for " + m->Data.Name);
    std::weak_ptr<MonsterState> weak = m;
    later(50, [this, weak] {
        auto mm = weak.lock();
        // The monster may have died during the 50 ms, so its stage is tested again before it joins
        // the list. The search below keeps it from being listed twice.
        if (!mm || mm->stage != MonsterStage::Awake) return;
        if (std::find(AggroList().begin(), AggroList().end(), mm) == AggroList().end()) AggroList().push_back(mm);
    });
}

void MonsterRoster::unlist(const MonsterState* m) {
    auto& list = AggroList();
    // Goes from the back, because an erase moves the later entries down by one. In a list of a, m,
    // m both copies are removed; going forward, the second would slip into the freed place and be
    // skipped.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<std::size_t>(i)].get() == m) list.erase(list.begin() + i);
}

// Drops the monster from both lists. The pointer is only compared, never followed, so it matters
// to the caller alone whether the monster outlives the call.
void MonsterRoster::forget(const MonsterState* m) {
    unlist(m);
    std::erase_if(spawned_, [m](const MonsterPtr& p) { return p.get() == m; });
}

void MonsterRoster::placeMarker(const MonsterPtr& m, const std::string& image, float scale) {
    if (!m->sprite) return;
    auto marker = engine::Image::create(floor_.layers().WorldFront, image);
    marker->setScale(scale, scale);
    // Sits 10 above the sprite's upper edge: at y 100 with height 40 the marker is at 70. This is
    // only the starting place; debuffCheck moves it along with the monster.
    marker->setPosition(m->sprite->x(), m->sprite->y() - m->sprite->height() / 2 - 10);
    m->buffed = marker;
}

// An announcement code goes before a line when a row has both. With neither, nothing is announced.
void MonsterRoster::announceEmpowerment(Empowerment kind) {
    const EmpowermentRow& row = empowermentRow(kind);
    if (row.announcementCode) floor_.host().activateEvent(*row.announcementCode);
    else if (row.announcementLine) violetLine(row.announcementLine);
}

// The common way for the roster to make a hit box, used for status ticks and corpse explosions.
// The result may be null, so test it before use. Visibility is only ever switched on here; with
// visible false the box keeps what its maker gave it.
std::shared_ptr<HitObject> MonsterRoster::makeBox(const HitObject& fields, float w, float h, float x, float y,
                                                  bool visible, std::optional<double> lifeMs) {
    HitBoxSpec spec;
    spec.fields = fields;
    spec.shape = HitBoxShape::box(w, h);
    spec.at = {x, y};
    spec.lifeMs = lifeMs;
    HitBoxPtr box = floor_.hitBoxes().make(std::move(spec));
    if (box && visible && box->object) box->object->setVisible(true);
    return box;
}

void MonsterRoster::questComplete() {
    // QuestComplete may be unset; the fall is then logged and the death goes on.
    if (QuestComplete) QuestComplete();
    else engine::Log::line("the bounty's monster fell; nothing completes the bounty");
}

}  // namespace game
