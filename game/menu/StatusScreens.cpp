// The pause menu's Status screen, with the Equipped overview of the three slots,
// and its Options screen: the d-pad lock and the game volume.
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/sound/GameVolume.h"
#include "game/core/sound/SoundTables.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/MenuModule.h"

namespace game {
namespace {

constexpr float kOverviewPitch = 70;
// The fill of the box while the lock is on; black stands for off.
const engine::Color kLockedFace = engine::Color::rgb(0, 0, 0.55f);

std::string num(double v) { return formatNumber(v); }

// One row of the overview: the look on its frame, and beside it the two lines.
void overviewRow(const engine::GroupPtr& content, ItemKind kind, const ItemRecord& piece, float top, float width) {
    LookOnFrame(content, kind, piece.Skin.value_or(""), kLookFrameSize / 2, top + kLookFrameSize / 2);
    // Held at 1 or more, so a narrow column cannot give a zero or negative wrap width.
    const float left = kLookFrameSize + 6, wrap = std::max(1.f, width - left);
    // This one armor is told by its name and gets a fixed text, with no level line.
    if (kind == ItemKind::Armor && piece.Name == "Bday") {
        MenuText(content, "Birthday Suit", 12, left, top + 18, wrap);
        return;
    }
    // The level is shown as the record stores it if it has one; otherwise the number that level()
    // gives is formatted.
    const std::string level = piece.Level ? piece.Level->str() : num(piece.level());
    MenuText(content, "Level " + level, 12, left, top + 8, wrap);
    MenuText(content, piece.display(CL), 12, left, top + 24, wrap);
}

}  // namespace

void MenuModule::Status() {
    Clean();
    const PanelFrame mid = MenuPanel(ListLayer, "Status", kMiddleColumn);
    auto list = VerticalScroll(mid.group, mid.inner);
    const PlayerDataRecord& p = PlayerData;
    // The texts are built once, so a later change of the record shows only when Status is called
    // again.
    const std::string lines[] = {
        "Health:  " + p.Condition,
        "Gold:  " + num(p.Gold),
        "Gems:  " + num(p.Gems),
        "Hp:  " + num(p.Hp) + " / " + num(p.MaxHp),
        "Str:  " + num(p.Str),
        "Def:  " + num(p.Def),
        "Agi:  " + num(p.Agi),
        "Int:  " + num(p.Int),
        "Luk:  " + num(p.Luk),
    };
    float y = 6;
    // The first four rows are followed by 25 and the rest by 20: "Health" stands at 6, "Str" at
    // 106 and "Luk" at 186. A row added at the front would shift where the spacing changes.
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        MenuText(list->content(), lines[i], 12, 4, y);
        y += i < 4 ? 25 : 20;  // wider down to "Str:  "
    }

    const PanelFrame right = MenuPanel(InfoLayer, "Equipped", kRightColumn);
    auto rows = VerticalScroll(right.group, right.inner);
    const float width = right.inner.xMax - right.inner.xMin - 6;
    overviewRow(rows->content(), ItemKind::Armor, *p.Armor, 4, width);
    // The tops are fixed at 4, 74 and 144, so a missing weapon leaves its place open and the
    // shield does not move up.
    if (isWorn(p, EquipSlot::Weapon)) overviewRow(rows->content(), ItemKind::Weapon, *p.Weapon, 4 + kOverviewPitch, width);
    if (isWorn(p, EquipSlot::Shield))
        overviewRow(rows->content(), ItemKind::Shield, *p.Shield, 4 + 2 * kOverviewPitch, width);
}

void MenuModule::OpenOptions() {
    Clean();
    const PanelFrame mid = MenuPanel(ListLayer, "Options", kMiddleColumn);
    const float left = mid.inner.xMin + 6, top = mid.inner.yMin + 10;

    // The position is the centre: 9 is half of 18, so the box starts at left and the label at left
    // + 26 stands 8 clear of it.
    auto box = engine::Rect::create(mid.group, left + 9, top + 9, 18, 18);
    box->setStrokeColor(engine::Color::rgb(1, 1, 1));
    box->setStrokeWidth(2);
    box->setName("Dpad Locked box");
    // Reads the stored property on each call and keeps no copy, so the fill cannot drift from the
    // setting. It runs once for the first drawing and again after a flip.
    auto paint = [box] {
        box->setFillColor(propertyBag.getProperty("Dpad Locked") == "true" ? kLockedFace : engine::Color::rgb(0, 0, 0));
    };
    paint();
    MenuText(mid.group, "Dpad Locked", 14, left + 26, top + 2);
    listScope_ += box->addTouchListener([paint](engine::TouchEvent& e) {
        // Later phases of the same touch are taken but do nothing, so one press flips the box
        // once.
        if (e.phase != engine::TouchPhase::Began) return true;
        playMenuSound(MenuSound::Beep);
        // Any other value stays as it is: the box only flips the two it knows.
        const std::string now = propertyBag.getProperty("Dpad Locked");
        if (now == "true" || now == "false") {
            // Set before paint(), which reads the property back to choose the fill.
            propertyBag.setProperty("Dpad Locked", now == "true" ? "false" : "true");
            propertyBag.SaveToFile();
            paint();
        }
        return true;
    });

    MenuText(mid.group, "Game Volume", 14, left, top + 44);
    engine::SliderOptions o;
    o.length = 150;
    // The slider works in whole percent; a fraction is cut off.
    o.value = static_cast<int>(GameVolumePercent());
    o.listener = [](const engine::SliderEvent& e) {
        // Dragging sends many events, so the setting is stored and the file written only when the
        // drag ends.
        if (e.phase == engine::SliderPhase::Ended) {
            propertyBag.setProperty("Game Volume", e.value);
            propertyBag.SaveToFile();
        }
        // Applied at every event, so the change is heard during the drag; 35 on the slider becomes
        // 0.35.
        ApplyGameVolume(static_cast<float>(e.value) * 0.01f);
    };
    // Half of the 150 length, scaled by the 0.75 set below, is 56.25, so the slider's left end
    // comes to left + 4. Change the length or the scale and this sum must follow.
    auto slider = engine::Slider::create(mid.group, o, left + 0.75f * 75 + 4, top + 80);
    slider->setScale(0.75f, 0.75f);
    slider->setName("Game Volume");
}

}  // namespace game
