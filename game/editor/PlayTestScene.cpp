/*
 * Lets a saved map be walked: its tiles are drawn, its wall and Back markers become bodies, and a
 * hero is set on it for the pad to steer. create() reads the property bag from its file, makes the
 * layers and calls Initialize(), which builds the buttons, the arena and the pad in that order.
 * The map is named by the bag's "Current Map", so it has to be saved there before the scene is
 * entered. A door stores its target the same way and enters the scene again. The doors and the
 * editor button share leaving_, so one exit at a time is under way.
 */
#include "game/editor/PlayTestScene.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorDpad.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/PlayTestStart.h"

namespace game {

namespace {

// The hero stands this far above his start tile.
constexpr float kHeroAboveStart = 17;
constexpr double kDpadAfterMs = 10;
constexpr double kDoorMs = 10;
constexpr double kBackToEditorMs = 100;

// The hero in the worn armor's look; a look the catalogue does not list walks as the bare hero.
const SpriteSet* heroLook() {
    if (const SpriteSet* s = LoadAnim.ArmorSpriteLoad()) return s;
    return LoadAnim.TargetArmorLoad("Bday");
}

bool swallowTouch(engine::TouchEvent&) { return true; }
bool swallowTap(engine::TapEvent&) { return true; }

}  // namespace

PlayTestScene::PlayTestScene() = default;
PlayTestScene::~PlayTestScene() = default;

void PlayTestScene::create() {
    // No gravity: the map is seen from above, so nothing should fall down the screen.
    physics_ = std::make_unique<engine::PhysicsWorld>(0.f, 0.f);
    propertyBag.GetFromFile();
    world_ = WorldLayer::create(view);
    world_->setName("World");
    // The order of creation is the drawing order: ground, decor, front tiles, then the physics
    // outlines. HeroCollision relies on it when it moves the hero between the ground and front
    // groups.
    ground_ = engine::Group::create(world_);
    decor_ = engine::Group::create(world_);
    front_ = engine::Group::create(world_);
    outlines_ = engine::Group::create(world_);
    touchLayer_ = engine::Group::create(view);
    touchLayer_->setName("Viewport");
    ui_ = FlagBoard::create(view);
    Initialize();
}

void PlayTestScene::destroy() {
    // However the scene is left, the pad lets go of what belongs to it.
    EditorControl().Destroy();
    // PControl may have left the outlines on, and they are drawn into a group that belongs to this
    // scene.
    physics_->setDebugDraw(nullptr);
}

std::shared_ptr<engine::Text> PlayTestScene::text(const std::string& s, float x, float y, bool leftAligned) {
    engine::TextOptions o;
    o.text = s;
    o.font = "default";
    o.size = 10;
    auto t = engine::Text::create(ui_, o, x, y);
    if (leftAligned) t->setAnchor(0, 0.5f);
    return t;
}

// The timer is held by scope(), like the listeners, because the callbacks use this scene.
void PlayTestScene::later(double ms, std::function<void()> fn) {
    scope() += engine().timers().performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

void PlayTestScene::Initialize() {
    // 1. The band and its two buttons, above the touch layer: a touch on them never walks.
    auto band = engine::Rect::create(ui_, 240, 14, 480, 28);
    band->setFillColor(engine::Color::rgb(0, 0, 0, 0.6f));
    TestDisplay = text(". Editor //", 12, 14, true);
    TestDisplay->setName("EditorButton");
    scope() += TestDisplay->addTouchListener([this](engine::TouchEvent& e) { return TestControl(e); });
    scope() += TestDisplay->addTapListener(swallowTap);
    Pdisplay = text("Physics Show: Off", 90, 14, true);
    Pdisplay->setName("PhysicsButton");
    scope() += Pdisplay->addTouchListener([this](engine::TouchEvent& e) { return PControl(e); });
    scope() += Pdisplay->addTapListener(swallowTap);
    // 2.
    CreateArena();
    // 3.
    CreateOverworldUI();
    // 4.
    ui_->mode = "Action";
}

void PlayTestScene::CreateArena() {
    // 1. The map as the editor last saved it.
    mapName_ = propertyBag.getProperty("Current Map");
    std::optional<MapFile> map;
    // A refused name and an unreadable file both leave map empty and end in the same message. The
    // editor button already exists by then, so the way back works without an arena.
    if (AcceptMapName(mapName_, "play")) map = LoadEditorMap(mapName_ + ".json");
    if (!map) {
        // Nothing to walk: say so, and leave only the way back.
        engine::Log::line("area51: no map to play (" + mapName_ + ".json cannot be read)");
        auto t = text("Cannot read " + mapName_ + ".json", static_cast<float>(W), static_cast<float>(H), false);
        t->setColor(engine::Color::rgb(1, 0.5f, 0.45f));
        return;
    }
    engine::Log::line("area51: playing " + mapName_);
    // 2., 3.
    CreatedTiles(map->Layer1);
    CreatedTiles(map->Layer2);
    CreatedTiles(map->Layer3);
    CreatedMarkers(map->PhysicsLayer);
    start_ = PlayTestStart(*map);
    // 4. No tile at all: the last wall or "Back" sensor built.
    if (!start_ && ground_->numChildren() > 0) {
        // Markers join ground_ after the tiles, so its last child is a marker whenever one was
        // built.
        auto top = ground_->child(ground_->numChildren() - 1);
        start_ = engine::Point{top->x(), top->y()};
    }
    // 5. The whole screen answers touches.
    Screen = engine::Rect::create(touchLayer_, static_cast<float>(W), static_cast<float>(H), 1000, 1000);
    // Invisible but still hit-testable, so touches are caught without hiding the map.
    Screen->setAlpha(0);
    Screen->setHitTestable(true);
    Screen->setName("Screen");
    if (!start_) {
        engine::Log::line("area51: " + mapName_ + " has nothing to stand on");
        return;
    }
    // 6., 7.
    makeHero({start_->x, start_->y - kHeroAboveStart});
}

// The layer comes from each tile's own Table, not from the list it was stored in. Tiles are
// pictures and get no bodies; what blocks the hero comes from CreatedMarkers.
void PlayTestScene::CreatedTiles(const std::vector<TileRecord>& list) {
    if (!Tess1Sheet) return;
    for (const TileRecord& t : list) {
        if (!t.onTileSheet()) continue;
        engine::GroupPtr layer;
        switch (t.Table.code()) {
            case MapLayer::Layer1: layer = ground_; break;
            case MapLayer::Layer2: layer = decor_; break;
            case MapLayer::Layer3: layer = front_; break;
            // Inside the switch, continue goes on with the loop, so such a tile is not drawn at
            // all.
            default: continue;  // a layer the game has no place for
        }
        // Frames start at 1, so a stored 0 or a negative number is drawn as frame 1.
        auto img = engine::SheetImage::create(layer, Tess1Sheet, t.frame() > 0 ? t.frame() : 1);
        img->setPosition(static_cast<float>(t.X), static_cast<float>(t.Y));
        img->setScale(static_cast<float>(t.Xscale), static_cast<float>(t.Yscale));
        img->setRotation(static_cast<float>(t.Rotation));
    }
}

void PlayTestScene::CreatedMarkers(const std::vector<PhysicsRecord>& list) {
    for (const PhysicsRecord& m : list) {
        const MarkerKind kind = m.Tile.code();
        const bool wall = kind == MarkerKind::Front || kind == MarkerKind::Front2 || kind == MarkerKind::Front3;
        const bool back = kind == MarkerKind::Back;
        if (!wall && !back) continue;  // grass, chests and death zones are walked over here
        auto img = engine::Image::create(ground_, CodedText<MarkerKind>::canonical(kind));
        img->setPosition(static_cast<float>(m.X), static_cast<float>(m.Y));
        img->setVisible(false);
        img->setHitTestable(true);
        // The body carries this piece as its owner, which is how HeroCollision learns what was
        // touched; pieces_ keeps it for the life of the arena.
        auto piece = std::make_shared<ArenaPiece>();
        piece->back = back;
        piece->event = m.Event.code();
        piece->Map = m.target();
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.owner = piece;
        // A sensor reports contact without blocking, so the hero can walk into a Back area. Its
        // box is as large as the marker's hidden image. Walls keep the default fixture and stay
        // solid.
        if (back) def.fixtures = {engine::FixtureDef::box(img->width(), img->height()).sensor()};
        if (!physics_->addBody(img, def)) engine::Log::line("area51: " + m.Name + " has no body");
        pieces_.push_back(std::move(piece));
    }
}

// Places the hero at the given point, already raised by kHeroAboveStart: a start tile at y 100
// puts him at 83. With no look to load, Focus stays null and the pad is not started.
void PlayTestScene::makeHero(engine::Point at) {
    const SpriteSet* look = heroLook();
    if (!look) {
        engine::Log::line("area51: no hero look to walk with");
        return;
    }
    Focus = std::make_shared<HeroFocus>();
    Focus->sprite = makeSprite(front_, *look);
    Focus->sprite->setName("Hero");
    Focus->sprite->setSequence("WalkDown");
    Focus->sprite->setFrame(1);
    Focus->sprite->pause();
    Focus->sprite->setPosition(at.x, at.y);
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    // Without friction or bounce the hero slides along walls instead of sticking or springing
    // back. The fixed rotation keeps him upright, and the heavy damping stops him almost at once
    // when nothing drives him.
    def.fixtures = {engine::FixtureDef::circle(13).withDensity(1).withFriction(0).withBounce(0)};
    def.isFixedRotation = true;
    def.linearDamping = 100;
    if (auto body = physics_->addBody(Focus->sprite, def))
        scope() += body->addCollisionListener([this](const engine::CollisionEvent& e) { HeroCollision(e); });
    // The camera starts centred on the hero.
    world_->setPosition(240 - at.x, 160 - at.y);
    world_->lx = at.x;
    world_->ly = at.y;
}

void PlayTestScene::CreateOverworldUI() {
    later(kDpadAfterMs, [this] {
        // Focus is tested when the timer fires; it is null when there was no map, start or look,
        // and then there is no pad.
        if (Focus) EditorControl().Initialize(engine(), Focus, touchLayer_, world_, ui_);
    });
}

// contact_ counts the Back areas the hero is in. Stepping from one into an overlapping one goes 1,
// 2, 1, so he stays behind the decor until the last is left; at 0 he returns to the front group.
void PlayTestScene::HeroCollision(const engine::CollisionEvent& e) {
    auto piece = e.otherOwner<ArenaPiece>();
    if (e.phase == engine::CollisionPhase::Began) {
        if (!piece) return;
        if (piece->back) {
            ++contact_;
            // Behind the decor and the front tiles while inside.
            ground_->insert(Focus->sprite);
        }
        if (piece->isDoor()) goThroughDoor(piece->Map);
        return;
    }
    if (piece && piece->back) --contact_;
    // Held at zero, so a surplus end of contact cannot make the next entry count too low.
    if (contact_ <= 0) {
        contact_ = 0;
        front_->insert(Focus->sprite);
    }
}

void PlayTestScene::goThroughDoor(const std::string& target) {
    if (leaving_) return;
    // The target becomes a file name; and a door to a map that is gone leads nowhere.
    if (!AcceptMapName(target, "door")) return;
    if (!EditorMapExists(target)) {
        engine::Log::line("area51: the door's map " + target + ".json is not in the documents folder");
        if (systemSound.Error) engine::Audio::get().play(systemSound.Error);
        return;
    }
    // Set after both checks, so a door that is refused leaves the other doors and the editor
    // button working.
    leaving_ = true;
    engine::Log::line("area51: door to " + target);
    propertyBag.setProperty("Current Map", target);
    propertyBag.SaveToFile();
    // The delay lets the collision event finish before the scene is replaced.
    later(kDoorMs, [this] {
        EditorControl().Destroy();
        engine().scenes().gotoScene("area51");
    });
}

bool PlayTestScene::TestControl(engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began || leaving_) return true;
    leaving_ = true;
    // Covers the screen until the editor opens, so the pad gets no new touches during the wait.
    ScreenProtect = engine::Rect::create(ui_, static_cast<float>(W), static_cast<float>(H), 700, 700);
    ScreenProtect->setVisible(false);
    ScreenProtect->setHitTestable(true);
    scope() += ScreenProtect->addTouchListener(swallowTouch);
    scope() += ScreenProtect->addTapListener(swallowTap);
    later(kBackToEditorMs, [this] {
        EditorControl().Destroy();
        engine().scenes().gotoScene("editor");
    });
    return true;
}

bool PlayTestScene::PControl(engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began) return true;
    // The physics world itself is asked, with no second flag here, so the label cannot drift from
    // what is drawn.
    const bool on = !physics_->isDebugDrawing();
    physics_->setDebugDraw(on ? outlines_ : nullptr);
    Pdisplay->setText(on ? "Physics Show: On" : "Physics Show: Off");
    return true;
}

}  // namespace game
