// Transmute, inside the open stash: the screen of the three slots, the choosers
// of owned looks, and the confirmation that spends the gem.
#include "engine/widgets/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/ui/ShrinkToFit.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/MenuModule.h"
#include "game/menu/Transmute.h"

namespace game {
namespace {

// Ties a slot to the item kind its looks are drawn as and to its texts: the row on the slot
// screen, the title of the chooser and the question of the confirmation.
struct KindInfo {
    EquipSlot slot;
    ItemKind kind;
    const char* row;
    const char* title;
    const char* question;
};

// The order here is the order of the rows on the slot screen.
constexpr KindInfo kKinds[] = {
    {EquipSlot::Weapon, ItemKind::Weapon, "Weapons", "Weapon Transmute", "Transmute Weapon?"},
    {EquipSlot::Shield, ItemKind::Shield, "Shields", "Shield Transmute", "Transmute Shield?"},
    {EquipSlot::Armor, ItemKind::Armor, "Armor", "Armor Transmute", "Transmute Armor?"},
};

const KindInfo& kindOf(EquipSlot slot) {
    for (const KindInfo& k : kKinds)
        if (k.slot == slot) return k;
    // The result is a reference, so a slot missing from the table still needs an entry to point
    // to: the armor one.
    return kKinds[2];
}

// The pitch is wider than the frame by 74, which leaves room for the look's name under each cell.
constexpr float kCellPitch = 170, kCellFrame = 96;
constexpr engine::Bounds kStrip{122, 64, 474, 272};

}  // namespace

void MenuModule::TransmuteType() {
    StashClean();
    const PanelFrame p = MenuPanel(ListLayer, "Transmute", kMiddleColumn);
    const float cx = (p.inner.xMin + p.inner.xMax) / 2;
    float y = p.inner.yMin + 24;
    for (const KindInfo& k : kKinds) {
        auto bar = MenuButton(p.group, k.row, cx, y, p.inner.xMax - p.inner.xMin - 4, 32, 14);
        const EquipSlot slot = k.slot;
        listScope_ += bar->addTouchListener([this, slot](engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return true;
            playMenuSound(MenuSound::Beep);
            const MenuOutcome r = TransmuteRow(PlayerData, slot);
            // A refused row leaves this screen standing, so the player can pick another slot.
            if (r.refused) carryOut(r);
            else TransmuteChooser(slot);
            return true;
        });
        // Rows are 32 high, so this leaves a gap of 10.
        y += 42;
    }
}

void MenuModule::TransmuteChooser(EquipSlot slot) {
    const KindInfo& k = kindOf(slot);
    // The chooser takes the place of the stash column as well as the lists; "<" builds the column
    // anew through StashMenu.
    emptyLayer(BaseLayer, baseScope_);
    StashClean();
    // 2. The backdrop, "<", the title and the look worn now.
    ModalBackdrop(BaseLayer, baseScope_);
    MenuPanel(BaseLayer, k.title, {kLeftColumn.xMin, 28, 476, kLeftColumn.yMax});
    const float cx = (kLeftColumn.xMin + kLeftColumn.xMax) / 2;
    footButton("<", [this] {
        playMenuSound(MenuSound::Beep);
        StashClean();
        StashMenu();
    });
    // May be null; the frame is then drawn without a look and the name label is left out.
    const ItemPtr& worn = slotPiece(PlayerData, slot);
    LookOnFrame(BaseLayer, k.kind, worn ? worn->Skin.value_or("") : "", cx, 120, 80);
    // Within the room left of the strip: a long look's name ran off the screen's edge.
    if (worn)
        ShrinkToFit(*MenuLabel(BaseLayer, worn->Skin.value_or(""), 12, cx, 172), kStrip.xMin - kLeftColumn.xMin - 8);

    // 3. One cell for every owned look of the kind, the worn one included.
    engine::ScrollViewOptions o;
    o.width = kStrip.xMax - kStrip.xMin;
    o.height = kStrip.yMax - kStrip.yMin;
    o.verticalScroll = false;
    o.backgroundColor = engine::Color::rgb(0.25f, 0.25f, 0.25f);
    const std::vector<SkinRecord>& looks = OwnedLooks(PlayerData, slot);
    // Not less than the strip itself, which is 352 wide: two looks need 340 and stay at 352, three
    // give 510 and can be scrolled.
    o.scrollWidth = std::max(o.width, kCellPitch * static_cast<float>(looks.size()));
    auto strip = engine::ScrollView::create(ListLayer, o, kStrip.xMin + o.width / 2, kStrip.yMin + o.height / 2);
    // Cells are placed by their centres, so the first stands at 85, the next at 255 and so on.
    float x = kCellPitch / 2;
    for (const SkinRecord& look : looks) {
        auto cell = engine::Image::create(strip->content(), "GFX/infoback.png", kCellFrame, kCellFrame);
        cell->setPosition(x, o.height / 2 - 14);
        cell->setName(look.Skin);
        if (auto s = LookOnFrame(strip->content(), k.kind, look.Skin, x, o.height / 2 - 14, kCellFrame)) s->toFront();
        MenuLabel(strip->content(), look.Skin, 12, x, o.height / 2 + kCellFrame / 2 + 2);
        // The tap comes later, so it holds a copy of the name and not a reference into the
        // player's list of looks.
        const std::string skin = look.Skin;
        OnTap(cell, listScope_, [this, slot, skin] { transmuteConfirm(slot, skin); });
        x += kCellPitch;
    }
}

void MenuModule::transmuteConfirm(EquipSlot slot, const std::string& skin) {
    // Without a group there is nothing to draw the prompt in, so the tap ends here without a
    // sound.
    FlagBoardPtr g = group();
    if (!g) return;
    playMenuSound(MenuSound::Beep);
    // prompt_ and promptScope_ hold one prompt at a time, so an earlier one has to go before they
    // are filled again.
    closePrompt();
    prompt_ = engine::Group::create(g);
    prompt_->setName(kindOf(slot).question);
    // Made first, so the boxes and labels that follow lie above it, and tied to promptScope_ like
    // the listeners of the two buttons.
    ModalBackdrop(prompt_, promptScope_);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    auto box = MenuButton(prompt_, "", w, h - 40, 240, 64, 18);
    MenuLabel(prompt_, kindOf(slot).question, 18, w, h - 52);
    MenuLabel(prompt_, "x 1 Gem", 14, w, h - 28);
    // The buttons are 90 wide and stand 60 to either side of the middle, which leaves 30 between
    // them.
    auto yes = MenuButton(prompt_, "Yes", w - 60, h + 24, 90, 34, 18);
    auto no = MenuButton(prompt_, "No", w + 60, h + 24, 90, 34, 18);
    // A box of its own: through the backdrop the cell labels behind would read into it.
    MenuButton(prompt_, "", w, h + 62, 160, 26, 14);
    // Read once when the prompt is built; a successful "Yes" closes the prompt, so the count needs
    // no refresh.
    MenuLabel(prompt_, formatNumber(PlayerData.Gems) + "  Gems Owned", 14, w, h + 62);
    promptScope_ += no->addTouchListener([this](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        playMenuSound(MenuSound::Beep);
        closePrompt();
        return true;
    });
    promptScope_ += yes->addTouchListener([this, slot, skin](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        playMenuSound(MenuSound::Beep);
        // The rule checks the gems and the look itself, so "Yes" can be pressed without a gem and
        // is answered with a refusal.
        const MenuOutcome r = TransmuteYes(PlayerData, slot, skin);
        // Carried out for both results: the refusal has its sound, the success its request to
        // redraw the hero.
        carryOut(r);
        if (r.refused) return true;  // no gem: the box stays until "No"
        closePrompt();
        // Clears the strip of looks before StashMenu replaces the chooser's base, which brings the
        // player back to the stash column.
        StashClean();
        StashMenu();
        return true;
    });
}

}  // namespace game
