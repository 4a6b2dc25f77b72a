/*
 * Builds the editor's stage and supplies the helpers its other screens are made with. create()
 * stacks the canvas groups, ties them to layers_ and loads the settings, then Initialize either
 * reopens the map named by "Current Map" or plays a welcome line, and brings in the File button.
 * Canvas objects are tracked twice, by address in items_ and by place in their layer's grid or
 * store, and the removal methods keep both in step. Timers and tweens mostly hang on the scene's
 * scope, so delayed work ends with it.
 */
#include "game/editor/EditorScene.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/ui/ShrinkToFit.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"

namespace game {

namespace L = editor_layout;

namespace {

constexpr double kFadeMs = 250;
constexpr float kFadeRise = 10;
constexpr double kBubbleMs = 80;
constexpr float kBubbleShrink = 0.1f;

// The start-up line shown while no map is open.
constexpr double kWelcomeInAfterMs = 500;
constexpr double kWelcomeOutAtMs = 2200;
constexpr double kWelcomeOutMs = 500;
constexpr float kWelcomeRise = 20;

constexpr double kNoticeShownMs = 4000;

}  // namespace

EditorScene::EditorScene() = default;
EditorScene::~EditorScene() = default;

void EditorScene::create() {
    // 1. No gravity, no outlines.
    physics_ = std::make_unique<engine::PhysicsWorld>(0.f, 0.f);
    // The settings bag as the file has it: a scene of its own re-reads it.
    propertyBag.GetFromFile();
    // 2. The groups, bottom to top.
    MapCanvas = engine::Group::create(view);
    MapCanvas->setName("MapCanvas");
    GridLayer = engine::Group::create(MapCanvas);
    TileLayer1 = engine::Group::create(MapCanvas);
    TileLayer2 = engine::Group::create(MapCanvas);
    TileLayer3 = engine::Group::create(MapCanvas);
    MarkerLayer = engine::Group::create(MapCanvas);
    StartLayer = engine::Group::create(MapCanvas);
    OutlineLayer = engine::Group::create(MapCanvas);
    EditorInterface = engine::Group::create(view);
    EditorInterface->setName("EditorInterface");
    DisposeGroup = engine::Group::create(EditorInterface);
    const engine::GroupPtr itemLayers[] = {GridLayer, TileLayer1, TileLayer2, TileLayer3, MarkerLayer};
    // Position in layers_ carries meaning: 0 is the grid, which cellAt reads, 1 to 3 are the tiles
    // and 4 is the marker layer, whose cells are physics cells. The order of itemLayers must stay
    // the same.
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].group = itemLayers[i];
    layers_[4].cellKind = CanvasItem::Kind::PhysicsCell;
    // dropMap and removeItemsOf hand over what they discard; this step once a frame works through
    // it.
    scope() += engine().frames().add([this](const engine::FrameEvent&) { leftovers_.step(); });
    // 3. The editor's settings; a missing file gives the first-run record.
    settings_ = loadEditorSettings().value_or(EditorSettingsRecord{});
    // 4.
    Initialize();
}

void EditorScene::destroy() {
    holdStep_.cancel();
    physics_->setDebugDraw(nullptr);
    // The items' handlers go before the objects they were given to.
    items_.clear();
    // The layers hold item pointers of their own, so clearing items_ alone would not let the items
    // go.
    for (CanvasLayer& l : layers_) {
        l.stored.clear();
        l.cellsShown.clear();
    }
}

// The physics layer has no case of its own: it falls to the default and uses MarkerLayer.
const engine::GroupPtr& EditorScene::layer(MapLayer l) const {
    switch (l) {
        case MapLayer::Layer1: return TileLayer1;
        case MapLayer::Layer2: return TileLayer2;
        case MapLayer::Layer3: return TileLayer3;
        default: return MarkerLayer;
    }
}

// Three starts are possible. "none" plays the welcome line and then shows File; a map name opens
// that map and shows File at once; an empty, refused or unreadable name shows File with no map
// open.
void EditorScene::Initialize() {
    // 1. The tool bar's backdrop: black at the top edge, clear at its foot.
    auto band = engine::Rect::create(nullptr, 240, 37.5f, 600, 75);
    band->setFillGradient({engine::Color::rgb(0, 0, 0, 1), engine::Color::rgb(0, 0, 0, 0)});
    EditorInterface->insert(0, band);
    // 2. What none of the canvas's objects takes goes no further.
    scope() += MapCanvas->addTouchListener([](engine::TouchEvent&) { return true; });
    scope() += MapCanvas->addTapListener([](engine::TapEvent&) { return true; });
    // 3.
    if (settings_.BGM == "On") LoadBGM("BGM/store.mp3");
    // 5. The map the play-test or the last session left open.
    const std::string current = propertyBag.getProperty("Current Map");
    // Kept as a lambda that captures only the scene, so the welcome callbacks can carry a copy and
    // run it after Initialize has returned.
    auto makeFile = [this] {
        File = label(EditorInterface, ". F i l e  / /", L::kTextSize, L::kFile.x, L::kFile.y);
        File->setName("File");
        File->setAlpha(0);
        engine::TransitionParams in;
        in.time = kFadeMs;
        in.alpha = 1.f;
        // The listeners are added only when the fade is over, so File cannot be pressed while it
        // is still appearing.
        in.onComplete = [this] {
            scope() += File->addTouchListener([this](engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::Began) FileControl();
                return true;
            });
            scope() += File->addTapListener([](engine::TapEvent&) { return true; });
        };
        scope() += engine().transitions().to(File, in);
    };
    if (current != "none") {
        // An absent key reads as empty: there is simply nothing to reopen.
        if (!current.empty() && AcceptMapName(current, "open")) {
            if (auto map = LoadEditorMap(current + ".json")) {
                state_.MapLoaded = std::move(*map);
                // The status is set before MapView, which draws nothing unless a map is open.
                state_.status = MapStatus::Open;
                measureMapFile();
                ToolBar(true);
                MapView();
            }
        }
        makeFile();
        return;
    }
    Welcome = label(EditorInterface, ". I n i t i a l i z i n g  / /", L::kTitleSize, 240, 100);
    Welcome->setAlpha(0);
    later(kWelcomeInAfterMs, [this] {
        engine::TransitionParams in;
        in.time = kFadeMs;
        in.alpha = 1.f;
        scope() += engine().transitions().to(Welcome, in);
    });
    // The welcome line fades in from 500 to 750 ms and out from 2200 to 2700 ms; File then needs
    // another 250, so it answers from about 2950 ms.
    later(kWelcomeOutAtMs, [this, makeFile] {
        engine::TransitionParams out;
        out.time = kWelcomeOutMs;
        out.alpha = 0.f;
        out.y = Welcome->y() - kWelcomeRise;
        out.onComplete = [this, makeFile] {
            Welcome->removeSelf();
            makeFile();
        };
        scope() += engine().transitions().to(Welcome, out);
    });
}

void EditorScene::LoadBGM(const std::string& path) {
    // The editor's music is channel 1 alone; the game's other two stay quiet here.
    if (path == "none") StopMusic();
    else PlayMusic(1, path);
}

// Click sound and a short dip in size: from scale 1 to 0.9 in 80 ms and back in another 80. The
// sound plays even when there is no object to move. bubbles_ remembers the rest size for as long
// as the movement lasts.
void EditorScene::Bubble(const engine::DisplayObjectPtr& obj) {
    play(systemSound.Click);
    if (!obj || obj->removed()) return;
    Bubbling& b = bubbles_[obj.get()];
    if (b.tween) {
        // A press while the last one still shows: start again from the rest size.
        b.tween.cancel();
        // Without this a press at scale 0.95 would record 0.95 as the rest size, and quick presses
        // would leave the object smaller each time.
        obj->setScale(b.baseX, b.baseY);
    }
    b.baseX = obj->xScale();
    b.baseY = obj->yScale();
    engine::TransitionParams shrink;
    shrink.time = kBubbleMs;
    shrink.xScale = b.baseX - kBubbleShrink;
    shrink.yScale = b.baseY - kBubbleShrink;
    // The callbacks hold the object weakly, so an animation does not keep a removed object alive.
    std::weak_ptr<engine::DisplayObject> weak = obj;
    shrink.onComplete = [this, weak] {
        auto o = weak.lock();
        if (!o) return;
        // Looked up again, not captured: the entry may have been erased since the shrink began.
        Bubbling& bb = bubbles_[o.get()];
        engine::TransitionParams grow;
        grow.time = kBubbleMs;
        grow.xScale = bb.baseX;
        grow.yScale = bb.baseY;
        grow.onComplete = [this, weak] {
            // The key is a bare address, so the entry goes once the object is at rest; an object
            // created later at the same address must not find it.
            if (auto o2 = weak.lock()) bubbles_.erase(o2.get());
        };
        bb.tween = engine().transitions().to(o, grow);
    };
    b.tween = engine().transitions().to(obj, shrink);
}

std::shared_ptr<engine::Text> EditorScene::label(const engine::GroupPtr& parent, const std::string& text, float size,
                                                 float x, float y, bool leftAligned) {
    engine::TextOptions o;
    o.text = text;
    o.font = "default";  // every text of the editor
    o.size = size;
    auto t = engine::Text::create(parent, o, x, y);
    // With this anchor x is where the text starts; otherwise x is its centre.
    if (leftAligned) t->setAnchor(0, 0.5f);
    return t;
}

void EditorScene::keepOnScreen(engine::Text& t) {
    // The room a centred one-line label has between where it stands and the
    // screen's edges, a small margin kept.
    constexpr float kMargin = 5, kWidth = 480;
    // The nearer edge decides, because a centred text grows both ways. At x = 290 the right edge
    // is 190 away, which leaves 2 * (190 - 5) = 370.
    const float room = 2 * (std::min(t.x(), kWidth - t.x()) - kMargin);
    // A label standing on the margin or beyond has no room to fit into and is left at its size.
    if (room > 0) FitToWidth(t, room);
}

// A touch target that is never drawn: hidden objects are passed over by touches unless they are
// marked hit-testable.
std::shared_ptr<engine::Rect> EditorScene::hitArea(const engine::GroupPtr& parent, float x, float y, float w,
                                                   float h) {
    auto r = engine::Rect::create(parent, x, y, w, h);
    r->setVisible(false);
    r->setHitTestable(true);
    return r;
}

// Fades an object in to where it stands, or out and away. Going in, the caller must have placed it
// first, since its present y becomes the end point: an object at 52 starts at 62 and rises. Going
// out it sinks by the same 10 and is then removed from its parent.
void EditorScene::Fade(const engine::DisplayObjectPtr& obj, bool in) {
    if (!obj || obj->removed()) return;
    engine::TransitionParams p;
    p.time = kFadeMs;
    if (in) {
        // Made where it belongs: it comes up from a little below.
        obj->setAlpha(0);
        // The fade ends at full opacity whatever alpha the object had before.
        p.alpha = 1.f;
        p.y = obj->y();
        obj->setY(obj->y() + kFadeRise);
    } else {
        p.alpha = 0.f;
        p.y = obj->y() + kFadeRise;
        std::weak_ptr<engine::DisplayObject> weak = obj;
        p.onComplete = [weak] {
            if (auto o = weak.lock()) o->removeSelf();
        };
    }
    // The tween is the object's own: a removed object ends it.
    scope() += engine().transitions().to(obj, p);
}

// Runs fn once after the delay, unless the scene's scope ends first. The caller gets no handle to
// cancel it, so fn has to check for itself that what it acts on still holds.
void EditorScene::later(double ms, std::function<void()> fn) {
    scope() += engine().timers().performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

void EditorScene::notice(const std::string& text) {
    engine::Log::line("editor: " + text);
    play(systemSound.Error);
    if (noticeLine) noticeLine->removeSelf();
    noticeLine = label(EditorInterface, text, L::kTextSize, L::kNotice.x, L::kNotice.y);
    keepOnScreen(*noticeLine);
    noticeLine->setName("Notice");
    noticeLine->setColor(engine::Color::rgb(1, 0.45f, 0.4f));
    // Each notice has its own timer, and a timer fades only the line it was started for. With
    // notices at 0 and 3000 ms, the first timer finds another line at 4000 and leaves it, so the
    // second stays until 7000.
    std::weak_ptr<engine::Text> shown = noticeLine;
    later(kNoticeShownMs, [this, shown] {
        if (auto t = shown.lock(); t && t == noticeLine) Fade(t, false);
    });
}

void EditorScene::play(const engine::SoundPtr& sound) {
    if (sound) engine::Audio::get().play(sound);
}

// Cuts every tie to a canvas object except its place in the display and in its layer: the item's
// handlers, its physics body and any running bubble. Callers do the rest. An object that is no
// item loses only its bubble entry.
void EditorScene::forgetItem(const engine::DisplayObject& obj) {
    auto it = items_.find(&obj);
    if (it != items_.end()) {
        // Moved out before the erase, so the item is still alive while its scope is cancelled and
        // its body removed.
        CanvasItemPtr keep = std::move(it->second);  // the caller's handler may hold the last reference
        items_.erase(it);
        keep->scope.cancelAll();
        if (auto b = engine::Body::of(*keep->object)) b->remove();
    }
    bubbles_.erase(&obj);
}

void EditorScene::removeItem(const CanvasItemPtr& item) {
    if (!item) return;
    // The argument may refer to a pointer inside one of the containers erased from below, so a
    // copy keeps the item alive to the end.
    const CanvasItemPtr keep = item;
    // The removed object stays with the item: a handler still holding it sees it gone.
    if (engine::DisplayObjectPtr obj = keep->object) {
        // Comes before removeSelf because items_ and bubbles_ are keyed by the object's address.
        forgetItem(*obj);
        obj->removeSelf();
    }
    CanvasLayer& l = layerOf(*keep);
    // A lattice cell is known by column and row and has to leave both the grid and cellsShown, the
    // two places cellAt consults; anything else sits in the layer's store.
    if (keep->latticeCell()) {
        l.grid.take(keep->across, keep->down);
        l.cellsShown.erase(l.grid.index(keep->across, keep->down));
    } else {
        l.stored.remove(*keep);
    }
}

// The bulk form of removeItem, for a whole group. Each object is forgotten while the group still
// holds it, then all are removed together. A group that belongs to no canvas layer just loses its
// objects.
void EditorScene::removeItemsOf(const engine::GroupPtr& group) {
    for (const auto& obj : group->children()) forgetItem(*obj);
    group->removeAll();
    if (CanvasLayer* l = canvasLayer(group)) {
        // Handed over in bucket-sized portions, so emptying a large map need not release
        // everything in this call.
        leftovers_.take(l->stored.takeAll(), CanvasStore::kCellsPerBucket);
        l->grid.clear();
        l->cellsShown.clear();
    }
    viewChanged();
}

CanvasItemPtr EditorScene::itemOf(const engine::DisplayObject& obj) const {
    auto it = items_.find(&obj);
    return it == items_.end() ? nullptr : it->second;
}

std::vector<CanvasItemPtr> EditorScene::items(CanvasItem::Kind kind) const {
    std::vector<CanvasItemPtr> out;
    // In drawing order, layer by layer, so tests see what the screen shows.
    for (const auto& g : {GridLayer, TileLayer1, TileLayer2, TileLayer3, MarkerLayer})
        for (const auto& obj : g->children())
            if (auto item = itemOf(*obj); item && item->kind == kind) out.push_back(item);
    return out;
}

// Null has two meanings here: no cell stands at that place, or one stands there but has no item in
// cellsShown.
CanvasItemPtr EditorScene::cellAt(int column, int row) const {
    const CanvasLayer& l = layers_[0];
    if (!l.grid.stands(column, row)) return nullptr;
    auto it = l.cellsShown.find(l.grid.index(column, row));
    return it == l.cellsShown.end() ? nullptr : it->second;
}

// The object's own origin carried through every parent's transform, so pan and zoom are included.
engine::Point EditorScene::screenOf(const engine::DisplayObject& obj) const {
    return obj.localToScreen().apply({0, 0});
}

// Searches the interface depth first and from the last child back, so of two equal texts the one
// drawn on top is found. The whole text must match.
std::shared_ptr<engine::Text> EditorScene::findText(const std::string& text) const {
    std::function<std::shared_ptr<engine::Text>(const engine::GroupPtr&)> walk =
        [&](const engine::GroupPtr& g) -> std::shared_ptr<engine::Text> {
        const auto& kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (auto t = std::dynamic_pointer_cast<engine::Text>(*it); t && t->text() == text) return t;
            if ((*it)->isGroup())
                if (auto t = walk(std::static_pointer_cast<engine::Group>(*it))) return t;
        }
        return nullptr;
    };
    return walk(EditorInterface);
}

// Both sides go through GridSide, so the lattice lies within 0 to 512 whatever the map file says.
MapLattice EditorScene::lattice() const {
    return MapLattice{GridSide(state_.MapLoaded.Settings.Width), GridSide(state_.MapLoaded.Settings.Height)};
}

engine::Point EditorScene::canvasPoint(float sx, float sy) const { return MapCanvas->screenToLocal(sx, sy); }

void EditorScene::centreOnFocus() {
    const auto s = static_cast<float>(scaleOf(state_.Zoom));
    const engine::Point f = state_.Focus.value_or(engine::Point{0, 0});
    // Solves position + focus * scale = (240, 160), the middle of the screen. With s at 0.5 and
    // the focus at (100, 50) the canvas goes to (190, 135), and 190 + 50 = 240, 135 + 25 = 160.
    MapCanvas->setPosition(240 - f.x * s, 160 - f.y * s);
}

// Scales the canvas about its own origin and leaves its position alone, so the view shifts unless
// centreOnFocus follows, as it does in MapView.
void EditorScene::applyZoom(ScaleStep zoom) {
    state_.Zoom = zoom;
    const auto s = static_cast<float>(scaleOf(zoom));
    MapCanvas->setScale(s, s);
}

}  // namespace game
