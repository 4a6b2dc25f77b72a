// The full screens of the File menu: the new map's name keyboard, the map
// settings with their width and height screens, and the editor settings.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/EditorScene.h"
#include "game/map/MapPainting.h"

namespace game {

namespace L = editor_layout;

namespace {

// Every name made on the keyboard starts with this. Input() puts it back whenever a deletion would
// cut into it, and a name of just the prefix is not saved.
constexpr const char* kPrefix = "map_";
// Every file a map's name becomes must fit one file name (255 bytes): the safe
// save's temporary "<name>.json.tmp-XXXXXX" and the copies kept beside a mended
// map, "<name>.json.repaired.N" written the same way.
constexpr std::size_t kMaxFileName = 255;
// The longest ending is 28 characters, so a name may have 255 - 28 = 227, the four of the prefix
// included.
constexpr std::size_t kMaxNameLength =
    kMaxFileName - std::char_traits<char>::length(".json.repaired.99.tmp-XXXXXX");
const engine::Color kRefusedColor = engine::Color::rgb(1, 0.45f, 0.4f);

}  // namespace

// The arrow only runs the action it is given. Clearing the screen and choosing what comes next are
// up to that action, so each caller passes its own way out.
void EditorScene::backArrow(std::function<void()> action) {
    auto arrow = engine::Image::create(DisposeGroup, "GFX/icon_back.png");
    arrow->setPosition(L::kBack.x, L::kBack.y);
    arrow->setName("back");
    screenScope_ += arrow->addTouchListener([this, arrow, action = std::move(action)](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        Bubble(arrow);
        action();
        return true;
    });
    Fade(arrow, true);
}

// Holds one refusal at a time: a new one replaces the line before it. The key handlers take the
// line away again at the next key they accept.
void EditorScene::refusal(const std::string& text, engine::Point at) {
    play(systemSound.Error);
    if (refusedLine) refusedLine->removeSelf();
    refusedLine = label(DisposeGroup, text, L::kTextSize, at.x, at.y);
    keepOnScreen(*refusedLine);
    refusedLine->setColor(kRefusedColor);
}

// --- The name keyboard.

void EditorScene::MapCreation() {
    // Pending keeps mapOpen() false while the name is typed; Input() sets Open once there is a map
    // to save.
    state_.status = MapStatus::Pending;
    state_.initInput = true;
    CleanDisposeGroup();
    // The prompt sits in typedName_ like a typed name. initInput is what tells Input() to throw it
    // away at the first key, whichever key that is.
    typedName_ = "E n t e r   M a p   N a m e";
    WorkingName = label(DisposeGroup, typedName_, L::kTitleSize, L::kNamePrompt.x, L::kNamePrompt.y);
    WorkingName->setName("WorkingName");
    screenText(WorkingName);
    // Builds one key: an invisible area that takes the touch, and a caption if there is one. The
    // listener holds its own copy of the key's text, because it runs long after this loop has
    // ended.
    auto key = [this](const std::string& k, engine::Point at, float w, const std::string& caption) {
        auto area = hitArea(DisposeGroup, at.x, at.y, w, L::kKeySize);
        area->setName("key " + k);
        screenScope_ += area->addTouchListener([this, k](engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) Input(k);
            return true;
        });
        Fade(area, true);
        if (!caption.empty()) screenText(label(DisposeGroup, caption, 14, at.x, at.y));
    };
    for (std::string_view row : L::kKeyRows)
        for (char c : row) key(std::string(1, c), L::nameKey(c), L::kKeySize, std::string(1, c));
    key("Delete", L::kNameDelete, 70, "Delete");
    // This key removes one character and does not leave the screen, so it has no caption and gets
    // a plain arrow image, not backArrow() with its listener.
    key("Back", L::kNameBack, 40, "");
    auto arrow = engine::Image::create(DisposeGroup, "GFX/icon_back.png");
    arrow->setPosition(L::kNameBack.x, L::kNameBack.y);
    Fade(arrow, true);
    key("Save", L::kNameSave, 70, "Save");
}

// Works on a copy of typedName_ and hands it to showTyped() at the end. The first key starts from
// the prefix: "c" pressed over the prompt gives "map_c".
void EditorScene::Input(const std::string& key) {
    play(systemSound.Click);
    if (!WorkingName) return;
    std::string text = typedName_;
    if (state_.initInput) {
        state_.initInput = false;
        text = kPrefix;
    }
    if (refusedLine) {
        refusedLine->removeSelf();
        refusedLine.reset();
    }
    if (key == "Delete") {
        text = kPrefix;
    } else if (key == "Back") {
        // "map_ab" becomes "map_a", but "map_" would become "map", which no longer starts with the
        // prefix and is set back to "map_".
        if (text.size() > 0) text.pop_back();
        if (text.rfind(kPrefix, 0) != 0) text = kPrefix;
    } else if (key == "Save") {
        // Nothing was typed after the prefix, so there is no name to save. Showing the text still
        // matters when Save is the first key, as it replaces the prompt.
        if (text == kPrefix) {
            showTyped(text);
            return;
        }
        // A new empty map must never be written over a map already stored.
        if (EditorMapExists(text)) {
            engine::Log::line("editor: the name " + text + " is taken");
            refusal(text + " is taken: choose another name", L::kNameTaken);
            showTyped(text);
            return;
        }
        if (!AcceptMapName(text, "new map")) return;
        // SaveMap() takes no argument and works on MapLoaded, so the new map has to be in place
        // before the call.
        state_.MapLoaded = newMap(text);
        state_.status = MapStatus::Open;
        // A map that was never written cannot be reopened or tested: the name stays to try again.
        if (!SaveMap()) {
            dropMap();
            state_.status = MapStatus::Pending;
            showTyped(text);
            return;
        }
        SetMapSettings();
        return;
    } else if (text.size() < kMaxNameLength) {
        // The length is checked before the key is added, so a name of 226 characters still takes
        // one more and one of 227 is refused unchanged.
        text += key;
    } else {
        refusal("A map name holds at most " + std::to_string(kMaxNameLength) + " characters", L::kNameTaken);
    }
    showTyped(text);
}

void EditorScene::showTyped(const std::string& text) {
    // The name is kept whole here; the line shows as much of it as the screen holds.
    typedName_ = text;
    // keepOnScreen() may have made the line smaller for a longer name. Starting again from full
    // size lets the text grow back when characters are deleted.
    WorkingName->setFontSize(L::kTitleSize);
    WorkingName->setText(text);
    keepOnScreen(*WorkingName);
}

// --- Map settings.

void EditorScene::SetMapSettings() {
    // Empties the group itself, so it can be called straight from the keyboard or after a side was
    // saved.
    CleanDisposeGroup();
    // Leaving this screen is what brings the tool bar and the map view back, so a changed width or
    // height shows on the canvas from here on.
    backArrow([this] {
        CleanDisposeGroup();
        ToolBar(true);
        MapView();
    });
    screenText(label(DisposeGroup, "M a p   S e t t i n g s", L::kTitleSize, 240, L::kScreenTitleY));
    const MapSettings& s = state_.MapLoaded.Settings;
    struct Field {
        std::string text;
        std::function<void()> action;  // empty: the field is shown, not edited
    };
    // The texts are made once, from the settings as they are now. A changed value shows because
    // the width and height screens call SetMapSettings() again when they close.
    const Field fields[6] = {
        {"W i d t h :  " + formatNumber(s.Width), [this] { CleanDisposeGroup(); SetMapWidth(); }},
        {"H e i g h t :  " + formatNumber(s.Height), [this] { CleanDisposeGroup(); SetMapHeight(); }},
        {"B g m :  " + s.BGM, nullptr},
        {std::string("Combat Zone :  ") + (s.CombatZone ? "true" : "false"), nullptr},
        {"Combat Bgm :  " + s.CombatBGM, nullptr},
        {"Combat Level :  " + s.CombatLevel, nullptr},
    };
    for (int i = 0; i < 6; ++i) {
        // Three columns by two rows: field 4 goes to column 4 % 3 = 1, row 4 / 3 = 1.
        const float x = L::kSettingX[i % 3], y = L::kSettingY[i / 3];
        auto t = label(DisposeGroup, fields[i].text, L::kTextSize, x, y);
        screenText(t);
        auto area = hitArea(DisposeGroup, x, y, L::kSettingW, L::kSettingH);
        area->setName("setting " + std::to_string(i));
        // The action is copied into the listener because the fields array is gone when this method
        // returns.
        screenScope_ += area->addTouchListener([this, t, action = fields[i].action](engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return true;
            Bubble(t);
            if (action) action();
            return true;
        });
        Fade(area, true);
    }
    auto hint = label(DisposeGroup, "Width and Height go from 0 to " + std::to_string(kMaxMapSide), L::kTextSize,
                      L::kSettingsHint.x, L::kSettingsHint.y);
    hint->setColor(engine::Color::rgb(0.7f, 0.7f, 0.75f));
    screenText(hint);
}

// Adds to DisposeGroup without emptying it, so the caller clears the settings screen first. One
// method serves both sides, and the flag picks the title, the value and the field that Save
// writes.
void EditorScene::SetMapSide(bool width) {
    backArrow([this] {
        CleanDisposeGroup();
        SetMapSettings();
    });
    screenText(label(DisposeGroup, width ? "S e t   M a p   W i d t h" : "S e t   M a p   H e i g h t", L::kTitleSize,
                     240, L::kScreenTitleY));
    auto hint = label(DisposeGroup, "0 to " + std::to_string(kMaxMapSide), L::kTextSize, L::kSideHint.x,
                      L::kSideHint.y);
    hint->setColor(engine::Color::rgb(0.7f, 0.7f, 0.75f));
    screenText(hint);
    // Shows the stored value even if it is above the cap; it is only brought down when Save is
    // pressed.
    const double value = width ? state_.MapLoaded.Settings.Width : state_.MapLoaded.Settings.Height;
    WorkingSide = label(DisposeGroup, formatNumber(value), 20, L::kSideValue.x, L::kSideValue.y);
    WorkingSide->setName(width ? "WorkingWidth" : "WorkingHeight");
    screenText(WorkingSide);
    auto key = [this, width](const std::string& k, engine::Point at, float w, const std::string& caption) {
        auto t = label(DisposeGroup, caption, 14, at.x, at.y);
        screenText(t);
        auto area = hitArea(DisposeGroup, at.x, at.y, w, L::kKeySize);
        area->setName("key " + k);
        screenScope_ += area->addTouchListener([this, width, k, t](engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return true;
            Bubble(t);
            sideKey(width, k);
            return true;
        });
        Fade(area, true);
    };
    for (char d : std::string("1234567890")) key(std::string(1, d), L::digitKey(d), L::kKeySize, std::string(1, d));
    key("Delete", L::kSideDelete, 90, "D e l e t e");
    key("Save", L::kSideSave, 70, "S a v e");
}

// The shown text is itself the number being edited, and the map's settings change only on Save.
// Leaving by the back arrow therefore drops what was typed.
void EditorScene::sideKey(bool width, const std::string& k) {
    if (!WorkingSide) return;
    std::string text = WorkingSide->text();
    if (k == "Delete") {
        // Clears the whole number, not just its last digit.
        text = "0";
    } else if (k == "Save") {
        // A stored value above the cap (a hand-made file) is brought down to it.
        double v = std::min<double>(parseNumber(text).value_or(0), kMaxMapSide);
        (width ? state_.MapLoaded.Settings.Width : state_.MapLoaded.Settings.Height) = v;
        // A failed save says so over the map; the size stays as set, unsaved.
        SaveMap();
        CleanDisposeGroup();
        SetMapSettings();
        return;
    } else {
        // A lone "0" is replaced, not extended: from "0", the keys 4 and 0 give "4" and then "40",
        // never "040".
        std::string next = text == "0" ? k : text + k;
        // Past the cap the digit is refused: the grid would be built cell by cell.
        if (parseNumber(next).value_or(0) > kMaxMapSide) {
            refusal("At most " + std::to_string(kMaxMapSide) + ": " + next + " is too many", L::kSideRefused);
            return;
        }
        text = next;
    }
    // Reached by Delete and by accepted digits only. A refused digit has returned above, so its
    // message stays on screen.
    if (refusedLine) {
        refusedLine->removeSelf();
        refusedLine.reset();
    }
    WorkingSide->setText(text);
}

// --- Editor settings.

void EditorScene::SetEditorSettings() {
    // Adds to DisposeGroup as it finds it, without clearing it first as SetMapSettings() does.
    screenText(label(DisposeGroup, "E d i t o r   S e t t i n g s", L::kTitleSize, 240, L::kScreenTitleY));
    backArrow([this] {
        CleanDisposeGroup();
        // These settings can be open with no map loaded. The arrow then only clears the screen, as
        // there is no map to show or edit.
        if (!mapOpen()) return;
        ToolBar(true);
        MapView();
    });
    auto music = label(DisposeGroup, "B g m : " + settings_.BGM, 14, L::kMusicSwitch.x, L::kMusicSwitch.y);
    music->setName("BgmSwitch");
    screenScope_ += music->addTouchListener([this, music](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        Bubble(music);
        // Keeps the state from before the switch, so further down a true value means the music has
        // to stop. Any stored text other than "On" counts as off, and the first touch turns it to
        // "On".
        const bool on = settings_.BGM == "On";
        settings_.BGM = on ? "Off" : "On";
        saveTable(settings_, "EditorSettings.json");
        music->setText("B g m : " + settings_.BGM);
        LoadBGM(on ? "none" : "BGM/store.mp3");
        return true;
    });
    screenText(music);
}

}  // namespace game
