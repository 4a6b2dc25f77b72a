// The File menu and the life of the map being edited: opened, shown, saved,
// closed, deleted.
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/ui/ShrinkToFit.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/EditorScene.h"

namespace game {

namespace L = editor_layout;

namespace {

// Longer than the 250 ms fade that CleanDisposeGroup starts, so what the delayed menu entries do
// begins once the old screen has faded out and been removed.
constexpr double kMenuActionDelayMs = 301;
constexpr double kLoadDelayMs = 200;
constexpr float kInactiveAlpha = 0.25f;

}  // namespace

// Opens the menu, or closes the list that is open: state_.ListOpen decides, so a second press on
// File puts the menu away. The menu is built anew at each opening, because which entries it has
// and which are active depend on whether a map is open at that moment.
void EditorScene::FileControl() {
    Bubble(File);
    if (state_.ListOpen) {
        closeList(100);
        return;
    }
    state_.ListOpen = true;
    struct Entry {
        const char* text;
        bool present, active;
        std::function<void()> action;
    };
    const bool open = mapOpen();
    // An entry that is not present takes no row at all; one that is present but not active keeps
    // its row, is drawn faint and does nothing. Each action is written so that it can run while
    // the menu is still on screen.
    const Entry entries[] = {
        {"New Map", true, true,
         [this] {
             ClearMapView();
             CleanDisposeGroup();
             ToolBar(false);
             dropMap();
             MapCreation();
         }},
        {"Open Map", true, true,
         [this] {
             ClearMapView();
             CleanDisposeGroup();
             ToolBar(false);
             dropMap();
             later(kMenuActionDelayMs, [this] { OpenMap(); });
         }},
        {"Save Map", open, true,
         [this] {
             // Saving changes nothing of what is being edited: the physics layer stays chosen.
             const bool physicsShown = state_.CurrentLayer == MapLayer::Physics && lDisplay;
             CleanDisposeGroup();
             if (physicsShown) {
                 // CleanDisposeGroup has just put the layer back to Layer1 and removed PDisplay,
                 // so the choice read before it is restored here.
                 state_.CurrentLayer = MapLayer::Physics;
                 showPhysicsLabel();
             }
             later(kMenuActionDelayMs, [this] {
                 // Asked again, because the map can have been closed from the menu during the 301
                 // ms wait.
                 if (!mapOpen()) return;
                 play(systemSound.Equip);
                 SaveMap();
             });
         }},
        {"Close Map", true, true,
         [this] {
             ClearMapView();
             CleanDisposeGroup();
             ToolBar(false);
             dropMap();
             // The word "none" is what Initialize compares with at the next start; it is written
             // to the file at once so that the closed map is not reopened.
             propertyBag.setProperty("Current Map", "none");
             propertyBag.SaveToFile();
         }},
        {"Map Settings", true, open,
         [this] {
             ClearMapView();
             CleanDisposeGroup();
             ToolBar(false);
             SetMapSettings();
         }},
        {"Delete Map", true, open,
         [this] {
             // A Name that is no map name deletes nothing and leaves the map open.
             if (!AcceptMapName(state_.MapLoaded.Name, "delete")) return;
             ClearMapView();
             // Must come before dropMap, which replaces MapLoaded with an empty record and so
             // loses the Name.
             DeleteEditorMap(state_.MapLoaded.Name);
             CleanDisposeGroup();
             ToolBar(false);
             dropMap();
             propertyBag.setProperty("Current Map", "none");
             propertyBag.SaveToFile();
         }},
        {"Editor Settings", true, true,
         [this] {
             ClearMapView();
             CleanDisposeGroup();
             ToolBar(false);
             SetEditorSettings();
         }},
    };
    int shown = 0;
    for (const Entry& e : entries) shown += e.present ? 1 : 0;
    // With no map open "Save Map" is absent and six rows make 6 * 22 = 132, the panel's centre
    // then being at 28 + 66 = 94; with a map open it is seven rows and 154.
    const float h = L::kRowHeight * static_cast<float>(shown);
    fileMenu = engine::Group::create(EditorInterface);
    fileMenu->setName("FileMenu");
    auto panel = engine::Rect::create(fileMenu, L::kFileMenuX, L::kListTop + h / 2, L::kFileMenuW, h);
    panel->setFillColor(engine::Color::rgb(0.08f, 0.08f, 0.11f, 0.94f));
    int row = 0;
    for (const Entry& e : entries) {
        if (!e.present) continue;
        const engine::Point at = L::listEntry(L::kFileMenuX, L::kListTop, row++);
        auto t = label(fileMenu, e.text, L::kTextSize, at.x, at.y);
        listScope_ += t->addTapListener([](engine::TapEvent&) { return true; });
        if (!e.active) {
            t->setAlpha(kInactiveAlpha);
            listScope_ += t->addTouchListener([](engine::TouchEvent&) { return true; });
            continue;
        }
        // The action is copied into the listener, since the entries array is local and gone by the
        // time anything is pressed.
        listScope_ += t->addTouchListener([this, action = e.action](engine::TouchEvent& ev) {
            if (ev.phase != engine::TouchPhase::Began) return true;
            play(systemSound.Click);
            action();
            // FileControl looks at this flag first: left true, the next press on File would go to
            // closeList instead of building a menu.
            state_.ListOpen = false;
            listScope_.cancelAll();
            if (fileMenu) fileMenu->removeSelf();
            fileMenu.reset();
            return true;
        });
    }
    // The panel takes what falls between its entries; the canvas stays usable around it.
    listScope_ += panel->addTouchListener([](engine::TouchEvent&) { return true; });
    listScope_ += panel->addTapListener([](engine::TapEvent&) { return true; });
}

// Returns the editor to having no map. It touches neither the canvas nor the files nor "Current
// Map"; callers clear the view with ClearMapView and, where the map is to be forgotten for the
// next start, set the property themselves.
void EditorScene::dropMap() {
    state_.status = MapStatus::None;
    MapFile& m = state_.MapLoaded;
    // The lists can be long, so they are handed to leftovers_, which create() steps once a frame,
    // before the assignment below replaces the record.
    for (auto* list : {&m.Layer1, &m.Layer2, &m.Layer3}) leftovers_.take(std::move(*list));
    leftovers_.take(std::move(m.PhysicsLayer));
    state_.MapLoaded = MapFile{};
    mapBytes_ = 0;
}

namespace {

// More than any painted tile or marker takes in the file (about 150 and 250
// bytes), a comma included; records moved since grow by a digit or two.
constexpr std::size_t kPaintedRecordBytes = 320;

}  // namespace

// Sets the running size to what the disk really holds, replacing the estimates roomForRecord has
// added since. A file that cannot be measured counts as 0.
void EditorScene::measureMapFile() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(engine().files().documentsPath(state_.MapLoaded.Name + ".json"), ec);
    mapBytes_ = ec ? 0 : static_cast<std::size_t>(size);
}

// Asks for room for one more record and, when it says yes, books it at once, so it must be called
// once per record added. Starting from a file of 10,000 bytes, five records bring the count to
// 11,600. The limit is the largest file the reader accepts: a map saved beyond it could not be
// opened again.
bool EditorScene::roomForRecord() {
    if (mapBytes_ + kPaintedRecordBytes <= engine::Files::kMaxReadBytes) {
        mapBytes_ += kPaintedRecordBytes;
        return true;
    }
    // Painting and the held touch are stopped together, or the repeating step would ask again and
    // raise the same notice over and over.
    state_.tPaint = false;
    holdStep_.cancel();
    state_.hold.stop();
    // Shifting right by 20 divides by 1,048,576 and gives whole MiB.
    notice("The map is full: a map file holds at most " + std::to_string(engine::Files::kMaxReadBytes >> 20) +
           " MiB");
    return false;
}

// The editor's settings are saved even when no map is open, so false can mean a failed save or
// simply no map; only the failure puts up a notice.
bool EditorScene::SaveMap() {
    saveTable(settings_, "EditorSettings.json");
    if (!mapOpen()) return false;
    std::string why;
    if (SaveEditorMap(state_.MapLoaded, why)) {
        measureMapFile();
        return true;
    }
    notice("Not saved: " + why);
    return false;
}

// Clears the screen now showing. The physics label goes at once and the layer falls back to
// Layer1, so a caller that wants to keep the physics layer has to note it first, as "Save Map"
// does.
void EditorScene::CleanDisposeGroup() {
    if (PDisplay) PDisplay->removeSelf();
    PDisplay.reset();
    state_.CurrentLayer = MapLayer::Layer1;
    // What fades out no longer acts.
    screenScope_.cancelAll();
    const auto kids = DisposeGroup->children();
    // The objects stay in DisposeGroup until their fade ends and removes them, so a screen built
    // right after this call shares the group with them for a quarter of a second.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) Fade(*it, false);
    WorkingName = WorkingSide = refusedLine = nullptr;
}

// Empties the canvas but leaves MapLoaded and its status as they are, so the same map can be drawn
// again by MapView. The held step is cancelled first so that it cannot go on painting into emptied
// layers.
void EditorScene::ClearMapView() {
    holdStep_.cancel();
    state_.hold.stop();
    if (PanFromBack) PanFromBack->removeSelf();
    PanFromBack.reset();
    for (const auto& g : {GridLayer, TileLayer1, TileLayer2, TileLayer3, MarkerLayer, StartLayer}) removeItemsOf(g);
    PstartLoc.reset();
}

// Draws the open map from MapLoaded. It does not remove the pan rectangle of an earlier call, so a
// redraw starts with ClearMapView.
void EditorScene::MapView() {
    if (!mapOpen()) return;
    // 1. A drag off the map pans it.
    PanFromBack = engine::Rect::create(nullptr, 240, 160, 700, 700);
    // Unseen but still touchable. Centred on the screen with sides of 700, it reaches from -110 to
    // 590 across and from -190 to 510 down, well past the 480 x 320 edges.
    PanFromBack->setVisible(false);
    PanFromBack->setHitTestable(true);
    PanFromBack->setName("PanFromBack");
    // At the bottom of view it receives only what nothing in front of it has taken.
    view->insert(0, PanFromBack);
    scope() += PanFromBack->addTouchListener([this](engine::TouchEvent& e) { return PanBack(e); });
    // 2. The grid, which finds the centre cell; 3. the tiles.
    const MapSettings& s = state_.MapLoaded.Settings;
    // True for a fraction or a negative side as well as for one too large: 600 is shown as 512 and
    // 20.5 as 20. Only the grid is limited; MapLoaded keeps the stored number.
    if (GridSide(s.Width) != s.Width || GridSide(s.Height) != s.Height)
        engine::Log::line("editor: " + state_.MapLoaded.Name + " is shown on a grid of at most " +
                          std::to_string(kMaxMapSide) + " by " + std::to_string(kMaxMapSide));
    const MapLattice grid = lattice();
    CreateTiles(grid.width, grid.height);
    CreatedTiles(MapLayer::Layer1);
    CreatedTiles(MapLayer::Layer2);
    CreatedTiles(MapLayer::Layer3);
    // 4., 5.
    applyZoom(state_.Zoom);
    state_.canvasOffset = {0, 0};
    // 6. The focus as found, and the place "Zoom Reset" comes back to.
    if (!state_.Focus) state_.Focus = engine::Point{0, 0};
    state_.MapCenter = *state_.Focus;
    // 7.
    centreOnFocus();
    // A snap switch made on the physics layer keeps that layer editable.
    if (state_.CurrentLayer == MapLayer::Physics) {
        // The grid made above is taken out before CreatePTiles runs, so the two do not lie over
        // each other.
        removeItemsOf(GridLayer);
        CreatePTiles(grid.width, grid.height);
        CreatedTiles(MapLayer::Physics);
    }
    showInView();
}

// The old view goes at once and the file is read 200 ms later. If it cannot be loaded the previous
// map is dropped too, since its view is already gone.
void EditorScene::LoadMap(const std::string& fileName) {
    ClearMapView();
    later(kLoadDelayMs, [this, fileName] {
        std::optional<MapFile> map = LoadEditorMap(fileName);
        if (!map) {
            dropMap();
            return;
        }
        state_.MapLoaded = std::move(*map);
        // Status and record are set before the calls below: measureMapFile builds its path from
        // the Name, and MapView returns at once unless a map is open.
        state_.status = MapStatus::Open;
        measureMapFile();
        ToolBar(true);
        MapView();
    });
}

void EditorScene::OpenMap() {
    auto title = label(DisposeGroup, "Select Map", L::kTitleSize, 240, L::kSubTitleY);
    Fade(title, true);
    engine::ScrollViewOptions o;
    o.width = L::kSubListW;
    o.height = L::kSubListH;
    o.horizontalScroll = false;
    o.backgroundColor = engine::Color::rgb(0.08f, 0.08f, 0.11f, 0.94f);
    o.bottomPadding = 10;
    auto list = engine::ScrollView::create(DisposeGroup, o, L::kSubList.x, L::kSubList.y);
    list->setName("MapList");
    // Rows are placed by their centres inside the list: 19, 45, 71 and so on.
    float y = L::kSubRow / 2 + 6;
    for (const std::string& file : ListEditorMaps()) {
        auto t = label(nullptr, MapNameOf(file), L::kTextSize, L::kSubListW / 2, y);
        // A long name is drawn to fit its row (the list would cut it at one end);
        // the row keeps the whole name.
        t->setName(MapNameOf(file));
        FitToWidth(*t, L::kSubListW - 10);
        list->add(t);
        y += L::kSubRow;
        // Held by screenScope_, which CleanDisposeGroup cancels, so a second tap on a list that is
        // fading out loads nothing.
        screenScope_ += t->addTapListener([this, file](engine::TapEvent&) {
            CleanDisposeGroup();
            LoadMap(file);
            return true;
        });
    }
    Fade(list, true);
}

}  // namespace game
