// The canvas: the two grids, objects built from the map's records, and the
// gesture that decides between panning and painting.
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/editor/EditorScene.h"

namespace game {

namespace {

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

CanvasItemPtr EditorScene::restoreCell(engine::Point at, CanvasItem::Kind kind) {
    // A cell put back by a deletion has no column or row, and no sensor.
    CanvasItemPtr cell = newItem(kind);
    cell->at = at;
    addToCanvas(cell);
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
    layers_[0].grid.reset(grid);
    // The focus goes to the centre cell.
    const LatticeCell centre = lattice().centre();
    if (layers_[0].grid.stands(centre.column, centre.row))
        state_.Focus = engine::Point{static_cast<float>(grid.cellX(centre.column)), static_cast<float>(grid.cellY(centre.row))};
}

void EditorScene::CreatePTiles(int width, int height) {
    removeItemsOf(GridLayer);
    layers_[4].grid.reset(MapLattice{width, height});
}

CanvasItemPtr EditorScene::buildMarker(const PhysicsRecord& rec) {
    CanvasItemPtr m = newItem(CanvasItem::Kind::Marker, markerImage(rec));
    m->at = {static_cast<float>(rec.X), static_cast<float>(rec.Y)};
    m->table = rec.Table.code();
    m->Name = rec.Name;
    layers_[4].stored.add(m);
    return m;
}

CanvasItemPtr EditorScene::buildTile(const TileRecord& rec) {
    if (!Tess1Sheet) {
        engine::Log::line("editor: the tile sheet is not loaded; " + rec.Name + " is not drawn");
        return nullptr;
    }
    CanvasItemPtr t = newItem(CanvasItem::Kind::Tile);
    t->table = rec.Table.code();
    t->Name = rec.Name;
    // The frame the sheet can show, as its image would clamp it.
    t->Tile = std::clamp(rec.frame() > 0 ? rec.frame() : 1, 1, std::max(1, Tess1Sheet->frameCount()));
    t->at = {static_cast<float>(rec.X), static_cast<float>(rec.Y)};
    t->xScale = static_cast<float>(rec.Xscale);
    t->yScale = static_cast<float>(rec.Yscale);
    t->rotation = static_cast<float>(rec.Rotation);
    noteReach(t->xScale, t->yScale);
    layerOf(*t).stored.add(t);
    if (rec.isPlayerStart()) {
        t->PlayerStart = true;
        makeStartMarker(t->at);
    }
    return t;
}

void EditorScene::CreatedTiles(MapLayer list) {
    viewChanged();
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
    showInView();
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
