/*
 * Builds one JSON object out of the engine, the world record and, when the current scene is a
 * GameScene, that scene's pieces. SnapshotGame is the outermost call: it writes frame, scene and
 * world, merges the scene's keys into the same top level, and last walks the stage for texts.
 * Things that may not exist are handled in two ways: some keys are left out, others hold null, 0
 * or an empty string. The hero's Hp, Gold and gear come from the global PlayerData and not from
 * the scene.
 */
#include "game/scene/SceneSnapshot.h"

#include <algorithm>

#include "engine/display/Text.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "game/combat/MonsterRoster.h"
#include "game/combat/MonsterSnapshot.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/SkillCaster.h"
#include "game/core/GameState.h"
#include "game/core/dpad/Dpad.h"
#include "game/scene/GameScene.h"

namespace game {
namespace {

// The texts of the tree that are shown: visible all the way up, not fully
// transparent, and on the screen (bars included: text may be drawn there) and
// inside the frame of every scroll view they lie in, which clips them.
void collectTexts(const engine::DisplayObject& obj, float parentAlpha, const engine::Bounds& screen,
                  nlohmann::json& out) {
    // Ends the walk of the whole branch, so a child needs no look back at its ancestors.
    if (obj.removed() || !obj.isVisible()) return;
    // Alpha multiplies on the way down: a text at 1 in a group at 0.5 counts as 0.5, and one group
    // at 0 drops everything below it.
    const float alpha = parentAlpha * obj.alpha();
    if (alpha <= 0) return;
    if (obj.isGroup()) {
        engine::Bounds shown = screen;
        if (dynamic_cast<const engine::ScrollView*>(&obj)) {
            // The frame is cut with the area handed down, so a scroll view inside another can only
            // narrow it: a frame of 0..200 in an area of 50..480 leaves 50..200.
            const engine::Bounds frame = obj.contentBounds();
            shown = {std::max(screen.xMin, frame.xMin), std::max(screen.yMin, frame.yMin),
                     std::min(screen.xMax, frame.xMax), std::min(screen.yMax, frame.yMax)};
        }
        // The cast relies on isGroup() having answered true. Children get the narrowed area and
        // the product of the alphas, not the values this call received.
        for (const auto& child : static_cast<const engine::Group&>(obj).children())
            collectTexts(*child, alpha, shown, out);
        return;
    }
    const auto* text = dynamic_cast<const engine::Text*>(&obj);
    if (!text || text->text().empty()) return;
    const engine::Bounds b = obj.contentBounds();
    // Drops a text only when its box lies wholly outside the area. A box that is partly in still
    // counts: 470..500 on a screen that ends at 480 is listed.
    if (b.xMax < screen.xMin || b.xMin > screen.xMax || b.yMax < screen.yMin || b.yMin > screen.yMax) return;
    out.push_back(text->text());
}

// What a player sees of the d-pad: how many arrows are drawn and how strongly,
// whether a finger drives it and which way.
nlohmann::json snapshotDpad(const DpadModule& pad) {
    nlohmann::json alphas = nlohmann::json::array();
    // Empty slots and removed images are skipped, so the length of the array is the number of
    // arrows drawn, and an index in it does not tell which arrow it was.
    for (const auto& a : pad.arrows())
        if (a && a->image && !a->image->removed()) alphas.push_back(a->image->alpha());
    return {{"arrows", alphas}, {"finger", pad.hasFinger()}, {"direction", pad.MovementType}};
}

// A cooldown button: its alpha and the count over it ("" when ready).
nlohmann::json snapshotLockButton(const engine::DisplayObjectPtr& button, const engine::DisplayObjectPtr& label) {
    // The cast gives null both for a missing label and for one that is not a text, and either
    // reads as "". A missing button reads as alpha 0.
    const auto* text = dynamic_cast<const engine::Text*>(label.get());
    return {{"alpha", button ? button->alpha() : 0.f}, {"label", text ? text->text() : std::string()}};
}

// Keeps "no value" (null) apart from an empty string in the output.
nlohmann::json textOrNull(const std::optional<std::string>& s) {
    return s ? nlohmann::json(*s) : nlohmann::json(nullptr);
}

}  // namespace

// Every key is written whatever the kind of world. An optional field without a value becomes null,
// so a reader can index a key without testing for it first.
nlohmann::json SnapshotWorld(const WorldStateRecord& w) {
    nlohmann::json j;
    j["WorldMapName"] = w.WorldMapName;
    j["WorldisTower"] = w.WorldisTower;
    j["WorldisQuest"] = w.WorldisQuest;
    j["WorldisDark"] = w.WorldisDark;
    j["WorldisItem"] = w.WorldisItem;
    j["WorldTower"] = w.WorldTower ? nlohmann::json(towerName(*w.WorldTower)) : nlohmann::json(nullptr);
    j["WorldQuest"] = w.WorldQuest ? toJson(*w.WorldQuest) : nlohmann::json(nullptr);
    j["WorldItem"] = w.WorldItem ? toJson(*w.WorldItem) : nlohmann::json(nullptr);
    j["TowerFloor"] = w.TowerFloor;
    j["QuestFloor"] = w.QuestFloor;
    j["DarkFloor"] = w.DarkFloor;
    j["ItemFloor"] = w.ItemFloor;
    j["WorldMusic"] = textOrNull(w.WorldMusic);
    return j;
}

// The keys map, board, stairs, hero and boss appear only when there is something behind them; the
// others are written on each call.
nlohmann::json SnapshotGameScene(const GameScene& scene) {
    nlohmann::json j;
    const SceneLayers& l = scene.layers();
    if (!scene.builtMapName().empty()) j["map"] = scene.builtMapName();
    if (l.uiGroup) j["board"] = l.uiGroup->toJson();
    // Where the stairs stand, once they do (a run by touches walks there).
    if (const GameplayState& st = scene.state(); st.StairsPlaced && st.StairsX && st.StairsY)
        j["stairs"] = {{"x", *st.StairsX}, {"y", *st.StairsY}};
    if (const HeroFocusPtr& hero = scene.hero().Object; hero && hero->sprite) {
        const auto& s = *hero->sprite;
        const engine::Bounds b = s.contentBounds();
        // x and y are the sprite's own position, while screenX and screenY are the middle of its
        // content bounds. Empty gear slots get a fixed word: "None" for weapon and shield, "Bday"
        // for armor.
        j["hero"] = {{"x", s.x()},
                     {"y", s.y()},
                     {"screenX", (b.xMin + b.xMax) / 2},
                     {"screenY", (b.yMin + b.yMax) / 2},
                     {"sequence", s.sequence()},
                     {"Attacking", hero->Attacking},
                     {"Blocking", hero->Blocking},
                     {"Hp", PlayerData.Hp},
                     {"MaxHp", PlayerData.MaxHp},
                     {"Gold", PlayerData.Gold},
                     {"Weapon", PlayerData.Weapon ? PlayerData.Weapon->Name : "None"},
                     {"Shield", PlayerData.Shield ? PlayerData.Shield->Name : "None"},
                     {"Armor", PlayerData.Armor ? PlayerData.Armor->Name : "Bday"}};
    }
    j["monsters"] = SnapshotMonsters(scene.monsters());
    // A floor's boss, from the start of its fight, while its body stands (a jump lifts it).
    if (l.uiGroup && l.uiGroup->SummonBoss)
        if (const MonsterPtr boss = MonsterRoster::ownerOf(l.uiGroup->SummonBoss)) {
            // The monster is looked up from the body on the board, so a body without an owner
            // gives no boss key. The alpha is added to the object SnapshotMonster returned.
            j["boss"] = SnapshotMonster(*boss, false);
            j["boss"]["alpha"] = l.uiGroup->SummonBoss->alpha();
        }
    j["monstersFallen"] = scene.monsters().fallen();
    j["drops"] = scene.loot().snapshot();
    nlohmann::json boxes = nlohmann::json::array();
    for (const HitBoxPtr& box : scene.hitBoxes().live()) {
        const engine::DisplayObject& o = *box->object;
        const engine::Bounds b = o.contentBounds();
        // The position is the object's own, but the size is measured from its content bounds.
        boxes.push_back({{"Type", textOf(box->Type)},
                         {"x", o.x()},
                         {"y", o.y()},
                         {"width", b.xMax - b.xMin},
                         {"height", b.yMax - b.yMin}});
    }
    j["hitBoxes"] = boxes;
    j["skills"] = scene.skills().snapshot();
    j["dpad"] = snapshotDpad(Dpad());
    j["dash"] = snapshotLockButton(scene.hud().DashButton, scene.hud().DashTimer);
    // The key slam is filled from the HUD's Block button and timer.
    j["slam"] = snapshotLockButton(scene.hud().BlockButton, scene.hud().BlockTimer);
    // A layer that is not built counts as 0 children, the same as an empty one.
    auto count = [](const engine::GroupPtr& g) { return g ? g->numChildren() : 0; };
    j["layers"] = {{"WorldBack", count(l.WorldBack)},     {"WorldTiles", count(l.WorldTiles)},
                   {"WorldMiddle", count(l.WorldMiddle)}, {"WorldFront", count(l.WorldFront)},
                   {"WorldSkill", count(l.WorldSkill)},   {"uiGroup", count(l.uiGroup)}};
    return j;
}

nlohmann::json SnapshotGame(engine::Engine& eng) {
    nlohmann::json j;
    j["frame"] = eng.frame();
    j["scene"] = eng.scenes().currentName();
    j["world"] = SnapshotWorld(WorldState);
    // update() overwrites keys of the same name, so a new scene key must not be called frame,
    // scene or world. The text keys are set after it.
    if (const auto* game = dynamic_cast<const GameScene*>(eng.scenes().current()))
        j.update(SnapshotGameScene(*game));
    nlohmann::json texts = nlohmann::json::array();
    // The screen with its bars: everything the window can show.
    const float ww = static_cast<float>(eng.windowWidth()), wh = static_cast<float>(eng.windowHeight());
    // Two mapped points are enough to turn the window back into logical units: where 0, 0 lands
    // and how many window pixels one unit takes. With a window 1000 wide, origin.x 100 and scale
    // 2, the screen runs from -50 to 450. The x scale serves both axes.
    const engine::Point origin = eng.logicalToWindow(0, 0), unit = eng.logicalToWindow(1, 1);
    const float scale = unit.x - origin.x;
    // Stands when the scale is not positive, which also keeps the division below from running on
    // 0.
    engine::Bounds screen{0, 0, engine::kScreenWidth, engine::kScreenHeight};
    if (scale > 0)
        screen = {-origin.x / scale, -origin.y / scale, (ww - origin.x) / scale, (wh - origin.y) / scale};
    collectTexts(*eng.stage(), 1.f, screen, texts);
    j["texts"] = texts;
    // What the frame draws of each text, where: checks of a screen's layout read these.
    nlohmann::json boxes = nlohmann::json::array();
    // This list comes from the engine and texts comes from the tree walk, so entries of the two
    // cannot be paired by index.
    for (const engine::DrawnText& t : eng.drawnTexts())
        boxes.push_back({{"text", t.text},
                         {"x", t.box.xMin},
                         {"y", t.box.yMin},
                         {"w", t.box.xMax - t.box.xMin},
                         {"h", t.box.yMax - t.box.yMin}});
    j["textBoxes"] = boxes;
    return j;
}

}  // namespace game
