// The merchant's Upgrade tab: the worn pieces, the upgrade panel with the next
// level, its price and every value it changes, and the purchase of one level.
#include "engine/display/Image.h"
#include "engine/widgets/ScrollView.h"
#include "game/anim/SpriteSet.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/MerchantUpgrade.h"
#include "game/camp/ServiceScreen.h"
#include "game/camp/ShoppeModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/menu/ItemPanelLines.h"
#include "game/menu/LookPreview.h"
#include "game/menu/MenuLook.h"

namespace game {
namespace {

constexpr float kLineSize = 12, kLinePitch = 16;

const char* slotKind(EquipSlot s) {
    switch (s) {
        case EquipSlot::Weapon: return "Weapon";
        case EquipSlot::Shield: return "Shield";
        case EquipSlot::Armor: return "Armor";
    }
    return "Weapon";
}

ItemKind kindOf(EquipSlot s) {
    return s == EquipSlot::Weapon ? ItemKind::Weapon : s == EquipSlot::Shield ? ItemKind::Shield : ItemKind::Armor;
}

bool worn(const PlayerDataRecord& p, EquipSlot s) {
    const ItemPtr& piece = slotPiece(p, s);
    return piece && piece->Name != (s == EquipSlot::Armor ? "Bday" : "None");
}

// The look the list and the panel show: a weapon or shield by its Name (the look
// of its kind, whatever it was transmuted to), armor by its Skin, standing still.
// Answers the backdrop, which is what a row's tap lands on.
std::shared_ptr<engine::Image> figure(const engine::GroupPtr& parent, EquipSlot s, const ItemRecord& piece, float x,
                                      float y) {
    auto backdrop = engine::Image::create(parent, "GFX/infoback.png", kLookFrameSize, kLookFrameSize);
    backdrop->setPosition(x, y);
    const std::string look = s == EquipSlot::Armor ? piece.Skin.value_or(piece.Name) : piece.Name;
    std::optional<LookPreview> preview = LookPreviewFor(kindOf(s), look);
    if (!preview) return backdrop;
    auto sprite = makeSprite(parent, *preview->set);
    sprite->setSequence(preview->sequence);
    if (s != EquipSlot::Armor) sprite->play();
    fitInto(sprite, kLookFrameSize - 10);
    sprite->setPosition(x, y);
    return backdrop;
}

std::string grows(double v) { return formatNumber(v) + " -> " + formatNumber(v + 1); }

}  // namespace

void Shoppe::Upgrade() {
    ShoppeModule& m = Merchant();
    if (!m.open()) return;
    m.Clean();
    const ShoppeList list = shoppeList(m.ListLayer, "Upgrade", kMiddleColumn);
    const engine::GroupPtr& c = list.content;
    float y = 10;
    for (EquipSlot s : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor}) {
        if (!worn(PlayerData, s)) continue;
        const ItemPtr& piece = slotPiece(PlayerData, s);
        MenuText(c, std::string(slotKind(s)) + " Level:  " + formatNumber(piece->level()), kLineSize, 4, y);
        const float cy = y + 20 + kLookFrameSize / 2;
        auto hit = figure(c, s, *piece, 4 + kLookFrameSize / 2, cy);
        MenuText(c, piece->display(CL), kLineSize, 12 + kLookFrameSize, cy - 6, list.width - kLookFrameSize - 16);
        hit->setName(std::string(slotKind(s)) + " picture");
        OnTap(hit, m.listScope, [s] {
            playCampSound(CampSound::Beep);
            UpgradeInfo(s);
        });
        y = cy + kLookFrameSize / 2 + 12;
    }
}

void Shoppe::UpgradeInfo(EquipSlot slot) {
    ShoppeModule& m = Merchant();
    if (!m.open() || !worn(PlayerData, slot)) return;
    m.CleanInfo();
    const ItemPtr piece = slotPiece(PlayerData, slot);
    const double level = piece->level(), price = UpgradePrice(level);
    const ShoppeList body = shoppeList(m.InfoLayer, "Info", kRightColumn, 34);
    const engine::GroupPtr& c = body.content;
    figure(c, slot, *piece, 4 + kLookFrameSize / 2, 4 + kLookFrameSize / 2);
    float y = 8 + kLookFrameSize;
    auto line = [&](const std::string& text) {
        auto t = MenuText(c, text, kLineSize, 4, y, body.width - 8);
        y += std::max(kLinePitch, t->height() + 2);
    };
    // Only the figure that changes is green; its label reads as the others do.
    auto grown = [&](const std::string& label, double v) {
        auto t = MenuValueText(c, label, grows(v), PanelColour::Green, kLineSize, 4, y, body.width - 8);
        y += std::max(kLinePitch, t->height() + 2);
    };
    line(piece->display(CL));
    grown("Level ", level);
    line("Upgrade Cost :  " + formatNumber(price) + " Gold");
    if (slot == EquipSlot::Weapon) {
        line("Effect: " + piece->OnHit.value_or("None"));
        grown("Damage: ", piece->Dmg.value_or(0));
        line("Crit: " + formatNumber(piece->Crit.value_or(0)));
        line("Speed: " + formatNumber(piece->Speed.value_or(0)));
        line("Element: " + piece->Element.value_or("None"));
        line("Impact: " + formatNumber(piece->Impact.value_or(0)));
        line("Amp: " + piece->Amp.value_or("None"));
    } else if (slot == EquipSlot::Armor) {
        line("Element: " + piece->Element.value_or("None"));
    }
    for (const StatRecord& st : piece->Stats.value_or(std::vector<StatRecord>{}))
        if (st.Val > 0)
            grown(st.Stat + ": ", st.Val);
        else
            line(st.Stat + ": " + formatNumber(st.Val));
    // The item panel's skill lines: a skill the database lacks, or one without a
    // description, shows its name alone.
    for (const std::string& s : SkillLines(piece->Skill, Compendium)) line(s);
    auto buy = MenuButton(body.panel, "Buy", (body.inner.xMin + body.inner.xMax) / 2, body.inner.yMax - 14, 90, 26, 14);
    buy->setName("upgrade button");
    OnTap(buy, m.infoScope, [slot] {
        ShoppeModule& m = Merchant();
        UpgradeResult r = UpgradePiece(PlayerData, slot);
        playCampSound(r.sound);
        if (!r.upgraded) {
            if (FlagBoardPtr board = m.liveBoard()) queueLines(r.dialogue, board);
            return;
        }
        UpdateGoldLabel();
        Upgrade();
        UpgradeInfo(slot);
    });
}

}  // namespace game
