#pragma once
// The scene "editor": the map editor. Its display tree, bottom to top:
//
//   EditorRoot (the scene's view)
//   ├── PanFromBack       a drag anywhere off the map pans it (while a map shows)
//   ├── MapCanvas         moved to pan, scaled to zoom
//   │   ├── GridLayer     the tile grid's cells
//   │   ├── TileLayer1..3 the tiles of the three layers
//   │   ├── MarkerLayer   the physics grid and its markers (while that layer is edited)
//   │   ├── StartLayer    the player-start marker
//   │   └── body outlines (while the physics layer has been chosen)
//   └── EditorInterface   the tool bar, the File button, the open list and its
//                         guard, the physics-type label, DisposeGroup (full screens)
//
// The four layers of items hold objects only for what the screen shows (and a
// margin); the rest of the map is kept as data (CanvasView.cpp).
//
// Entered from the play-test's ". Editor //" button or with `dungeoncamp --scene
// editor`; it reopens the map the setting "Current Map" names. Everything it
// edits lives in MapLoaded until a save writes "<Name>.json" in the documents
// folder. Driving it from a test:
//
//   eng.scenes().gotoScene("editor");                      // "Current Map" names map_cave
//   stepFrames(30);
//   auto* ed = dynamic_cast<game::EditorScene*>(eng.scenes().current());
//   engine::Point p = ed->screenOf(*ed->cellAt(3, 4));
//   eng.touch().queue(engine::TouchPhase::Began, 0, p.x, p.y);
//   eng.touch().queue(engine::TouchPhase::Ended, 0, p.x, p.y);
//   stepFrames(1);                                         // a tap paints one tile
//   ed->state().MapLoaded.Layer1.size();                   // 1
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/Scope.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "game/core/EditorSettingsRecord.h"
#include "game/editor/CanvasItem.h"
#include "game/editor/CanvasStore.h"
#include "game/editor/CellGrid.h"
#include "game/editor/EditorChoices.h"
#include "game/editor/HoldDecision.h"
#include "game/editor/ReleaseInSlices.h"
#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"

namespace game {

enum class MapStatus { None, Pending, Open };

// The scene's state, as one table (the names are those the editor's rules use).
struct EditorState {
    MapStatus status = MapStatus::None;
    MapFile MapLoaded;                    // the map being edited, while status is Open
    std::string cSheet;                   // the palette sheet opened last
    int CurrentTile = 1;                  // the brush's frame of the tile sheet
    MapLayer CurrentLayer = MapLayer::Layer1;
    ScaleStep Size = ScaleStep::Full;     // the brush
    ScaleStep Zoom = ScaleStep::Half;     // the canvas
    bool FullDelete = false;
    bool isSnap = false;
    PhysicsType physicsType = PhysicsType::Front;
    // The gesture of the touch under way.
    bool tPan = false, tPaint = false;
    HoldDecision hold;
    engine::Point Starter{};                 // StarterX, StarterY
    std::optional<engine::Point> Focus;      // FocusX, FocusY: what was last worked on
    engine::Point MapCenter{};               // where "Zoom Reset" returns
    engine::Point heldOffset{};              // the finger less the held object (xPos, yPos)
    engine::Point canvasOffset{};            // the finger less the canvas when a pan began
    bool ListOpen = false;                   // one pop-up list at most
    bool initInput = true;                   // the name keyboard still shows its prompt
};

class EditorScene : public engine::Scene {
public:
    EditorScene();
    ~EditorScene() override;

    void create() override;
    void destroy() override;

    // --- The scene's skeleton.
    void Initialize();
    void ToolBar(bool open);
    // Starts "BGM/store.mp3" (or any music path) on channel 1, or stops it for "none".
    void LoadBGM(const std::string& path);
    void CreateTiles(int width, int height);
    void CreatePTiles(int width, int height);
    void CreatedTiles(MapLayer list);
    void Bubble(const engine::DisplayObjectPtr& obj);
    void TestControl();

    // --- The File menu and the map's life.
    void FileControl();
    // False when the map could not be written: the reason shows on screen, the
    // map stays open with its edits.
    bool SaveMap();
    void CleanDisposeGroup();
    void ClearMapView();
    void MapView();
    void LoadMap(const std::string& fileName);
    void OpenMap();
    void MapCreation();
    void SetMapSettings();
    void SetMapWidth() { SetMapSide(true); }
    void SetMapHeight() { SetMapSide(false); }
    void SetEditorSettings();

    // --- What tests read.
    const EditorState& state() const { return state_; }
    const EditorSettingsRecord& settings() const { return settings_; }
    const engine::GroupPtr& canvas() const { return MapCanvas; }
    const engine::GroupPtr& layer(MapLayer l) const;
    const engine::GroupPtr& gridLayer() const { return GridLayer; }
    const engine::GroupPtr& markerLayer() const { return MarkerLayer; }
    const engine::GroupPtr& disposeGroup() const { return DisposeGroup; }
    const std::shared_ptr<engine::Image>& startMarker() const { return PstartLoc; }
    const std::shared_ptr<engine::ScrollView>& openList() const { return scrollView; }
    const std::shared_ptr<engine::Rect>& guard() const { return ScreenProtect; }
    engine::PhysicsWorld& physics() { return *physics_; }
    // The editor's record of a canvas object (nullptr for anything else).
    CanvasItemPtr itemOf(const engine::DisplayObject& obj) const;
    // Placed tiles and markers, and the cells, as the canvas shows them now:
    // on a map larger than the screen, those in view (and a little around).
    std::vector<CanvasItemPtr> items(CanvasItem::Kind kind) const;
    // The tile-grid cell of column c, row r, when it is on the canvas.
    CanvasItemPtr cellAt(int column, int row) const;
    // The cells the tile grid holds, in view or not, and the map's tiles and markers.
    std::size_t cellsOnGrid() const;
    std::size_t itemsOnMap(CanvasItem::Kind kind) const;
    // Where an object of the canvas shows on the screen.
    engine::Point screenOf(const engine::DisplayObject& obj) const;
    engine::Point screenOf(const CanvasItem& item) const { return screenOf(*item.object); }
    // Finds an object of EditorInterface (or the open list) by its text.
    std::shared_ptr<engine::Text> findText(const std::string& text) const;
    // What the name keyboard holds so far (its line may show only part of it).
    const std::string& typedName() const { return typedName_; }

private:
    // EditorScene.cpp: helpers shared by every part of the editor.
    std::shared_ptr<engine::Text> label(const engine::GroupPtr& parent, const std::string& text, float size, float x,
                                        float y, bool leftAligned = false);
    // Keeps a centred one-line label inside the screen: smaller, then cut in the middle.
    void keepOnScreen(engine::Text& t);
    // The name keyboard's line shows what is typed so far (typedName_).
    void showTyped(const std::string& text);
    // A full-size, invisible, touchable area (keys and settings labels).
    std::shared_ptr<engine::Rect> hitArea(const engine::GroupPtr& parent, float x, float y, float w, float h);
    void Fade(const engine::DisplayObjectPtr& obj, bool in);
    void later(double ms, std::function<void()> fn);
    // A line over the map that something the player asked for was not done
    // (a save, a test); it fades after a while, and sounds Error.
    void notice(const std::string& text);
    void play(const engine::SoundPtr& sound);
    // Drops the editor's record of a canvas object, its handlers and its body;
    // the object itself stays until removed.
    void forgetItem(const engine::DisplayObject& obj);
    // Takes an item off the map: its object, and its place in its layer's data.
    void removeItem(const CanvasItemPtr& item);
    // Every item of the layer, shown or not, in one pass.
    void removeItemsOf(const engine::GroupPtr& layer);
    bool mapOpen() const { return state_.status == MapStatus::Open; }
    MapLattice lattice() const;
    // The finger in the canvas's own coordinates.
    engine::Point canvasPoint(float sx, float sy) const;
    // Where the canvas goes so that the focus shows at the screen's centre.
    void centreOnFocus();
    void applyZoom(ScaleStep zoom);

    // CanvasView.cpp: the canvas's items as data, objects only for those in view.
    struct CanvasLayer {
        engine::GroupPtr group;
        CanvasStore stored;       // tiles, markers, cells put back by a deletion
        CellGrid grid;            // the lattice's cells (the grid and marker layers)
        CanvasItem::Kind cellKind = CanvasItem::Kind::Cell;
        std::unordered_map<std::size_t, CanvasItemPtr> cellsShown;  // lattice cells by CellGrid::index
    };
    // The buckets (CanvasStore) whose items have objects now.
    struct BucketRange {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        bool operator==(const BucketRange&) const = default;
    };
    CanvasLayer* canvasLayer(const engine::GroupPtr& group);  // nullptr: not a layer of items
    CanvasLayer& layerOf(const CanvasItem& item);
    // Builds what came into view and lets go of what left it; cheap when the
    // view stays within the same buckets. Call after the canvas moves or a
    // layer's data is built again.
    void showInView();
    // The next showInView() looks at every bucket in view again.
    void viewChanged() { shownRange_ = {}; }
    BucketRange rangeInView() const;
    CanvasItemPtr newItem(CanvasItem::Kind kind, std::string image = {});
    // Files a new item in its layer and shows it at once.
    void addToCanvas(const CanvasItemPtr& item, bool listen = true);
    // Gives an item its object, as it last showed; `listen`: with its handlers now.
    void showItem(const CanvasItemPtr& item, bool listen = true);
    void hideItem(const CanvasItemPtr& item);
    void listenTo(const CanvasItemPtr& item, bool touches, bool taps);
    // Puts a shown item's object among its layer's, by drawing order.
    void place(const CanvasItemPtr& item);
    void noteReach(float xScale, float yScale);
    CanvasItemPtr latticeCell(CanvasLayer& layer, int column, int row);

    // EditorCanvas.cpp: cells, the gesture, panning.
    CanvasItemPtr restoreCell(engine::Point at, CanvasItem::Kind kind);
    CanvasItemPtr buildMarker(const PhysicsRecord& rec);
    CanvasItemPtr buildTile(const TileRecord& rec);
    void giveSnapSensor(const CanvasItemPtr& item, engine::BodyType type);
    bool PanOrPaint(const CanvasItemPtr& cell, engine::TouchEvent& e);
    // A touch on a cell of either grid: hold to pan, move or tap to paint with `paint`.
    bool cellGesture(const CanvasItemPtr& cell, engine::TouchEvent& e, void (EditorScene::*paint)(const CanvasItemPtr&));
    bool PanBack(engine::TouchEvent& e);
    void startHold(const CanvasItemPtr& target, engine::Point at, const engine::TouchEvent& e);
    // Whether a move or an end belongs to a touch that went down on the canvas
    // (not one that chose a menu entry and was lifted over the map).
    bool canvasGesture(const engine::TouchEvent& e) const;
    // The end of a canvas touch; its tap, when it makes one, follows at once.
    void endGesture(const engine::TouchEvent& e);
    bool canvasTap(const engine::TapEvent& t) const;
    void CalculateHold();
    // Every move event of a touch on the canvas: the finger's place, and the
    // decision to paint when this move is the first to go far enough.
    void fingerMoved(const engine::TouchEvent& e);
    void startPan(const engine::TouchEvent& e);
    void panTo(const engine::TouchEvent& e);
    void makeStartMarker(engine::Point at);

    // EditorToolBar.cpp: the tool bar and the lists it opens.
    void openListGuard(float alpha, const engine::DisplayObjectPtr& opener);
    std::shared_ptr<engine::ScrollView> makeList(float x, float y, float w, float h, bool scrolls);
    // Closes the open list: the list at once, its guard after `guardMs`.
    void closeList(double guardMs);
    std::shared_ptr<engine::Text> listEntry(const std::shared_ptr<engine::ScrollView>& list, const std::string& text,
                                            float x, float y, std::function<void()> action, bool onTap = false);
    void ZoomControl();
    void LayerControl();
    void chooseLayer(MapLayer l);
    void DeleteControl();
    void SizeControl();
    void SnapControl();
    void TileSelect();
    void showPaletteSheets();
    void showPaletteFrames(const std::string& sheetName);
    void pickFrame(int frame);
    void makeBrushPreview();
    void raiseToolBarControl(const engine::DisplayObjectPtr& obj);

    // TilePainting.cpp: tiles on the canvas.
    void paintCell(const CanvasItemPtr& cell);
    // `counted`: roomForRecord() has already been asked for this tile.
    CanvasItemPtr paintTile(engine::Point at, double objectPanAfterMs, double deleteTileAfterMs, bool counted = false);
    bool ObjectPan(const CanvasItemPtr& item, engine::TouchEvent& e);
    void ObjectHold();
    bool DeleteTile(const CanvasItemPtr& item, const engine::TapEvent& t);
    void deleteObject(const CanvasItemPtr& item);
    void restoreCellOf(const CanvasItemPtr& item);
    void TileMenu();
    void setPlayerStart(const CanvasItemPtr& tile);
    void SnapCollision(const CanvasItemPtr& item, const engine::CollisionEvent& e);
    void SnapResolve(const CanvasItemPtr& item, engine::Point at);
    void updateRecordPosition(const CanvasItem& item);
    // The records of a canvas object, found by Name from the end of each list.
    TileRecord* tileRecord(const std::string& name);
    PhysicsRecord* markerRecord(const std::string& name);
    std::vector<TileRecord>* tileList(MapLayer l);
    // Paints where the stroke began once the finger has been seen to move.
    void paintStrokeStart();

    // PhysicsMarkers.cpp.
    void PhysicsControl();
    void showPhysicsLabel();
    bool CreatePhysics(const CanvasItemPtr& cell, engine::TouchEvent& e);
    void paintMarker(const CanvasItemPtr& cell);
    bool PhysicsEvent(const CanvasItemPtr& marker, const engine::TapEvent& t);
    void closePhysicsEvent();
    // The record of the marker whose pop-up is open, when it is still in the map.
    PhysicsRecord* targetRecord();
    void chooseLoot();
    void chooseLootItem();
    void chooseDoor();
    void chooseHint();
    void rebuildPhysicsGrid();
    void showSubList(const std::string& title, const std::vector<std::string>& entries, int perRow,
                     std::function<void(const std::string&)> choose);
    void deleteMarkerFromEvent();

    // EditorFiles.cpp.
    void dropMap();
    // The map's file size as last read or written, the start of the estimate
    // that keeps a map within what a save can write and a load read back.
    void measureMapFile();
    // Whether one more painted record keeps the map within a readable file; when
    // not, the stroke stops and the screen says why.
    bool roomForRecord();

    // EditorScreens.cpp: the keyboard and the settings screens.
    void Input(const std::string& key);
    void SetMapSide(bool width);
    void sideKey(bool width, const std::string& key);
    void backArrow(std::function<void()> action);
    void screenText(const std::shared_ptr<engine::Text>& t) { Fade(t, true); }
    // Why a key of a full screen was refused, shown until the next key.
    void refusal(const std::string& text, engine::Point at);

    EditorState state_;
    EditorSettingsRecord settings_;
    std::unique_ptr<engine::PhysicsWorld> physics_;

    engine::GroupPtr MapCanvas, GridLayer, TileLayer1, TileLayer2, TileLayer3, MarkerLayer, StartLayer, OutlineLayer;
    engine::GroupPtr EditorInterface, DisposeGroup;
    std::shared_ptr<engine::Rect> PanFromBack, ScreenProtect;
    std::shared_ptr<engine::Image> PstartLoc, testShade;
    std::shared_ptr<engine::Text> File, Welcome, tText, lDisplay, Del, Snap, SizeDisplay, ZoomDisplay, TestDisplay,
        PDisplay, tetle, WorkingName, WorkingSide, refusedLine, noticeLine;
    std::string typedName_;
    std::shared_ptr<engine::SheetImage> Tile;
    std::shared_ptr<engine::ScrollView> scrollView;
    std::shared_ptr<engine::Group> fileMenu;
    std::weak_ptr<CanvasItem> Ftarget;
    std::weak_ptr<CanvasItem> strokeStart_;   // what the touch went down on
    std::optional<int> canvasTouch_;          // the touch that went down on the canvas
    struct EndedTouch {
        int id;
        std::uint64_t frame;
    };
    std::optional<EndedTouch> endedTouch_;    // the canvas touch that ended last

    ReleaseInSlices leftovers_;               // a closed or rebuilt map's data, let go frame by frame
    std::unordered_map<const engine::DisplayObject*, CanvasItemPtr> items_;  // the items shown
    std::array<CanvasLayer, 5> layers_;       // GridLayer, TileLayer1..3, MarkerLayer
    BucketRange shownRange_;
    std::uint64_t nextOrder_ = kFirstItemOrder;
    float reach_ = kLeastReach;               // how far an object may draw from its place
    static constexpr std::uint64_t kFirstItemOrder = std::uint64_t{1} << 20;  // above any lattice cell
    static constexpr float kLeastReach = 32;
    std::size_t mapBytes_ = 0;                // what a save of the map would take, at most
    engine::Subscription holdStep_;           // CalculateHold or ObjectHold, every frame
    engine::Scope toolBarScope_, screenScope_, listScope_;
    struct Bubbling {
        float baseX = 1, baseY = 1;
        engine::Subscription tween;
    };
    std::map<const engine::DisplayObject*, Bubbling> bubbles_;
};

}  // namespace game
