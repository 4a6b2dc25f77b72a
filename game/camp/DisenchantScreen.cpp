// The Disenchant service's screens: the gear list, the details with the chance,
// the disenchanting at the button's tap, and its member of the enchanter's effect.
#include "game/camp/DisenchantScreen.h"

#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "game/camp/EnchantEffect.h"
#include "game/camp/EnchantLists.h"
#include "game/camp/EnchantModule.h"
#include "game/camp/ItemRowText.h"
#include "game/camp/SkillStone.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/menu/ItemPanel.h"

namespace game {
namespace {

const GameStateReset kReset([] { LastDisenchant() = {}; });

constexpr const char* kParticle = "GFX/Fx/energy.png";
// The piece's picture goes this long after the fade, while the particles gather.
constexpr double kPieceGoesMs = 2700;
// The stone of a success shows this far above the centre at the flash's peak.
constexpr float kStoneAbove = 40;

}  // namespace

DisenchantOutcome& LastDisenchant() {
    static DisenchantOutcome out;
    return out;
}

void Enchant::Disenchant() {
    if (!Enchanter().screen.shown()) return;
    RemoveScreenProtect();
    ServiceScreenStart("Select Item");
    EnchantRows(DisenchantGear(PlayerData), [](const ItemRecord& piece) { return gearRowText(piece, CL); },
                [](const ItemPtr& piece) { DisenchantInfo(piece); });
}

void Enchant::DisenchantInfo(const ItemPtr& piece) {
    EnchantModule& m = Enchanter();
    if (!piece || !m.screen.shown()) return;
    m.screen.cleanInfo();
    // No confirmation: the tap is the player's choice.
    EnchantEdgeButton("Disenchant", [piece] { ProcessDisenchant(piece); });
    serviceText(m.screen.InfoLayer(), DisenchantChance(*piece, Compendium), 20, kEnchantEdgeX, kEnchantEdgeLineY)
        ->setName("chance");
    DrawItemPanel(m.screen.InfoLayer(), *piece, ComparisonReference(PlayerData, *piece), EnchantDetailsStyle());
}

void Enchant::ProcessDisenchant(const ItemPtr& piece) {
    EnchantModule& m = Enchanter();
    engine::Engine* eng = CampServicesEngine();
    if (!piece || !m.screen.shown() || !eng) return;
    EffectMember member;
    member.title = "Disenchanting";
    member.step = [] { Deffect(); };
    member.shown = [piece] {
        DisenchantOutcome& out = LastDisenchant();
        if (!FinishDisenchant(PlayerData, piece, out)) {
            // Nothing was made: the lines must not promise a stone.
            out = {};
        }
        Enchanter().screen.later(kPieceGoesMs, [shown = std::weak_ptr<engine::DisplayObject>(Effect().piece)] {
            if (auto p = shown.lock()) p->removeSelf();
        });
    };
    member.flashPeak = [] {
        if (!LastDisenchant().Success) return;
        auto stone = engine::Image::create(Enchanter().screen.InfoLayer(), kSkillStonePic);
        stone->setName("stone picture");
        stone->setPosition(static_cast<float>(W), static_cast<float>(H) - kStoneAbove);
    };
    member.closing = [] {
        const DisenchantOutcome& out = LastDisenchant();
        if (out.Success) playCampSound(CampSound::LevelUp);
        queueLines(DisenchantResultLines(out), Enchanter().liveBoard());
    };
    member.listener = [] { DisenchantListener(); };
    EffectStart(*piece, std::move(member));
    // Fixed at the tap, shown only at the end of the effect.
    LastDisenchant() = DrawDisenchant(*piece, Compendium, eng->random());
}

void Enchant::Deffect() { EffectFrame(kParticle); }

void Enchant::DisenchantListener() {
    if (EffectResultRead()) Disenchant();
}

}  // namespace game
