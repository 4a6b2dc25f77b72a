// The canvas keeps the map as data and makes objects only of what the screen
// shows, plus the reach of the largest object around it: a 512 x 512 map has a
// quarter of a million cells and as many tiles, and building them all made
// opening, a layer switch or Snap take seconds. Items are looked up by bucket
// (CanvasStore) and lattice cells by column and row (CellGrid); as the view
// pans or zooms, objects are made for the buckets that come in and let go for
// those that leave. What a player sees does not change: an object is built as
// its item last showed, in its layer's drawing order.
#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "game/anim/LoadAnim.h"
#include "game/editor/EditorScene.h"

namespace game {

namespace {

constexpr float kCellAlpha = 0.25f;
constexpr float kPhysicsCellAlpha = 0.35f;
constexpr const char* kCellImage = "GFX/tile.png";
// Half a tile's diagonal: how far a tile of scale 1, turned, draws from its place.
constexpr float kTileReach = 16 * 1.4143f;

}  // namespace

EditorScene::CanvasLayer* EditorScene::canvasLayer(const engine::GroupPtr& group) {
    for (CanvasLayer& l : layers_)
        if (l.group == group) return &l;
    return nullptr;
}

EditorScene::CanvasLayer& EditorScene::layerOf(const CanvasItem& item) {
    switch (item.kind) {
        case CanvasItem::Kind::Cell: return layers_[0];
        case CanvasItem::Kind::PhysicsCell:
        case CanvasItem::Kind::Marker: return layers_[4];
        case CanvasItem::Kind::Tile: break;
    }
    // A table the editor does not know is drawn with the first layer.
    switch (item.table) {
        case MapLayer::Layer2: return layers_[2];
        case MapLayer::Layer3: return layers_[3];
        default: return layers_[1];
    }
}

std::size_t EditorScene::cellsOnGrid() const { return layers_[0].grid.count() + layers_[0].stored.size(); }

std::size_t EditorScene::itemsOnMap(CanvasItem::Kind kind) const {
    std::size_t n = 0;
    for (const CanvasLayer& l : layers_) {
        if (kind == l.cellKind) n += l.grid.count();
        l.stored.forEach([&](const CanvasItemPtr& i) { n += i->kind == kind; });
    }
    return n;
}

CanvasItemPtr EditorScene::newItem(CanvasItem::Kind kind, std::string image) {
    auto item = std::make_shared<CanvasItem>();
    item->kind = kind;
    item->image = std::move(image);
    item->order = nextOrder_++;
    return item;
}

void EditorScene::noteReach(float xScale, float yScale) {
    reach_ = std::max(reach_, kTileReach * std::max(std::abs(xScale), std::abs(yScale)));
}

void EditorScene::addToCanvas(const CanvasItemPtr& item, bool listen) {
    layerOf(*item).stored.add(item);
    showItem(item, listen);
    place(item);
}

CanvasItemPtr EditorScene::latticeCell(CanvasLayer& layer, int column, int row) {
    auto item = std::make_shared<CanvasItem>();
    item->kind = layer.cellKind;
    item->across = column;
    item->down = row;
    const MapLattice& g = layer.grid.lattice();
    item->at = {static_cast<float>(g.cellX(column)), static_cast<float>(g.cellY(row))};
    item->order = layer.grid.index(column, row) + 1;
    layer.cellsShown[layer.grid.index(column, row)] = item;
    showItem(item);
    return item;
}

void EditorScene::showItem(const CanvasItemPtr& item, bool listen) {
    engine::DisplayObjectPtr obj;
    switch (item->kind) {
        case CanvasItem::Kind::Cell:
        case CanvasItem::Kind::PhysicsCell: {
            auto img = engine::Image::create(nullptr, kCellImage);
            img->setAlpha(item->kind == CanvasItem::Kind::Cell ? kCellAlpha : kPhysicsCellAlpha);
            obj = img;
            break;
        }
        case CanvasItem::Kind::Tile: obj = engine::SheetImage::create(nullptr, Tess1Sheet, item->Tile); break;
        case CanvasItem::Kind::Marker: obj = engine::Image::create(nullptr, item->image); break;
    }
    obj->setPosition(item->at.x, item->at.y);
    obj->setScale(item->xScale, item->yScale);
    obj->setRotation(item->rotation);
    item->object = obj;
    items_[obj.get()] = item;
    if (listen) listenTo(item, true, true);
    // A lattice cell senses a snapping tile; one put back by a deletion does not.
    const bool cell = item->kind == CanvasItem::Kind::Cell || item->kind == CanvasItem::Kind::PhysicsCell;
    if (state_.isSnap && ((cell && item->latticeCell()) || item->sensor))
        giveSnapSensor(item, engine::BodyType::Kinematic);
}

void EditorScene::listenTo(const CanvasItemPtr& item, bool touches, bool taps) {
    const auto& obj = item->object;
    std::weak_ptr<CanvasItem> weak = item;
    using Kind = CanvasItem::Kind;
    const Kind kind = item->kind;
    if (touches)
        item->scope += obj->addTouchListener([this, weak, kind](engine::TouchEvent& e) {
            auto it = weak.lock();
            if (!it) return true;
            switch (kind) {
                case Kind::Cell: return PanOrPaint(it, e);
                case Kind::PhysicsCell: return CreatePhysics(it, e);
                default: return ObjectPan(it, e);
            }
        });
    // A cell of the tile grid takes no taps: they go on to the canvas.
    if (taps && kind != Kind::Cell)
        item->scope += obj->addTapListener([this, weak, kind](engine::TapEvent& t) {
            auto it = weak.lock();
            if (!it) return true;
            if (kind == Kind::Tile) return DeleteTile(it, t);
            if (kind == Kind::Marker) return PhysicsEvent(it, t);
            return true;
        });
}

void EditorScene::hideItem(const CanvasItemPtr& item) {
    const CanvasItemPtr keep = item;
    engine::DisplayObjectPtr obj = keep->object;
    if (!obj) return;
    keep->at = {obj->x(), obj->y()};
    keep->xScale = obj->xScale();
    keep->yScale = obj->yScale();
    keep->rotation = obj->rotation();
    forgetItem(*obj);
    obj->removeSelf();
    keep->object.reset();
    CanvasLayer& l = layerOf(*keep);
    if (keep->latticeCell()) l.cellsShown.erase(l.grid.index(keep->across, keep->down));
    else l.stored.refile(keep);
}

void EditorScene::place(const CanvasItemPtr& item) {
    const engine::GroupPtr& group = layerOf(*item).group;
    const auto& kids = group->children();
    auto orderOf = [this](const engine::DisplayObjectPtr& c) {
        auto it = items_.find(c.get());
        return it == items_.end() ? std::uint64_t{0} : it->second->order;
    };
    const std::uint64_t order = item->order;
    if (kids.empty() || orderOf(kids.back()) < order) {
        group->insert(item->object);
        return;
    }
    auto at = std::upper_bound(kids.begin(), kids.end(), order,
                               [&](std::uint64_t o, const engine::DisplayObjectPtr& c) { return o < orderOf(c); });
    group->insert(static_cast<int>(at - kids.begin()), item->object);
}

EditorScene::BucketRange EditorScene::rangeInView() const {
    if (!mapOpen()) return {};
    // The logical screen, never the bars: nothing is drawn there.
    const engine::Point a = MapCanvas->screenToLocal(0, 0), b = MapCanvas->screenToLocal(480, 320);
    const float x0 = std::min(a.x, b.x) - reach_, x1 = std::max(a.x, b.x) + reach_;
    const float y0 = std::min(a.y, b.y) - reach_, y1 = std::max(a.y, b.y) + reach_;
    return {CanvasStore::bucketOf(x0), CanvasStore::bucketOf(y0), CanvasStore::bucketOf(x1), CanvasStore::bucketOf(y1)};
}

void EditorScene::showInView() {
    const BucketRange want = rangeInView();
    if (want == shownRange_) return;
    // What a finger is on, or a pop-up is open for, stays wherever the view goes.
    const CanvasItemPtr held = canvasTouch_ ? strokeStart_.lock() : nullptr;
    const CanvasItemPtr target = state_.ListOpen ? Ftarget.lock() : nullptr;
    std::vector<CanvasItemPtr> leaving;
    for (const auto& [obj, item] : items_) {
        if (item == held || item == target) continue;
        const engine::Point p = item->position();
        if (!want.contains(CanvasStore::bucketOf(p.x), CanvasStore::bucketOf(p.y))) leaving.push_back(item);
    }
    for (const auto& item : leaving) hideItem(item);

    std::vector<CanvasItemPtr> coming;
    for (CanvasLayer& l : layers_) {
        coming.clear();
        for (int by = want.y0; by <= want.y1; ++by) {
            const double top = by * static_cast<double>(CanvasStore::kBucket);
            const CellGrid::Span rows = l.grid.rowsIn(top, top + CanvasStore::kBucket);
            for (int bx = want.x0; bx <= want.x1; ++bx) {
                if (shownRange_.contains(bx, by)) continue;
                if (!l.grid.empty()) {
                    const double left = bx * static_cast<double>(CanvasStore::kBucket);
                    const CellGrid::Span cols = l.grid.columnsIn(left, left + CanvasStore::kBucket);
                    for (int r = rows.first; r <= rows.last; ++r)
                        for (int c = cols.first; c <= cols.last; ++c)
                            if (l.grid.stands(c, r) && !l.cellsShown.count(l.grid.index(c, r)))
                                coming.push_back(latticeCell(l, c, r));
                }
                for (const auto& item : l.stored.in(bx, by))
                    if (!item->object) {
                        showItem(item);
                        coming.push_back(item);
                    }
            }
        }
        // In drawing order, so that a layer built whole is built in one pass.
        std::sort(coming.begin(), coming.end(), [](const auto& p, const auto& q) { return p->order < q->order; });
        for (const auto& item : coming) place(item);
    }
    shownRange_ = want;
}

}  // namespace game
