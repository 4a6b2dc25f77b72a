// The tool bar across the top, the pop-up lists its controls open, and Test.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/EditorScene.h"

namespace game {

namespace L = editor_layout;

namespace {

constexpr double kShadeRiseMs = 250;
constexpr float kShadeAlpha = 0.75f;
// The gap between storing the map's name and entering the play-test scene; TestControl's guard
// covers the screen meanwhile.
constexpr double kTestHandOverMs = 100;
constexpr const char* kTessSheetName = "Tess Sheet 1";
constexpr float kBrushSize = 24;

std::string layerLabel(MapLayer l) {
    return l == MapLayer::Physics ? std::string("Physics Layer") : "Layer:  " + layerText(l);
}
std::string snapLabel(bool on) { return on ? "Snap: On" : "Snap: Off"; }
std::string deleteLabel(bool on) { return on ? "Delete: On" : "Delete: Off"; }

}  // namespace

// Takes the bar down and, when open is true, builds it again from state_. Whatever an earlier bar
// left goes first, so opening it twice still leaves one bar.
void EditorScene::ToolBar(bool open) {
    // One scope holds the handlers of the whole bar, so they are detached together before their
    // objects go. The same scope is filled again below.
    toolBarScope_.cancelAll();
    for (engine::DisplayObjectPtr o : std::initializer_list<engine::DisplayObjectPtr>{
             Tile, tText, lDisplay, Del, Snap, SizeDisplay, ZoomDisplay, testShade, TestDisplay})
        if (o) o->removeSelf();
    Tile.reset();
    tText = lDisplay = Del = Snap = SizeDisplay = ZoomDisplay = TestDisplay = nullptr;
    testShade.reset();
    if (!open) return;

    makeBrushPreview();
    Fade(Tile, true);
    tText = label(EditorInterface, "Current Tile", 8, L::kBrushTextX, L::kBarY, true);
    Fade(tText, true);
    // Builds a text control whose action runs when the finger goes down, not when it lifts. The
    // action is a member function pointer, so one handler fits all five controls below. The tap
    // that follows the touch is answered too, so it does not pass on to what lies beneath.
    auto control = [this](const std::string& text, float x, void (EditorScene::*act)()) {
        auto t = label(EditorInterface, text, L::kTextSize, x, L::kBarY, true);
        toolBarScope_ += t->addTouchListener([this, act](engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) (this->*act)();
            return true;
        });
        toolBarScope_ += t->addTapListener([](engine::TapEvent&) { return true; });
        Fade(t, true);
        return t;
    };
    lDisplay = control(layerLabel(state_.CurrentLayer), L::kLayerX, &EditorScene::LayerControl);
    // Delete mode is switched off whenever the bar opens, which is why the label below can be
    // given a fixed false.
    state_.FullDelete = false;
    Del = control(deleteLabel(false), L::kDeleteX, &EditorScene::DeleteControl);
    // Labelled by the mode itself, so the label and the grid never disagree.
    Snap = control(snapLabel(state_.isSnap), L::kSnapX, &EditorScene::SnapControl);
    SizeDisplay = control(scaleText(state_.Size), L::kSizeX, &EditorScene::SizeControl);
    ZoomDisplay = control(std::string("Zoom: ") + scaleText(state_.Zoom), L::kZoomX, &EditorScene::ZoomControl);

    testShade = engine::Image::create(EditorInterface, "GFX/status.png");
    // The shade starts kTestRise away from its resting place and reaches kTest.y in 250 ms. Its
    // handlers are attached straight away, so a touch during the rise already starts the test.
    testShade->setPosition(L::kTest.x, L::kTest.y + L::kTestRise);
    testShade->setAlpha(kShadeAlpha);
    engine::TransitionParams rise;
    rise.time = kShadeRiseMs;
    rise.y = L::kTest.y;
    scope() += engine().transitions().to(testShade, rise);
    // The shade's art carries its own "TEST": the caption goes just above it, and
    // a touch on either starts the play-test.
    auto test = [this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) TestControl();
        return true;
    };
    toolBarScope_ += testShade->addTouchListener(test);
    toolBarScope_ += testShade->addTapListener([](engine::TapEvent&) { return true; });
    TestDisplay = label(EditorInterface, ". T e s t  / /", L::kTextSize, L::kTestCaption.x, L::kTestCaption.y);
    toolBarScope_ += TestDisplay->addTouchListener(test);
    toolBarScope_ += TestDisplay->addTapListener([](engine::TapEvent&) { return true; });
    Fade(TestDisplay, true);
}

// Shows the chosen frame on the bar as the button that opens the palette. ToolBar calls it when
// the bar opens and pickFrame after a new choice, so the earlier preview is removed first. Without
// a tile sheet Tile stays null and the bar has no palette button.
void EditorScene::makeBrushPreview() {
    if (Tile) Tile->removeSelf();
    Tile.reset();
    if (!Tess1Sheet) return;
    Tile = engine::SheetImage::create(EditorInterface, Tess1Sheet, state_.CurrentTile);
    Tile->setPosition(L::kBrush.x, L::kBrush.y);
    // The factor comes from the frame's own width, so the preview is 24 wide whatever the sheet's
    // frame size: a frame 48 wide gets 0.5. Using it on both axes keeps the proportions.
    const float s = kBrushSize / Tile->width();
    Tile->setScale(s, s);
    toolBarScope_ += Tile->addTouchListener([this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) TileSelect();
        return true;
    });
    toolBarScope_ += Tile->addTapListener([](engine::TapEvent&) { return true; });
}

void EditorScene::raiseToolBarControl(const engine::DisplayObjectPtr& obj) {
    if (obj) obj->toFront();
}

// --- Pop-up lists.

void EditorScene::openListGuard(float alpha, const engine::DisplayObjectPtr& opener) {
    // Must run before makeList, because what joins EditorInterface later lies on top: first the
    // guard, then the raised opener, then the list.
    state_.ListOpen = true;
    ScreenProtect = engine::Rect::create(EditorInterface, 240, 160, 700, 700);
    // With alpha 0 the guard is hidden but still hit-testable, so it stops touches without
    // darkening the map. A positive alpha also dims what is behind the list.
    if (alpha > 0) {
        ScreenProtect->setFillColor(engine::Color::rgb(0, 0, 0, alpha));
    } else {
        ScreenProtect->setVisible(false);
        ScreenProtect->setHitTestable(true);
    }
    // The guard goes on its own timer after its list: its handlers live as long as it does.
    scope() += ScreenProtect->addTouchListener([](engine::TouchEvent&) { return true; });
    scope() += ScreenProtect->addTapListener([](engine::TapEvent&) { return true; });
    // A second touch on the opener closes the list.
    raiseToolBarControl(opener);
}

// Fills scrollView, the one slot for the open list, without removing what was there: callers take
// the earlier list down first, or it would stay on screen with nothing left to close it. x and y
// are the list's centre, so a caller passes kListTop + h / 2 to put the top edge at kListTop.
std::shared_ptr<engine::ScrollView> EditorScene::makeList(float x, float y, float w, float h, bool scrolls) {
    engine::ScrollViewOptions o;
    o.width = w;
    o.height = h;
    o.horizontalScroll = false;
    o.verticalScroll = scrolls;
    o.hideScrollBar = !scrolls;
    o.backgroundColor = engine::Color::rgb(0.08f, 0.08f, 0.11f, 0.94f);
    o.bottomPadding = scrolls ? 10.f : 0.f;
    scrollView = engine::ScrollView::create(EditorInterface, o, x, y);
    scrollView->setName("list");
    return scrollView;
}

std::shared_ptr<engine::Text> EditorScene::listEntry(const std::shared_ptr<engine::ScrollView>& list,
                                                     const std::string& text, float x, float y,
                                                     std::function<void()> action, bool onTap) {
    // Made without a parent and handed to the list, so the entry is placed in the list's
    // coordinates and scrolls with its content.
    auto t = label(nullptr, text, L::kTextSize, x, y);
    list->add(t);
    if (onTap) {
        // A drag scrolls the list; only a tap chooses.
        listScope_ += t->addTapListener([action](engine::TapEvent&) {
            action();
            return true;
        });
    } else {
        listScope_ += t->addTouchListener([action](engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) action();
            return true;
        });
        listScope_ += t->addTapListener([](engine::TapEvent&) { return true; });
    }
    return t;
}

// Takes down the open list or file menu; each part is checked, so some may be absent. ListOpen
// turns false at once, while the guard stays guardMs longer, so the rest of the touch that closed
// the list does not reach the canvas.
void EditorScene::closeList(double guardMs) {
    state_.ListOpen = false;
    listScope_.cancelAll();
    if (scrollView) scrollView->removeSelf();
    scrollView.reset();
    if (fileMenu) fileMenu->removeSelf();
    fileMenu.reset();
    if (ScreenProtect) {
        // The timer gets its own copy and the member is cleared, so a list opened before the timer
        // fires has a new guard that the timer does not touch.
        auto g = ScreenProtect;
        ScreenProtect.reset();
        later(guardMs, [g] { g->removeSelf(); });
    }
}

// --- Zoom.

void EditorScene::ZoomControl() {
    Bubble(ZoomDisplay);
    // A touch on the control while a list is open just closes that list. The control can still be
    // reached then because openListGuard raised it above the guard.
    if (state_.ListOpen) {
        closeList(100);
        return;
    }
    openListGuard(0, ZoomDisplay);
    struct Choice {
        const char* text;
        std::optional<ScaleStep> step;  // none: back to the map's centre at 50%
    };
    const Choice choices[] = {{"Zoom Reset", std::nullopt},
                              {"Zoom 100%", ScaleStep::Full},
                              {"Zoom 75%", ScaleStep::ThreeQuarters},
                              {"Zoom 50%", ScaleStep::Half},
                              {"Zoom 25%", ScaleStep::Quarter}};
    // The height follows the table: five choices make five rows. Row i has its middle at i + 0.5
    // rows, so the first text sits half a row down and the last at 4.5.
    const float h = L::kRowHeight * std::size(choices);
    auto list = makeList(L::kZoomListX, L::kListTop + h / 2, L::kZoomListW, h, false);
    for (int i = 0; i < static_cast<int>(std::size(choices)); ++i) {
        const Choice c = choices[i];
        listEntry(list, c.text, L::kZoomListW / 2, L::kRowHeight * (i + 0.5f), [this, c] {
            play(systemSound.Click);
            // A scale choice keeps the current Focus; the reset has no step and moves Focus to the
            // map's centre first. centreOnFocus and showInView come afterwards so that they work
            // with the new scale and focus.
            if (c.step) {
                applyZoom(*c.step);
            } else {
                state_.Focus = state_.MapCenter;
                applyZoom(ScaleStep::Half);
            }
            centreOnFocus();
            showInView();
            if (ZoomDisplay) ZoomDisplay->setText(std::string("Zoom: ") + scaleText(state_.Zoom));
            closeList(300);
        });
    }
}

// --- The layer list.

void EditorScene::LayerControl() {
    Bubble(lDisplay);
    if (state_.ListOpen) {
        closeList(100);
        return;
    }
    openListGuard(0, lDisplay);
    const float h = L::kRowHeight * std::size(kEditorLayers);
    auto list = makeList(L::kLayerListX, L::kListTop + h / 2, L::kLayerListW, h, false);
    for (int i = 0; i < static_cast<int>(std::size(kEditorLayers)); ++i) {
        const MapLayer l = kEditorLayers[i];
        listEntry(list, layerText(l), L::kLayerListW / 2, L::kRowHeight * (i + 0.5f), [this, l] {
            chooseLayer(l);
            closeList(300);
        });
    }
}

// Rebuilds the canvas for the chosen layer. Markers and the physics label are cleared whichever
// layer is chosen; the physics layer then also clears GridLayer and builds the marker cells and
// the map's markers.
void EditorScene::chooseLayer(MapLayer l) {
    play(systemSound.Click);
    removeItemsOf(MarkerLayer);
    if (PDisplay) PDisplay->removeSelf();
    PDisplay.reset();
    const MapLattice grid = lattice();
    CreateTiles(grid.width, grid.height);
    state_.CurrentLayer = l;
    if (lDisplay) lDisplay->setText(layerLabel(l));
    if (l != MapLayer::Physics) return showInView();
    removeItemsOf(GridLayer);
    // The marker brush goes back to Front each time the physics layer is chosen, and must be set
    // before showPhysicsLabel reads it.
    state_.physicsType = PhysicsType::Front;
    // Outlines of every body from now until the scene is entered again.
    physics_->setDebugDraw(OutlineLayer);
    showPhysicsLabel();
    CreatePTiles(grid.width, grid.height);
    CreatedTiles(MapLayer::Physics);
    showInView();
}

// --- Delete, size and snap.

void EditorScene::DeleteControl() {
    Bubble(Del);
    state_.FullDelete = !state_.FullDelete;
    if (Del) Del->setText(deleteLabel(state_.FullDelete));
}

void EditorScene::SizeControl() {
    Bubble(SizeDisplay);
    state_.Size = nextBrushSize(state_.Size);
    if (SizeDisplay) SizeDisplay->setText(scaleText(state_.Size));
}

void EditorScene::SnapControl() {
    Bubble(Snap);
    // The flag changes first, because MapView runs 200 ms later and has to find the new mode.
    state_.isSnap = !state_.isSnap;
    if (Snap) Snap->setText(snapLabel(state_.isSnap));
    // The grid is built again with or without its sensors.
    ClearMapView();
    later(200, [this] { MapView(); });
}

// --- The palette.

void EditorScene::TileSelect() {
    Bubble(Tile);
    if (state_.ListOpen) {
        closeList(100);
        return;
    }
    openListGuard(0.85f, Tile);
    showPaletteSheets();
}

void EditorScene::showPaletteSheets() {
    auto list = makeList(L::kPalette.x, L::kPalette.y, L::kPaletteW, L::kPaletteH, true);
    int i = 0;
    // Sheets are listed from the last record to the first, five to a row: i = 7 gives column 7 % 5
    // = 2 and row 7 / 5 = 1, the third place in the second row.
    for (auto it = settings_.Sheets.rbegin(); it != settings_.Sheets.rend(); ++it, ++i) {
        const std::string name = it->Name;
        listEntry(list, name, L::kPaletteInset + 20 + (i % 5) * L::kSheetPitchX, L::kPaletteInset + (i / 5) * L::kSheetPitchY,
                  [this, name] {
                      play(systemSound.Click);
                      showPaletteFrames(name);
                  },
                  true);
    }
}

void EditorScene::showPaletteFrames(const std::string& sheetName) {
    // The editor paints from the one tile sheet; another name in the settings has no frames to show.
    if (sheetName != kTessSheetName || !Tess1Sheet) {
        engine::Log::line("editor: the palette has no tiles for the sheet \"" + sheetName + "\"");
        play(systemSound.Error);
        return;
    }
    // sheetName refers to text held by the tapped entry's handler, so it is copied before the
    // handlers are cancelled; from here on the code reads cSheet instead.
    state_.cSheet = sheetName;
    listScope_.cancelAll();
    if (scrollView) scrollView->removeSelf();
    auto list = makeList(L::kPalette.x, L::kPalette.y, L::kPaletteW, L::kPaletteH, true);
    // Frames count from 1, so the place comes from n - 1: frame 1 is at column 0, row 0, and frame
    // kFramesPerRow + 1 starts the second row.
    for (int n = 1; n <= Tess1Sheet->frameCount(); ++n) {
        auto frame = engine::SheetImage::create(nullptr, Tess1Sheet, n);
        frame->setPosition(L::kPaletteInset + ((n - 1) % L::kFramesPerRow) * L::kFramePitch,
                           L::kPaletteInset + ((n - 1) / L::kFramesPerRow) * L::kFramePitch);
        frame->setName("frame " + std::to_string(n));
        list->add(frame);
        listScope_ += frame->addTapListener([this, n](engine::TapEvent&) {
            pickFrame(n);
            return true;
        });
    }
    // The first record with this name is used, here and in pickFrame, so both work on the same one
    // even if a name occurs twice. Content left at -200 is stored as -200 + kPaletteScrollBack,
    // and the subtraction gives -200 again.
    for (const PaletteSheetRecord& s : settings_.Sheets)
        if (s.Name == state_.cSheet) {
            list->scrollToY(static_cast<float>(s.Y) - L::kPaletteScrollBack);
            break;
        }
}

// The order matters: the scroll position is read while the list still exists, SaveMap follows the
// change to the settings, and the preview is rebuilt from the new CurrentTile. closeList comes
// last because it resets scrollView.
void EditorScene::pickFrame(int frame) {
    play(systemSound.Click);
    state_.CurrentTile = frame;
    // Stored so that the next opening, which scrolls back by the same amount,
    // shows the palette where it is now.
    if (scrollView)
        for (PaletteSheetRecord& s : settings_.Sheets)
            if (s.Name == state_.cSheet) {
                s.Y = scrollView->contentPosition().y + L::kPaletteScrollBack;
                break;
            }
    SaveMap();
    makeBrushPreview();
    closeList(300);
}

// --- Test.

void EditorScene::TestControl() {
    Bubble(TestDisplay);
    if (!mapOpen()) return;
    // Swallows further touches until the scene changes, so the test is not started twice. Both
    // refusals below must remove it, or the editor would stay covered.
    auto guard = engine::Rect::create(EditorInterface, 240, 160, 700, 700);
    guard->setVisible(false);
    guard->setHitTestable(true);
    scope() += guard->addTouchListener([](engine::TouchEvent&) { return true; });
    scope() += guard->addTapListener([](engine::TapEvent&) { return true; });
    // The play-test opens the map by this name; it must be a map's own.
    if (!AcceptMapName(state_.MapLoaded.Name, "test")) {
        guard->removeSelf();
        return;
    }
    // The play-test reads the map from its file: with none there it would show nothing.
    if (!EditorMapExists(state_.MapLoaded.Name)) {
        guard->removeSelf();
        notice("Save the map before testing it: " + state_.MapLoaded.Name + " has no file yet");
        return;
    }
    // The play-test finds its map through this property and reads the bag from its file when it is
    // created, so the name has to be stored before the scene changes. The map itself is not saved
    // here, so edits made since the last save do not show in the test.
    propertyBag.setProperty("Current Map", state_.MapLoaded.Name);
    propertyBag.SaveToFile();
    later(kTestHandOverMs, [this] { engine().scenes().gotoScene("area51"); });
}

}  // namespace game
