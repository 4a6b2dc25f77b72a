// Tiles on the canvas: painting, moving, snapping, deleting and the tile menu.
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorScene.h"
#include "game/map/MapPainting.h"

namespace game {

namespace L = editor_layout;

namespace {

// SnapCollision waits this long before SnapResolve removes the body and moves the object, so
// neither happens inside the collision callback.
constexpr double kSnapResolveMs = 10;

bool isTileLayer(MapLayer l) { return l == MapLayer::Layer1 || l == MapLayer::Layer2 || l == MapLayer::Layer3; }

// Searches from the end, so of several records with one name the last added wins. The pointer
// leads into the vector: adding to or erasing from that list can invalidate it.
template <class Record>
Record* findLast(std::vector<Record>& list, const std::string& name) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

template <class Record>
bool eraseLast(std::vector<Record>& list, const std::string& name) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Name != name) continue;
        // A reverse iterator's base() is one place past its element: for the record at index 2
        // it.base() is index 3, and stepping on first gives index 2, the one to erase.
        list.erase(std::next(it).base());
        return true;
    }
    return false;
}

}  // namespace

std::vector<TileRecord>* EditorScene::tileList(MapLayer l) {
    switch (l) {
        case MapLayer::Layer1: return &state_.MapLoaded.Layer1;
        case MapLayer::Layer2: return &state_.MapLoaded.Layer2;
        case MapLayer::Layer3: return &state_.MapLoaded.Layer3;
        default: return nullptr;
    }
}

// Layer1 is searched first, so a name found there hides the same name on a higher layer. tileList
// has a list for each of these three layers, hence no null check.
TileRecord* EditorScene::tileRecord(const std::string& name) {
    for (MapLayer l : {MapLayer::Layer1, MapLayer::Layer2, MapLayer::Layer3})
        if (TileRecord* r = findLast(*tileList(l), name)) return r;
    return nullptr;
}

PhysicsRecord* EditorScene::markerRecord(const std::string& name) {
    return findLast(state_.MapLoaded.PhysicsLayer, name);
}

// Changes X and Y but leaves Ox and Oy alone, so restoreCellOf can still tell where a moved object
// was first placed. An item without a record of its name is skipped.
void EditorScene::updateRecordPosition(const CanvasItem& item) {
    const auto x = static_cast<double>(item.object->x()), y = static_cast<double>(item.object->y());
    if (item.kind == CanvasItem::Kind::Tile) {
        if (TileRecord* r = tileRecord(item.Name)) r->X = x, r->Y = y;
    } else if (item.kind == CanvasItem::Kind::Marker) {
        if (PhysicsRecord* r = markerRecord(item.Name)) r->X = x, r->Y = y;
    }
}

void EditorScene::paintCell(const CanvasItemPtr& cell) {
    // The physics layer paints markers; a tile-grid cell there takes nothing.
    if (!isTileLayer(state_.CurrentLayer) || !cell->shown()) return;
    // Room for another record is asked before the cell is removed; otherwise a full map would lose
    // the cell and gain no tile. The final true tells paintTile that this has been done.
    if (!mapOpen() || !Tess1Sheet || !roomForRecord()) return;
    const engine::Point at{cell->object->x(), cell->object->y()};
    removeItem(cell);
    paintTile(at, 200, 200, true);
}

// Puts a tile of the current brush on the current layer and adds its record to the map. The answer
// is nullptr when that layer holds no tiles, no map is open, the sheet is missing or there is no
// room for a record.
CanvasItemPtr EditorScene::paintTile(engine::Point at, double panAfterMs, double tapAfterMs, bool counted) {
    std::vector<TileRecord>* list = tileList(state_.CurrentLayer);
    if (!list || !mapOpen() || !Tess1Sheet) return nullptr;
    if (!counted && !roomForRecord()) return nullptr;
    state_.Focus = at;
    CanvasItemPtr t = newItem(CanvasItem::Kind::Tile);
    t->table = state_.CurrentLayer;
    t->Tile = state_.CurrentTile;
    t->at = at;
    t->xScale = t->yScale = static_cast<float>(scaleOf(state_.Size));
    // Stays at the painted spot when the tile is dragged away; restoreCellOf puts the empty cell
    // back there.
    t->origin = at;
    t->sensor = state_.isSnap;
    // Its handlers come a moment later, so the touch that painted it does not take it too.
    addToCanvas(t, false);
    const std::weak_ptr<engine::DisplayObject> painted = t->object;
    std::weak_ptr<CanvasItem> weak = t;
    auto listen = [this, weak, painted](bool touches) {
        auto it = weak.lock();
        // Built again since (out of view and back), it has its handlers already.
        if (!it || !it->shown() || it->object != painted.lock()) return;
        listenTo(it, touches, !touches);
    };
    // A delay of 0 attaches the handler at once. A cell's 200, 200 holds back both pan and tap, a
    // stroke's 0, 200 only the tap, and DeleteTile's 100, 0 only the pan.
    if (panAfterMs > 0) later(panAfterMs, [listen] { listen(true); });
    else listen(true);
    if (tapAfterMs > 0) later(tapAfterMs, [listen] { listen(false); });
    else listen(false);

    RecordNamer names(state_.MapLoaded);
    // The name is the sole link between the item and its record: moving, turning and deleting look
    // the record up by it, so both must get the same one.
    t->Name = names.tile();
    list->push_back(paintedTile(state_.CurrentTile, at.x, at.y, state_.CurrentLayer, scaleOf(state_.Size), t->Name));
    return t;
}

void EditorScene::paintStrokeStart() {
    auto s = strokeStart_.lock();
    if (!s || !s->shown()) return;
    switch (s->kind) {
        case CanvasItem::Kind::Cell: paintCell(s); break;
        case CanvasItem::Kind::PhysicsCell: paintMarker(s); break;
        // A tile of another layer gets a new one at its own position on the current layer; one
        // already on the current layer is left as it is.
        case CanvasItem::Kind::Tile:
            if (isTileLayer(state_.CurrentLayer) && s->table != state_.CurrentLayer)
                paintTile({s->object->x(), s->object->y()}, 0, 200);
            break;
        case CanvasItem::Kind::Marker: break;
    }
}

// Began starts the hold, ObjectHold turns a long enough one into tPan, and Moved then deletes,
// drags or paints according to the mode. The end of the touch clears the modes and writes the
// position to the record.
bool EditorScene::ObjectPan(const CanvasItemPtr& item, engine::TouchEvent& e) {
    using engine::TouchPhase;
    if (!canvasGesture(e)) return true;
    const auto& obj = item->object;
    auto& touch = engine().touch();
    switch (e.phase) {
        case TouchPhase::Began: {
            const engine::Point at{obj->x(), obj->y()};
            state_.Focus = at;
            startHold(item, at, e);
            const engine::Point finger = canvasPoint(e.x, e.y);
            // Keeps the grabbed point under the finger. With the object at 100,100 and the finger
            // at 110,95 the offset is 10,-5; a move to 150,120 then puts the object at 140,125.
            state_.heldOffset = {finger.x - at.x, finger.y - at.y};
            // The hold is judged once a frame, so a finger that rests still is timed without
            // needing a Moved event.
            holdStep_ = engine().frames().add([this](const engine::FrameEvent&) { ObjectHold(); });
            // Held from the start: a first move that outruns a small tile still reaches it.
            touch.setFocus(obj, e.id);
            if (state_.isSnap) {
                item->snapped = false;
                item->sensor = false;  // the held one's body goes when it is let go
                giveSnapSensor(item, engine::BodyType::Dynamic);
            }
            break;
        }
        case TouchPhase::Moved: {
            // True while the hold is still undecided before this move. Compared with its state
            // after fingerMoved, it singles out the move that began the stroke, which must not
            // paint a second tile here.
            const bool decided = state_.hold.running();
            fingerMoved(e);
            // The stroke's start has been painted over if it was this object.
            const bool paintedHere = decided && !state_.hold.running() && state_.tPaint;
            touch.setFocus(obj, e.id);
            const bool current = item->table == state_.CurrentLayer;
            // Delete mode is tested first, so a move in it neither drags nor paints.
            if (state_.FullDelete) {
                if (current) deleteObject(item);
                touch.setFocus(nullptr, e.id);
            } else if (state_.tPan && current) {
                const engine::Point finger = canvasPoint(e.x, e.y);
                obj->setPosition(finger.x - state_.heldOffset.x, finger.y - state_.heldOffset.y);
                if (item->PlayerStart && PstartLoc) PstartLoc->setPosition(obj->x(), obj->y());
            } else if (state_.tPaint) {
                if (!current && !paintedHere && isTileLayer(state_.CurrentLayer) &&
                    item->kind == CanvasItem::Kind::Tile)
                    paintTile({obj->x(), obj->y()}, 0, 200);
                // Releasing the focus lets the finger's next moves reach the other objects it
                // passes over, so one stroke can paint several places.
                touch.setFocus(nullptr, e.id);
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            holdStep_.cancel();
            state_.hold.stop();
            if (state_.isSnap) {
                if (auto b = engine::Body::of(*obj)) b->remove();
                item->snapped = false;
            }
            state_.tPan = state_.tPaint = false;
            // A drag shifts just the object on screen; its record gets the final position here,
            // for a cancelled touch as well as a lifted one.
            updateRecordPosition(*item);
            if (state_.FullDelete && item->table == state_.CurrentLayer) deleteObject(item);
            touch.setFocus(nullptr, e.id);
            endGesture(e);
            break;
    }
    return true;
}

void EditorScene::ObjectHold() {
    if (state_.hold.frame() == HoldDecision::Verdict::Held) {
        state_.tPan = true;
        state_.tPaint = false;
        engine::Log::line("Object Move");
    }
    // Stops the frame check once the hold is settled either way, as a drag or as something else.
    if (!state_.hold.running()) holdStep_.cancel();
}

bool EditorScene::DeleteTile(const CanvasItemPtr& item, const engine::TapEvent& t) {
    // Only the tap of a touch made on the canvas: one that chose a menu entry
    // and was lifted over the map is no tap on it.
    if (!canvasTap(t)) return true;
    const auto& obj = item->object;
    state_.Focus = engine::Point{obj->x(), obj->y()};
    // Set before the menu opens, because its entries look up their tile here when one is chosen.
    Ftarget = item;
    const bool current = item->table == state_.CurrentLayer;
    if (state_.FullDelete) {
        if (current) deleteObject(item);
    } else if (current) {
        if (state_.ListOpen) closeList(100);
        else TileMenu();
    } else if (isTileLayer(state_.CurrentLayer)) {
        paintTile({obj->x(), obj->y()}, 100, 0);
    }
    return true;
}

// Puts the empty grid cell back under a Layer1 tile or a marker that is being deleted; tiles of
// the other layers return at once.
void EditorScene::restoreCellOf(const CanvasItemPtr& item) {
    const bool tileCell = item->table == MapLayer::Layer1 && item->kind == CanvasItem::Kind::Tile;
    const bool physicsCell = item->kind == CanvasItem::Kind::Marker;
    if (!tileCell && !physicsCell) return;
    // Where the object was first placed: its own mark when painted since the grid
    // was built, else what its record says (a rebuilt object carries no mark).
    engine::Point at = item->position();
    std::optional<double> ox, oy;
    double x = at.x, y = at.y;
    if (tileCell) {
        if (const TileRecord* r = tileRecord(item->Name)) ox = r->Ox, oy = r->Oy, x = r->X, y = r->Y;
    } else if (const PhysicsRecord* r = markerRecord(item->Name)) {
        ox = r->Ox, oy = r->Oy, x = r->X, y = r->Y;
    }
    // The item's own mark comes first, then Ox and Oy if both are set, then the current position.
    // A tile painted at 80,48 and dragged to 112,48 thus gives its cell back at 80,48.
    if (item->origin) at = *item->origin;
    else if (ox && oy) at = {static_cast<float>(*ox), static_cast<float>(*oy)};
    else at = {static_cast<float>(x), static_cast<float>(y)};
    // A rebuilt grid is whole beneath its objects: no second cell on top of one.
    const auto kind = tileCell ? CanvasItem::Kind::Cell : CanvasItem::Kind::PhysicsCell;
    CanvasLayer& cells = tileCell ? layers_[0] : layers_[4];
    if (auto onLattice = cells.grid.lattice().cellAt(at.x, at.y);
        onLattice && cells.grid.stands(onLattice->column, onLattice->row))
        return;
    // The grid may have no cell standing here while a single one is stored at this very point, so
    // both are asked before another is added.
    if (cells.stored.itemAt(at, kind)) return;
    restoreCell(at, kind);
}

void EditorScene::deleteObject(const CanvasItemPtr& item) {
    // Holds its own reference, since the caller's pointer may be one that removeItem lets go of.
    CanvasItemPtr keep = item;
    if (keep->PlayerStart && PstartLoc) {
        PstartLoc->removeSelf();
        PstartLoc.reset();
    }
    // Must come before the record is erased, because it reads the first position from that record.
    restoreCellOf(keep);
    if (keep->kind == CanvasItem::Kind::Marker) {
        eraseLast(state_.MapLoaded.PhysicsLayer, keep->Name);
    } else if (std::vector<TileRecord>* list = tileList(keep->table)) {
        eraseLast(*list, keep->Name);
    }
    removeItem(keep);
}

void EditorScene::TileMenu() {
    openListGuard(0.75f, nullptr);
    const char* entries[] = {"Flip", "Mirror", "Rotate", "Copy", "Player Start", "Delete", "Exit"};
    const float h = L::kRowHeight * std::size(entries);
    auto list = makeList(240, 160, L::kTileMenuW, h, false);
    for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
        const std::string entry = entries[i];
        // Centres each entry in its row: the first at half a row, the seventh at 6.5 rows, within
        // a list seven rows high. The text is captured by value because the handler outlives this
        // loop.
        listEntry(list, entry, L::kTileMenuW / 2, L::kRowHeight * (i + 0.5f), [this, entry] {
            auto t = Ftarget.lock();
            if (t && t->shown()) {
                TileRecord* rec = tileRecord(t->Name);
                const auto& obj = t->object;
                if (entry == "Flip") {
                    // Negating the scale keeps its size, so 2 becomes -2 and a second flip
                    // restores 2. The record takes the resulting value.
                    obj->setYScale(-obj->yScale());
                    if (rec) rec->Yscale = obj->yScale();
                } else if (entry == "Mirror") {
                    obj->setXScale(-obj->xScale());
                    if (rec) rec->Xscale = obj->xScale();
                } else if (entry == "Rotate") {
                    obj->setRotation(obj->rotation() + 90);
                    // Adds up without wrapping: four turns of an unrotated tile leave 360 in the
                    // record.
                    if (rec) rec->Rotation += 90;
                } else if (entry == "Copy") {
                    // Copies just the tile number to the brush, not the scale or rotation.
                    state_.CurrentTile = t->Tile;
                    makeBrushPreview();
                } else if (entry == "Player Start") {
                    setPlayerStart(t);
                } else if (entry == "Delete") {
                    deleteObject(t);
                }
            }
            // Runs for each entry, also when the tile has gone meanwhile; "Exit" has no branch of
            // its own and does nothing else.
            closeList(300);
        });
    }
}

// Clears the mark from the records and the stored items before setting it, so that a map keeps a
// single start tile.
void EditorScene::setPlayerStart(const CanvasItemPtr& tile) {
    for (MapLayer l : {MapLayer::Layer1, MapLayer::Layer2, MapLayer::Layer3})
        for (TileRecord& r : *tileList(l)) r.PlayerStart.reset();
    for (CanvasLayer& l : layers_) l.stored.forEach([](const CanvasItemPtr& item) { item->PlayerStart = false; });
    tile->PlayerStart = true;
    if (TileRecord* rec = tileRecord(tile->Name)) rec->PlayerStart = true;
    makeStartMarker(tile->position());
}

void EditorScene::SnapCollision(const CanvasItemPtr& item, const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began || item->snapped || !e.other) return;
    const auto& obj = item->object;
    // Both must differ: the cell the object sits on never captures it.
    if (e.other->x() == obj->x() || e.other->y() == obj->y()) return;
    // Later contacts are ignored until SnapResolve or the end of the touch clears this.
    item->snapped = true;
    holdStep_.cancel();
    // A hold left running could still end as Held and switch dragging on again before the snap is
    // done.
    state_.hold.stop();
    const engine::Point at{e.other->x(), e.other->y()};
    // The item may be deleted during the wait, so the timer holds it weakly and takes the target
    // as a plain point.
    std::weak_ptr<CanvasItem> weak = item;
    later(kSnapResolveMs, [this, weak, at] {
        if (auto it = weak.lock(); it && it->shown()) SnapResolve(it, at);
    });
}

void EditorScene::SnapResolve(const CanvasItemPtr& item, engine::Point at) {
    play(systemSound.Snap);
    if (auto b = engine::Body::of(*item->object)) b->remove();
    item->snapped = false;
    // Ends the drag even if the finger is still down, so its further moves do not pull the object
    // off the snapped place.
    state_.tPan = state_.tPaint = false;
    item->object->setPosition(at.x, at.y);
    if (item->PlayerStart && PstartLoc) PstartLoc->setPosition(at.x, at.y);
    // The record is brought up to date before SaveMap, so the saved map has the snapped position.
    updateRecordPosition(*item);
    SaveMap();
}

}  // namespace game
