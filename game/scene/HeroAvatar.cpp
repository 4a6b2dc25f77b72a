/*
 * Builds the hero (sprite, physics body, worn weapon and shield), points the camera at him, and
 * lays out the HUD. EquipCheck replaces the whole hero where he stands, working from PlayerData's
 * worn pieces. CreateInterface needs that hero to set up the direction pad, makes the fixed
 * buttons and texts, and ends in SkillCheck, which clears and remakes the widgets that depend on
 * gear, the compass and the quick-use item. The parts meet in floor_.hero() and hud_. Listeners on
 * the hero and his pieces live in heroScope_, which is emptied for each new hero, while the fixed
 * buttons' listeners live in the scene's scope().
 */
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/HeroActions.h"
#include "game/combat/SkillCaster.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/dpad/Dpad.h"
#include "game/core/ui/KeepOnScreen.h"
#include "game/menu/MenuButton.h"
#include "game/scene/GameScene.h"
#include "game/scene/WeaponPlacement.h"
#include "game/scene/HeroBody.h"

namespace game {
namespace {

// Damping this strong eats up leftover speed almost at once, so the hero stops when nothing renews
// his velocity instead of gliding on.
constexpr float kHeroDamping = 125;

// A width of 0 leaves the option unset, so the text gets no width limit from here.
std::shared_ptr<engine::Text> hudText(const engine::GroupPtr& parent, const std::string& s, float size, float x,
                                      float y, float width = 0) {
    engine::TextOptions o;
    o.text = s;
    o.font = "minecraft";
    o.size = size;
    if (width > 0) o.width = width;
    return engine::Text::create(parent, o, x, y);
}

std::shared_ptr<engine::Image> hudImage(const engine::GroupPtr& parent, const std::string& path, float sx, float sy,
                                        float x, float y) {
    auto img = engine::Image::create(parent, path);
    img->setScale(sx, sy);
    img->setPosition(x, y);
    return img;
}

// Takes the caller's own pointer and empties it, so a widget that was never made, or was already
// removed, is passed over quietly.
void removeIf(engine::DisplayObjectPtr& o) {
    if (o) o->removeSelf();
    o.reset();
}

// "Floor k / n" with k never past n: the item world's exit floor is counted one
// past the item's level, and comes after the last floor rather than beyond it.
std::string floorOfTotal(int floor, int total) {
    // With total 10, floor 11 reads "Floor 10 / 10". A total of 0 means the count is unknown, and
    // the cap is skipped, or floor 3 would read as floor 0.
    return "Floor " + std::to_string(total > 0 ? std::min(floor, total) : floor) + " / " + std::to_string(total);
}

// Each kind of world has its own floor counter, and the record that gives the total may be absent.
// A tower then shows no text, a quest shows its floor against 0, and an item world counts as one
// floor, so floor 3 reads "Floor 1 / 1".
std::string lastFloorText(const WorldStateRecord& w) {
    switch (w.kind()) {
        case WorldKind::Tower:
            if (w.WorldTower) return floorOfTotal(w.TowerFloor, towerInfo(*w.WorldTower).lastFloor);
            return "";
        case WorldKind::Quest:
            return floorOfTotal(w.QuestFloor, w.WorldQuest ? static_cast<int>(w.WorldQuest->Floors) : 0);
        case WorldKind::Item:
            return floorOfTotal(w.ItemFloor, w.WorldItem ? static_cast<int>(w.WorldItem->level()) : 1);
        case WorldKind::Dark: return "Dark - " + std::to_string(w.DarkFloor);
        case WorldKind::Camp: return "";
    }
    return "";
}

// The worn piece's look, as the catalogue knows it.
std::string skinOf(const ItemPtr& piece) { return piece && piece->Skin ? *piece->Skin : std::string(); }

}  // namespace

// Removes the drawn hero and his pieces and builds them again from what PlayerData wears now. The
// steps depend on their order: the old position is read before the sprite goes, and the hero is
// made before the equip flags and pieces are set.
void GameScene::EquipCheck() {
    // 1.
    float hx = static_cast<float>(floor_.state().PstartX.value_or(0));
    // The start tile serves when there is no hero yet: a PstartY of 100 puts him at y 83. With a
    // hero on the floor, the sprite's own position replaces it below, so a change of gear does not
    // move him.
    float hy = static_cast<float>(floor_.state().PstartY.value_or(0)) - kHeroAboveStart;
    if (floor_.hero().Object && floor_.hero().Object->sprite) {
        hx = floor_.hero().Object->sprite->x();
        hy = floor_.hero().Object->sprite->y();
        floor_.hero().Object->sprite->removeSelf();
    }
    // Both pointers are emptied even if nothing new is worn; otherwise a piece taken off would
    // stay drawn beside the new hero.
    removeIf(floor_.hero().ObjectWeapon);
    removeIf(floor_.hero().ObjectShield);
    // 2.
    const SpriteSet* look = LoadAnim.TargetArmorLoad(skinOf(PlayerData.Armor));
    if (!look) {
        engine::Log::line("no sprite set for the worn armor; the hero cannot be drawn");
        return;
    }
    // Has to come before the flags and pieces below: it resets hero().state, which would wipe
    // WepEquip and ShiEquip, and cancels heroScope_, which would drop the pieces' sprite
    // listeners.
    makeHero(*look, hx, hy);
    const HeroFocusPtr hero = floor_.hero().Object;
    // 4.
    snapCamera();
    // 5.
    const bool exitFloor = WorldState.WorldMapName == "map_itemhub.json";
    // A piece named "None" counts as an empty hand, as does a null pointer. On map_itemhub.json
    // both flags stay false whatever is worn, so neither piece is drawn there.
    floor_.hero().state.WepEquip = !exitFloor && PlayerData.Weapon && PlayerData.Weapon->Name != "None";
    floor_.hero().state.ShiEquip = !exitFloor && PlayerData.Shield && PlayerData.Shield->Name != "None";
    // 6.
    if (floor_.hero().state.WepEquip) {
        // WepEquip tells what is worn, not what is drawn: without a sprite set for the skin it
        // stays true while ObjectWeapon is null. Code that uses the sprite has to test the pointer
        // itself. The shield below works the same way.
        if (const SpriteSet* w = LoadAnim.TargetWeaponLoad(skinOf(PlayerData.Weapon))) {
            auto s = makeSprite(floor_.layers().WorldFront, *w);
            s->setPosition(hx, hy);
            s->setYScale(-1);
            s->setSequence("Ready");
            s->play();
            heroScope_ += s->addSpriteListener(HeroActions::AnimationControl);
            floor_.hero().ObjectWeapon = s;
        }
    }
    if (floor_.hero().state.ShiEquip) {
        if (const SpriteSet* sh = LoadAnim.TargetShieldLoad(skinOf(PlayerData.Shield))) {
            auto s = makeSprite(floor_.layers().WorldFront, *sh);
            s->setPosition(hx, hy);
            s->setSequence("Ready");
            s->play();
            heroScope_ += s->addSpriteListener(HeroActions::AnimationControl);
            floor_.hero().ObjectShield = s;
        }
    }
    // 7.
    Dpad().FocusUpdate(floor_.hero().Object, floor_.layers().Viewport, floor_.layers().World, floor_.layers().uiGroup);
    // 8. Placed once for a hero facing down; from the next frame the loop does it.
    PlaceWornPieces(floor_.hero(), false);
    // 9.
    if (floor_.state().HasLevelScript && floor_.state().Level) floor_.state().Level->Update(hero);
    // 10.
    if (WorldState.WorldMapName == "map_camp.json") PlayerData.Hp = PlayerData.MaxHp;
}

// Makes the sprite first, as the physics body is attached to it, then publishes the new HeroFocus
// in floor_.hero() before the cooldown display and the listeners are set up.
void GameScene::makeHero(const SpriteSet& look, float x, float y) {
    auto hero = std::make_shared<HeroFocus>();
    hero->sprite = makeSprite(floor_.layers().WorldFront, look);
    hero->sprite->setName("Hero");
    hero->sprite->setPosition(x, y);
    hero->sprite->setSequence("WalkDown");
    hero->sprite->play();
    // Playing, going to frame 1 and pausing leaves the hero standing still in the first frame of
    // the walk down, rather than walking on the spot.
    hero->sprite->setFrame(1);
    hero->sprite->pause();
    floor_.hero().Object = hero;
    // The dash and slam cooldowns under way end with the old hero; their buttons
    // must not keep counting a wait that no longer runs.
    floor_.hero().state = HeroState{};
    showLocksReady();
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    engine::FixtureDef f = engine::FixtureDef::circle(kHeroRadius);
    // Without friction or bounce he slides along what he touches instead of sticking to it or
    // springing back, and the fixed rotation below keeps an off-centre hit from turning him.
    f.friction = 0;
    f.bounce = 0;
    f.density = 1;
    def.fixtures.push_back(f);
    def.isFixedRotation = true;
    def.linearDamping = kHeroDamping;
    // Drops the listeners of the former hero, his body and his worn pieces before the new ones are
    // added; done any later, it would cancel the new ones too.
    heroScope_.cancelAll();
    heroScope_ += hero->sprite->addSpriteListener(HeroActions::HeroAnimationControl);
    // If no body can be made the hero is still drawn, but no collision reaches HeroCollision, so
    // doors, drops and shots do not answer to him.
    if (auto body = floor_.physics().addBody(hero->sprite, def))
        heroScope_ += body->addCollisionListener([this](const engine::CollisionEvent& e) { HeroCollision(e); });
    else
        engine::Log::line("no body for the hero");
}

// Shifts the world instead of the hero: for a hero at (400, 300) the world goes to (W - 400, H -
// 300), which brings his point to (W, H). lx and ly record the hero position that this shift
// belongs to, so they must change together with it.
void GameScene::snapCamera() {
    if (!floor_.hero().Object || !floor_.hero().Object->sprite) return;
    const float hx = floor_.hero().Object->sprite->x(), hy = floor_.hero().Object->sprite->y();
    floor_.layers().World->setPosition(static_cast<float>(W) - hx, static_cast<float>(H) - hy);
    floor_.layers().World->lx = hx;
    floor_.layers().World->ly = hy;
}

// Positions are offsets from (W, H), the point where snapCamera puts the hero. Touch listeners and
// key bindings both go into scope(), so they end with it and not with a change of gear.
void GameScene::CreateInterface() {
    auto& ui = floor_.layers().uiGroup;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // 1.
    if (floor_.hero().Object) Dpad().Initialize(engine(), floor_.hero().Object, floor_.layers().Viewport, floor_.layers().World, ui);
    // 2.
    hud_.DashButton = hudImage(ui, "GFX/icon_dash.png", 0.35f, 0.35f, w + 75, h + 125);
    hud_.DashTimer = hudText(ui, "", 12, w + 75, h + 125);
    hud_.AttackButton = hudImage(ui, "GFX/icon_attack.png", 0.65f, 0.65f, w + 147, h + 102);
    hud_.BlockButton = hudImage(ui, "GFX/icon_shield.png", 0.65f, 0.65f, w + 220, h + 100);
    hud_.BlockTimer = hudText(ui, "", 18, w + 220, h + 100);
    // The touch area is a rectangle with alpha 0, which has to be made hit-testable explicitly to
    // take touches while unseen. The player sees the "Menu" text laid at the same spot.
    auto pause = engine::Rect::create(ui, w - 35, h + 120, 80, 40);
    pause->setAlpha(0);
    pause->setHitTestable(true);
    hud_.PauseButton = pause;
    hud_.PauseIcon = hudText(ui, "Menu", 18, w - 35, h + 120);
    hud_.DashButton->setName("DashButton");
    hud_.AttackButton->setName("AttackButton");
    hud_.BlockButton->setName("BlockButton");
    hud_.PauseButton->setName("PauseButton");
    scope() += hud_.AttackButton->addTouchListener([this](engine::TouchEvent& e) { return heroActions_->Attack(e); });
    scope() += hud_.BlockButton->addTouchListener([this](engine::TouchEvent& e) { return heroActions_->Block(e); });
    scope() += hud_.DashButton->addTouchListener([this](engine::TouchEvent& e) { return heroActions_->Dash(e); });
    scope() += ListenToMenuButton(hud_.PauseButton, floor_.layers().uiGroup);
    // Keys and gamepads press the HUD where a thumb would.
    auto& controls = engine().controls();
    // Placed under the same condition as the Dpad's Initialize above, so controls get no pad when
    // there is no hero to steer.
    if (floor_.hero().Object) scope() += controls.placePad(DpadModule::LockedCentre(), DpadModule::kArrowReach);
    scope() += controls.bind(engine::Control::Attack, hud_.AttackButton);
    scope() += controls.bind(engine::Control::Block, hud_.BlockButton);
    scope() += controls.bind(engine::Control::Dash, hud_.DashButton);
    scope() += controls.bind(engine::Control::Menu, hud_.PauseButton);
    // 3. and 4.
    auto floor = hudText(ui, lastFloorText(WorldState), 12, w + 290, h - 130, 200);
    auto status = hudText(ui, hpText(), 12, w - 150, h - 130, 200);
    // Their places leave the start of one and the end of the other off the screen.
    KeepOnScreen(*floor);
    KeepOnScreen(*status);
    hud_.Floor = floor;
    hud_.Floor->setName("Floor");
    hud_.Status = status;
    hud_.Status->setName("Status");
    // 5.
    SkillCheck();
}

std::string GameScene::hpText() const {
    auto num = [](double v) { return NumberOrText(v).str(); };
    return "Hp: " + num(PlayerData.Hp) + " / " + num(PlayerData.MaxHp);
}

// Safe to repeat on the same HUD, since the first step takes away what an earlier run made.
// CreateInterface calls it last because the first skill button takes its x from the attack button.
void GameScene::SkillCheck() {
    auto& ui = floor_.layers().uiGroup;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // 1.
    for (int i = 0; i < 4; ++i) {
        removeIf(hud_.Skill[i]);
        removeIf(hud_.SkillTimer[i]);
        skillButtons_[i].reset();
    }
    removeIf(hud_.ActionButton);
    removeIf(hud_.ActionAmount);
    removeIf(hud_.ActionPic);
    // The compass listener has a scope of its own so that it can be dropped here, with its widget,
    // without touching the scene's other listeners.
    compassScope_.cancelAll();
    removeIf(hud_.ActivateCompass);
    removeIf(hud_.Violet);
    // 2.
    if (PlayerData.CompassUnlocked) {
        hud_.ActivateCompass = hudImage(ui, "GFX/Items/item_bagslot.png", 1.5f, 1.25f, w - 185, h - 102);
        hud_.ActivateCompass->setName("ActivateCompass");
        compassScope_ += hud_.ActivateCompass->addTouchListener([this](engine::TouchEvent& e) { return GoViolet(e); });
        if (const SpriteSet* faerie = LoadAnim.find("fx_faerie")) {
            auto v = makeSprite(ui, *faerie);
            v->setScale(1.25f, 1.25f);
            v->setPosition(w - 185, h - 100);
            v->play();
            hud_.Violet = v;
        }
    }
    // 3. and 4. Buttons go to the back of the HUD, under every other widget.
    const float attackX = hud_.AttackButton ? hud_.AttackButton->x() : w + 147;
    // Indexed by skill slot: weapon, shield, armor, then the extra skill of the full set. The
    // first stands 2 to the right of the attack button's x, which is w + 147 if that button is
    // missing.
    const std::array<std::pair<float, float>, 4> at = {
        {{attackX + 2, h + 30}, {w + 219.5f, h - 45}, {w + 219.5f, h + 30}, {w - 230, h - 50}}};
    auto make = [&](int i, const SkillRecord& rec) {
        auto b = hudImage(ui, "GFX/icon_skill.png", i == 3 ? 0.5f : 0.75f, i == 3 ? 0.5f : 0.75f, at[i].first,
                          at[i].second);
        b->setName("Skill" + std::to_string(i + 1));
        // Only the button is sent to the back. Its timer, made afterwards, stays in front, so the
        // countdown can be read over the icon.
        ui->insert(0, b);
        hud_.Skill[i] = b;
        hud_.SkillTimer[i] = hudText(ui, "", 18, at[i].first, at[i].second);
        skillButtons_[i] = SkillButtonState::of(rec);
        skills_->bindButton(i, b);
        static constexpr std::array<engine::Control, 3> kSkillKeys = {engine::Control::Skill1, engine::Control::Skill2,
                                                                      engine::Control::Skill3};
        // The fourth slot has no key of its own; the check also keeps the index inside the
        // three-entry table.
        if (i < 3) scope() += engine().controls().bind(kSkillKeys[i], b);
    };
    const std::array<const ItemPtr*, 3> worn = {&PlayerData.Weapon, &PlayerData.Shield, &PlayerData.Armor};
    // A slot belongs to its piece and does not move up when another is empty. If the armor alone
    // has a skill, i is 2: the button is named "Skill3", stands at (w + 219.5, h + 30) and answers
    // to Control::Skill3. A skill the Compendium does not know gets no button.
    for (int i = 0; i < 3; ++i) {
        const ItemPtr& piece = *worn[i];
        if (!piece || !piece->Skill || *piece->Skill == "None") continue;
        if (const SkillRecord* rec = Compendium.findSkill(*piece->Skill)) make(i, *rec);
    }
    // The fourth skill comes from wearing these three pieces together, matched by exact name, and
    // is added to whatever skills the pieces bring themselves.
    if (PlayerData.Weapon && PlayerData.Weapon->Name == "Poison Sword" && PlayerData.Shield &&
        PlayerData.Shield->Name == "Slime Shield" && PlayerData.Armor && PlayerData.Armor->Name == "Dovuz's Defense")
        if (const SkillRecord* rec = Compendium.findSkill("Dovuz's Offense")) make(3, *rec);
    // 5.
    if (!PlayerData.ActionButton.empty()) {
        for (const ItemPtr& item : PlayerData.Inventory) {
            // The first inventory entry with the chosen name wins, and the break below ends the
            // search. If the item is no longer carried, no button is made at all.
            if (!item || item->Name != *PlayerData.ActionButton.Name) continue;
            auto btn = engine::Rect::create(ui, w + 75, h + 80, 50, 40);
            btn->setAlpha(0);
            btn->setHitTestable(true);
            // Captures its own copy of the item pointer, as the loop's reference does not outlive
            // the loop.
            quickUseTouch_ = btn->addTouchListener([this, item](engine::TouchEvent& e) { return UseAction(e, item); });
            hud_.ActionButton = btn;
            scope() += engine().controls().bind(engine::Control::QuickUse, btn);
            // An item without an Amount counts as a single one and shows "x 1".
            const std::string amount = item->Amount ? item->Amount->str() : "1";
            hud_.ActionAmount = hudText(ui, "x " + amount, 12, w + 90, h + 90);
            ui->insert(0, hud_.ActionAmount);
            if (item->Pic) {
                hud_.ActionPic = hudImage(ui, *item->Pic, 1.25f, 1.25f, w + 70, h + 80);
                // Sent to the back after the amount text, so the picture ends up behind the number
                // rather than over it.
                ui->insert(0, hud_.ActionPic);
            }
            break;
        }
    }
    // Widgets that were not needed this time are null in this list, for example the compass before
    // it is unlocked, so whatever reads it has to accept empty pointers.
    std::vector<engine::DisplayObjectPtr> made{hud_.ActionPic, hud_.ActionAmount, hud_.ActionButton,
                                               hud_.ActivateCompass, hud_.Violet};
    for (int i = 0; i < 4; ++i) made.insert(made.end(), {hud_.Skill[i], hud_.SkillTimer[i]});
    KeepUnderScreens(*ui, made);
}

}  // namespace game
