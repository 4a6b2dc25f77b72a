// The physics layer: the marker brush, painting markers, and a marker's event
// pop-up with its loot, map-change and hint choices.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/EditorScene.h"
#include "game/map/MapPainting.h"

namespace game {

namespace L = editor_layout;

namespace {

std::string physicsLabel(PhysicsType t) { return std::string("Physics Type: ") + physicsTypeText(t); }

}  // namespace

// Replaces an earlier label, so choosing the physics layer again does not stack a second one on
// top. chooseLayer removes it when another layer is chosen.
void EditorScene::showPhysicsLabel() {
    if (PDisplay) PDisplay->removeSelf();
    PDisplay = label(EditorInterface, physicsLabel(state_.physicsType), L::kTextSize, L::kPhysicsType.x,
                     L::kPhysicsType.y, true);
    PDisplay->setName("PDisplay");
    // The label's own handlers: it goes with the layer, not with the tool bar.
    scope() += PDisplay->addTouchListener([this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) PhysicsControl();
        return true;
    });
    scope() += PDisplay->addTapListener([](engine::TapEvent&) { return true; });
}

void EditorScene::PhysicsControl() {
    Bubble(PDisplay);
    // Just the brush changes: paintMarker reads physicsType as it paints, so markers already
    // placed keep their kind.
    state_.physicsType = nextPhysicsType(state_.physicsType);
    if (PDisplay) PDisplay->setText(physicsLabel(state_.physicsType));
}

bool EditorScene::CreatePhysics(const CanvasItemPtr& cell, engine::TouchEvent& e) {
    // The tile grid's gesture; painting markers leaves the focus where the touch began.
    return cellGesture(cell, e, &EditorScene::paintMarker);
}

void EditorScene::paintMarker(const CanvasItemPtr& cell) {
    // Painting needs an open map, a cell that is still shown and room for one more record;
    // otherwise the cell is left as it is.
    if (!mapOpen() || !cell->shown() || !roomForRecord()) return;
    // Taken before removeItem, because the position comes from the cell's own object.
    const engine::Point at{cell->object->x(), cell->object->y()};
    removeItem(cell);
    const MarkerKind kind = markerOf(state_.physicsType);
    // Full size: the brush size is for tiles.
    CanvasItemPtr m = newItem(CanvasItem::Kind::Marker, CodedText<MarkerKind>::canonical(kind));
    m->at = at;
    m->origin = at;
    m->table = MapLayer::Physics;
    RecordNamer names(state_.MapLoaded);
    // The canvas item and its record share this name, and markerRecord later finds the record by
    // it, so the two must not differ.
    m->Name = names.marker();
    state_.MapLoaded.PhysicsLayer.push_back(paintedMarker(kind, at.x, at.y, m->Name));
    addToCanvas(m, false);
    const std::weak_ptr<engine::DisplayObject> painted = m->object;
    std::weak_ptr<CanvasItem> weak = m;
    // The handlers are attached 100 ms later. The weak pointers do not keep the marker alive, so
    // one that was deleted in between is simply passed over.
    later(100, [this, weak, painted] {
        auto it = weak.lock();
        // Built again since (out of view and back), it has its handlers already.
        if (it && it->shown() && it->object == painted.lock()) listenTo(it, true, true);
    });
}

bool EditorScene::PhysicsEvent(const CanvasItemPtr& marker, const engine::TapEvent& t) {
    if (!canvasTap(t)) return true;
    Ftarget = marker;
    if (state_.ListOpen) {
        closeList(100);
        return true;
    }
    openListGuard(0.75f, nullptr);
    // Used just while the pop-up is built. The choices fetch the record again through
    // targetRecord, because PhysicsLayer can change and move its records before a choice is made.
    const PhysicsRecord* rec = markerRecord(marker->Name);
    const bool wide = rec && rec->Event != MarkerEvent::None;
    const char* entries[] = {"Talk", "Loot", "Switch", "Map Change", "Player Event", "Delete", "Exit"};
    const float h = L::kRowHeight * std::size(entries);
    const float w = wide ? L::kPopupWideW : L::kPopupW;
    auto list = makeList(L::kPopup.x, L::kPopup.y, w, h, false);
    // The second column shows what the record holds now. A one-time loot without an item gives
    // three lines: the event type, the loot type and "Item: none". The entries keep to the first
    // column, so they stand in the same place in both widths.
    if (wide) {
        std::vector<std::string> lines{"Event Type: " + rec->Event.text()};
        if (rec->Event == MarkerEvent::MapChange) {
            lines.push_back("Map: " + rec->target());
        } else if (rec->LootType && rec->LootType->code() != LootKind::Other) {
            lines.push_back("LootType: " + rec->LootType->text());
            if (rec->LootType->code() == LootKind::OneTime) lines.push_back("Item: " + rec->LootItem.value_or("none"));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto t = label(nullptr, lines[i], L::kTextSize, L::kPopupW + 10, L::kRowHeight * (i + 0.5f), true);
            list->add(t);
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
        const std::string entry = entries[i];
        listEntry(list, entry, L::kPopupW / 2, L::kRowHeight * (i + 0.5f), [this, entry] {
            const bool hasRecord = targetRecord() != nullptr;
            if (entry == "Loot" && hasRecord) chooseLoot();
            else if (entry == "Map Change" && hasRecord) chooseDoor();
            else if (entry == "Player Event" && hasRecord) chooseHint();
            else if (entry == "Delete") deleteMarkerFromEvent();
            else closePhysicsEvent();  // Talk, Switch, Exit; and any choice whose record has gone
        });
    }
    return true;
}

// Looks the record up afresh on each call and gives null when the marker's item or its record has
// gone. Use the result at once: adding a marker can move the records.
PhysicsRecord* EditorScene::targetRecord() {
    auto m = Ftarget.lock();
    return m ? markerRecord(m->Name) : nullptr;
}

void EditorScene::chooseLoot() {
    // The sub-list follows a moment after the entries go.
    listScope_.cancelAll();
    if (scrollView) scrollView->removeSelf();
    scrollView.reset();
    // The guard and ListOpen are left as they are during this gap, so the canvas stays covered
    // between the two lists.
    later(100, [this] {
        showSubList("Select Loot Type", {"Grass", "Random Loot", "One Time Loot"}, 1, [this](const std::string& kind) {
            if (kind == "One Time Loot") return chooseLootItem();
            if (PhysicsRecord* r = targetRecord()) {
                // "One Time Loot" has already gone on to the item list, so what is not "Grass"
                // here is "Random Loot".
                if (kind == "Grass") setGrassLoot(*r);
                else setRandomLoot(*r);
            }
            closePhysicsEvent();
            rebuildPhysicsGrid();
        });
    });
}

void EditorScene::chooseLootItem() {
    std::vector<std::string> names;
    for (auto it = Compendium.ItemDB.rbegin(); it != Compendium.ItemDB.rend(); ++it) names.push_back(it->Name);
    showSubList("Select Item", names, 3, [this](const std::string& item) {
        if (PhysicsRecord* r = targetRecord()) setOneTimeLoot(*r, item);
        closePhysicsEvent();
        rebuildPhysicsGrid();
    });
}

void EditorScene::chooseDoor() {
    std::vector<std::string> maps;
    // The record takes a map's name, not its file: the play-test puts ".json" after the name
    // itself.
    for (const std::string& file : ListEditorMaps()) maps.push_back(MapNameOf(file));
    showSubList("Select Map", maps, 1, [this](const std::string& map) {
        if (PhysicsRecord* r = targetRecord()) setMapChange(*r, map);
        closePhysicsEvent();
    });
}

void EditorScene::chooseHint() {
    showSubList("Select Event", {"Violet Dark Maze", "Violet Wall"}, 1, [this](const std::string& ev) {
        // The entry's own words become the event, so changing the wording of the list changes what
        // the map stores.
        if (PhysicsRecord* r = targetRecord()) r->Event = CodedText<MarkerEvent>(ev);
        closePhysicsEvent();
        rebuildPhysicsGrid();
    });
}

// Swaps the list and title under the same guard, so sub-lists can follow one another, as the loot
// kinds lead to the items. perRow must be at least 1, since it divides both the width and the
// index.
void EditorScene::showSubList(const std::string& title, const std::vector<std::string>& entries, int perRow,
                              std::function<void(const std::string&)> choose) {
    listScope_.cancelAll();
    if (scrollView) scrollView->removeSelf();
    if (tetle) tetle->removeSelf();
    tetle = label(EditorInterface, title, L::kTitleSize, 240, L::kSubTitleY);
    Fade(tetle, true);
    auto list = makeList(L::kSubList.x, L::kSubList.y, L::kSubListW, L::kSubListH, true);
    const float colW = L::kSubListW / static_cast<float>(perRow);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string e = entries[i];
        // With three to a row, entry 4 has column 1 and row 1, so its middle is at 1.5 column
        // widths and 1.5 rows, plus 6.
        const auto col = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        listEntry(list, e, colW * (col + 0.5f), L::kSubRow * (row + 0.5f) + 6, [choose, e] { choose(e); }, true);
    }
    Fade(list, true);
}

void EditorScene::closePhysicsEvent() {
    // Every way out saves what was chosen.
    SaveMap();
    // The title is a separate object that closeList does not know, so it is removed here.
    if (tetle) tetle->removeSelf();
    tetle.reset();
    closeList(300);
}

// Builds the marker canvas again from the records. Callers change the record first, because
// clearing the layer can let go of the item that Ftarget points to.
void EditorScene::rebuildPhysicsGrid() {
    removeItemsOf(MarkerLayer);
    const MapLattice grid = lattice();
    CreatePTiles(grid.width, grid.height);
    CreatedTiles(MapLayer::Physics);
    showInView();
}

void EditorScene::deleteMarkerFromEvent() {
    // The marker may have gone while the pop-up was open; then nothing is deleted and the pop-up
    // just closes.
    if (auto m = Ftarget.lock(); m && m->shown()) deleteObject(m);
    SaveMap();
    closePhysicsEvent();
}

}  // namespace game
