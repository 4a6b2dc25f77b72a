// The canvas: the two grids, objects built from the map's records, and the
// gesture that decides between panning and painting.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/editor/EditorScene.h"

namespace game {

namespace {

constexpr float kCellAlpha = 0.25f;
constexpr float kPhysicsCellAlpha = 0.35f;
constexpr float kStartAlpha = 0.5f;
constexpr float kSnapSquare = 7;

// The image a marker shows: its loot's, else its kind's. A kind this build does
// not know shows as a wall marker; its text is never taken as a path.
std::string markerImage(const PhysicsRecord& rec) {
    if (rec.LootType) {
        const LootKind k = rec.LootType->code();
        if (k == LootKind::Grass) return "GFX/grass.png";
        if (k == LootKind::Random || k == LootKind::OneTime) return "GFX/chest.png";
    }
    const MarkerKind kind = rec.Tile.code() == MarkerKind::Other ? MarkerKind::Front : rec.Tile.code();
    return CodedText<MarkerKind>::canonical(kind);
}

}  // namespace

CanvasItemPtr EditorScene::makeCell(engine::Point at, int across, int down) {
    auto img = engine::Image::create(GridLayer, "GFX/tile.png");
    img->setPosition(at.x, at.y);
    img->setAlpha(kCellAlpha);
    CanvasItemPtr cell = addItem(CanvasItem::Kind::Cell, img);
    cell->across = across;
    cell->down = down;
    std::weak_ptr<CanvasItem> weak = cell;
    cell->scope += img->addTouchListener([this, weak](engine::TouchEvent& e) {
        auto c = weak.lock();
        return c ? PanOrPaint(c, e) : true;
    });
    // A cell put back by a deletion has no column or row, and no sensor.
    if (state_.isSnap && across > 0) giveSnapSensor(cell, engine::BodyType::Kinematic);
    return cell;
}

CanvasItemPtr EditorScene::makePhysicsCell(engine::Point at, bool withSensor) {
    auto img = engine::Image::create(MarkerLayer, "GFX/tile.png");
    img->setPosition(at.x, at.y);
    img->setAlpha(kPhysicsCellAlpha);
    CanvasItemPtr cell = addItem(CanvasItem::Kind::PhysicsCell, img);
    std::weak_ptr<CanvasItem> weak = cell;
    cell->scope += img->addTouchListener([this, weak](engine::TouchEvent& e) {
        auto c = weak.lock();
        return c ? CreatePhysics(c, e) : true;
    });
    cell->scope += img->addTapListener([](engine::TapEvent&) { return true; });
    if (state_.isSnap && withSensor) giveSnapSensor(cell, engine::BodyType::Kinematic);
    return cell;
}

void EditorScene::giveSnapSensor(const CanvasItemPtr& item, engine::BodyType type) {
    engine::BodyDef def;
    def.type = type;
    def.fixtures = {engine::FixtureDef::box(kSnapSquare, kSnapSquare).sensor()};
    // A held object is moved by hand; asleep it would stop seeing the cells it crosses.
    def.isSleepingAllowed = false;
    auto body = physics_->addBody(item->object, def);
    if (!body || type != engine::BodyType::Dynamic) return;
    std::weak_ptr<CanvasItem> weak = item;
    item->scope += body->addCollisionListener([this, weak](const engine::CollisionEvent& e) {
        if (auto it = weak.lock()) SnapCollision(it, e);
    });
}

void EditorScene::CreateTiles(int width, int height) {
    removeItemsOf(GridLayer);
    const MapLattice grid{width, height};
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c <= grid.columns(); ++c) makeCell({static_cast<float>(grid.cellX(c)), static_cast<float>(grid.cellY(r))}, c, r);
    // The focus goes to the centre cell, looked for from the last cell built.
    const LatticeCell centre = lattice().centre();
    const auto& kids = GridLayer->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto cell = itemOf(**it);
        if (cell && cell->across == centre.column && cell->down == centre.row) {
            state_.Focus = engine::Point{(*it)->x(), (*it)->y()};
            break;
        }
    }
}

void EditorScene::CreatePTiles(int width, int height) {
    removeItemsOf(GridLayer);
    const MapLattice grid{width, height};
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c <= grid.columns(); ++c)
            makePhysicsCell({static_cast<float>(grid.cellX(c)), static_cast<float>(grid.cellY(r))}, true);
}

CanvasItemPtr EditorScene::buildMarker(const PhysicsRecord& rec) {
    auto img = engine::Image::create(MarkerLayer, markerImage(rec));
    img->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
    CanvasItemPtr m = addItem(CanvasItem::Kind::Marker, img);
    m->table = rec.Table.code();
    m->Name = rec.Name;
    std::weak_ptr<CanvasItem> weak = m;
    m->scope += img->addTouchListener([this, weak](engine::TouchEvent& e) {
        auto it = weak.lock();
        return it ? ObjectPan(it, e) : true;
    });
    m->scope += img->addTapListener([this, weak](engine::TapEvent& t) {
        auto it = weak.lock();
        return it ? PhysicsEvent(it, t) : true;
    });
    return m;
}

CanvasItemPtr EditorScene::buildTile(const TileRecord& rec) {
    if (!Tess1Sheet) {
        engine::Log::line("editor: the tile sheet is not loaded; " + rec.Name + " is not drawn");
        return nullptr;
    }
    const MapLayer table = rec.Table.code();
    engine::GroupPtr group = table == MapLayer::Other ? nullptr : layer(table);
    if (!group) group = TileLayer1;
    auto img = engine::SheetImage::create(group, Tess1Sheet, rec.frame() > 0 ? rec.frame() : 1);
    img->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
    img->setScale(static_cast<float>(rec.Xscale), static_cast<float>(rec.Yscale));
    img->setRotation(static_cast<float>(rec.Rotation));
    CanvasItemPtr t = addItem(CanvasItem::Kind::Tile, img);
    t->table = table;
    t->Name = rec.Name;
    t->Tile = img->frameNumber();
    std::weak_ptr<CanvasItem> weak = t;
    t->scope += img->addTouchListener([this, weak](engine::TouchEvent& e) {
        auto it = weak.lock();
        return it ? ObjectPan(it, e) : true;
    });
    t->scope += img->addTapListener([this, weak](engine::TapEvent& tap) {
        auto it = weak.lock();
        return it ? DeleteTile(it, tap) : true;
    });
    if (rec.isPlayerStart()) {
        t->PlayerStart = true;
        makeStartMarker({img->x(), img->y()});
    }
    return t;
}

void EditorScene::CreatedTiles(MapLayer list) {
    // From the last record to the first: after a rebuild an earlier record lies on top.
    if (list == MapLayer::Physics) {
        const auto& recs = state_.MapLoaded.PhysicsLayer;
        for (auto it = recs.rbegin(); it != recs.rend(); ++it) buildMarker(*it);
        return;
    }
    const std::vector<TileRecord>* recs = tileList(list);
    if (!recs) return;
    for (auto it = recs->rbegin(); it != recs->rend(); ++it)
        if (it->onTileSheet()) buildTile(*it);
}

void EditorScene::makeStartMarker(engine::Point at) {
    if (PstartLoc) PstartLoc->removeSelf();
    PstartLoc = engine::Image::create(StartLayer, "GFX/pstart.png");
    PstartLoc->setPosition(at.x, at.y);
    PstartLoc->setAlpha(kStartAlpha);
}

void EditorScene::startHold(const CanvasItemPtr& target, engine::Point at, const engine::TouchEvent& e) {
    canvasTouch_ = e.id;
    state_.tPan = state_.tPaint = false;
    state_.Starter = at;
    state_.hold.start({e.x, e.y});
    strokeStart_ = target;
    startPan(e);
}

void EditorScene::startPan(const engine::TouchEvent& e) {
    state_.canvasOffset = {e.x - MapCanvas->x(), e.y - MapCanvas->y()};
}

void EditorScene::panTo(const engine::TouchEvent& e) {
    MapCanvas->setPosition(e.x - state_.canvasOffset.x, e.y - state_.canvasOffset.y);
}

bool EditorScene::canvasGesture(const engine::TouchEvent& e) const {
    return e.phase == engine::TouchPhase::Began || (canvasTouch_ && *canvasTouch_ == e.id);
}

void EditorScene::endGesture(const engine::TouchEvent& e) {
    canvasTouch_.reset();
    endedTouch_ = EndedTouch{e.id, engine().frame()};
}

bool EditorScene::canvasTap(const engine::TapEvent& t) const {
    return endedTouch_ && endedTouch_->id == t.id && endedTouch_->frame == engine().frame();
}

bool EditorScene::PanOrPaint(const CanvasItemPtr& cell, engine::TouchEvent& e) {
    return cellGesture(cell, e, &EditorScene::paintCell);
}

bool EditorScene::cellGesture(const CanvasItemPtr& cell, engine::TouchEvent& e,
                              void (EditorScene::*paint)(const CanvasItemPtr&)) {
    using engine::TouchPhase;
    if (!canvasGesture(e)) return true;
    switch (e.phase) {
        case TouchPhase::Began:
            state_.Focus = engine::Point{cell->object->x(), cell->object->y()};
            startHold(cell, *state_.Focus, e);
            holdStep_ = engine().frames().add([this](const engine::FrameEvent&) { CalculateHold(); });
            break;
        case TouchPhase::Moved:
            fingerMoved(e);
            if (state_.tPan) panTo(e);
            else if (state_.tPaint && !state_.FullDelete) (this->*paint)(cell);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A tap, or the last cell of a stroke; a pan ends where the finger is.
            if (state_.tPan) panTo(e);
            else if (!state_.FullDelete) (this->*paint)(cell);
            holdStep_.cancel();
            state_.hold.stop();
            state_.tPan = state_.tPaint = false;
            endGesture(e);
            break;
    }
    return true;
}

void EditorScene::fingerMoved(const engine::TouchEvent& e) {
    state_.Starter = canvasPoint(e.x, e.y);
    if (state_.hold.fingerAt({e.x, e.y}) != HoldDecision::Verdict::Moved) return;
    holdStep_.cancel();
    state_.tPan = false;
    state_.tPaint = !state_.FullDelete;
    // The stroke starts where the finger went down.
    if (state_.tPaint) paintStrokeStart();
}

void EditorScene::CalculateHold() {
    if (state_.hold.frame() == HoldDecision::Verdict::Held) {
        state_.tPan = true;
        state_.tPaint = false;
        engine::Log::line("PAN");
    }
    if (!state_.hold.running()) holdStep_.cancel();
}

bool EditorScene::PanBack(engine::TouchEvent& e) {
    using engine::TouchPhase;
    if (e.phase == TouchPhase::Began) {
        startPan(e);
        // The drag stays with the background wherever the finger goes.
        engine().touch().setFocus(PanFromBack, e.id);
    } else if (e.phase == TouchPhase::Moved) {
        panTo(e);
    }
    return true;
}

}  // namespace game
