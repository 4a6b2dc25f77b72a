// The enchanter's frame: the opening with the first visit's introduction or the
// greeting, "Enchanter's Shop" with its four cards, "X" by depth, the close, and
// the strip of worn pieces that three of its screens share.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/camp/DisenchantScreen.h"
#include "game/camp/Enchant.h"
#include "game/camp/EnchantModule.h"
#include "game/camp/EnchantStones.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/LookPreview.h"

namespace game {
namespace {

const GameStateReset kReset([] { Enchanter().Clear(); });

// A worn piece's look is drawn within this square of its card.
constexpr float kLookBox = 84;
// A service card's picture within this square.
constexpr float kPictureBox = 72;

struct MenuCard {
    const char* label;
    const char* picture;
    void (*open)();
};

const MenuCard kMenuCards[] = {
    {"Item World", "GFX/itemworld.png", [] { Enchant::ItemWorldChoose(); }},
    {"Enchant", "GFX/Items/item_skillstone.png", [] { Enchant::EnchantScreen(); }},
    {"Disenchant", "GFX/disenchant.png", [] { Enchant::Disenchant(); }},
    {"Stat Reset", "GFX/reset.png", [] { Enchant::StatResetMenu(); }},
};

}  // namespace

// Built on the first call, so code that runs during static initialisation can reach it whatever
// order the source files are initialised in.
EnchantModule& Enchanter() {
    static EnchantModule m;
    return m;
}

// The module holds the board weakly, so this gives nullptr both once the board is destroyed and
// when a board still owned elsewhere has been removed. Callbacks run later than the code that set
// them up, so they ask again here and test the result.
FlagBoardPtr EnchantModule::liveBoard() const {
    FlagBoardPtr b = board.lock();
    return b && !b->removed() ? b : nullptr;
}

// A null live board also casts to null, so a board that no longer lives takes the same logged path
// as a plain group. Callers raise their request only on a non-null result.
GameBoardPtr EnchantModule::gameBoard(const char* request) const {
    GameBoardPtr b = std::dynamic_pointer_cast<GameBoard>(liveBoard());
    if (!b) engine::Log::line(std::string("the enchanter's board is no game board; ") + request + " is not asked for");
    return b;
}

void EnchantModule::Clear() {
    introListener.cancel();
    resultListener.cancel();
    screen.remove();
    board.reset();
    ScreenDepth = EnchantDepth::Top;
    stage = IntroStage::Greeting;
}

// Both checks come before anything changes, so a refused opening leaves the board's mode alone. No
// shop is built here: the talk is queued, and the listener decides by stage what follows it.
void Enchant::Open(const CampObjectPtr&, const FlagBoardPtr& uiGroup) {
    EnchantModule& m = Enchanter();
    engine::Engine* eng = CampServicesEngine();
    if (!uiGroup || !eng) {
        if (!eng) engine::Log::line("Enchant.Open: the camp's services have no engine; nothing opened");
        return;
    }
    m.board = uiGroup;
    uiGroup->mode = "Pause";
    if (!PlayerData.EnchanterIntro) {
        m.stage = IntroStage::Intro;
        queueLines({.restart = true, .lines = EnchanterIntroLines()}, uiGroup);
    } else {
        m.stage = IntroStage::Greeting;
        queueLines({.restart = true, .lines = {{kEnchanterTalk, "What did you bring for me today?"}}}, uiGroup);
    }
    m.introListener = onDialogueDone(*eng, [] {
        EnchantModule& m = Enchanter();
        // Cancelled first so that one finished talk is acted on once; the end of a later dialogue,
        // such as a refusal line, must not open the menu again. The lambda captures nothing, so
        // dropping its own subscription takes away nothing it still uses.
        m.introListener.cancel();
        FlagBoardPtr board = m.liveBoard();
        if (!board) return;
        if (m.stage == IntroStage::Intro) {
            // The first visit is only the talk; the next one greets and opens the shop.
            board->mode = "Action";
            // Set only when the talk has ended on a live board, and saved at once. A talk cut
            // short before that leaves the flag false, and the introduction plays again on the
            // next opening.
            PlayerData.EnchanterIntro = true;
            saveTable(PlayerData, "PlayerData.json");
            return;
        }
        EnchantingMenu();
    });
}

// Reached from the greeting and from "X" on a service screen. Setting the depth to Top is what
// makes the next "X" leave the shop instead of rebuilding this menu.
void Enchant::EnchantingMenu() {
    EnchantModule& m = Enchanter();
    FlagBoardPtr board = m.liveBoard();
    if (!board) return;
    playCampSound(CampSound::Beep);
    board->mode = "Pause";
    m.ScreenDepth = EnchantDepth::Top;
    ServiceScreen& s = m.screen;
    s.build(board);
    s.backdrop(0.95f);
    s.title("Enchanter's Shop");
    s.closeButton([] { Close(); });
    auto strip = s.strip(std::size(kMenuCards));
    for (std::size_t i = 0; i < std::size(kMenuCards); ++i) {
        const MenuCard& c = kMenuCards[i];
        const float x = s.cardX(i), y = ServiceScreen::kFaceY;
        auto face = s.card(strip, i);
        face->setName(c.label);
        serviceText(strip->content(), c.label, 18, x, y - ServiceScreen::kCardSize / 2 - 14);
        auto pic = engine::Image::create(strip->content(), c.picture);
        fitInto(pic, kPictureBox);
        pic->setPosition(x, y);
        s.listScope() += face->addTapListener([open = c.open](engine::TapEvent&) {
            playCampSound(CampSound::Beep);
            open();
            return true;
        });
    }
}

void Enchant::Close() {
    playCampSound(CampSound::Beep);
    if (Enchanter().ScreenDepth == EnchantDepth::Service)
        EnchantingMenu();
    else
        MenuClose();
}

// The screen is removed before the board is checked, so it goes even when the board no longer
// lives. Mode "Action" undoes the "Pause" set on opening.
void Enchant::MenuClose() {
    EnchantModule& m = Enchanter();
    m.screen.remove();
    FlagBoardPtr board = m.liveBoard();
    if (!board) return;
    board->mode = "Action";
    if (GameBoardPtr gb = m.gameBoard("reset")) gb->reset = true;
}

void Enchant::ServiceScreenStart(const std::string& title) {
    EnchantModule& m = Enchanter();
    m.screen.clean();
    m.ScreenDepth = EnchantDepth::Service;
    if (m.screen.TitleText()) m.screen.TitleText()->setText(title);
}

void Enchant::EquippedStrip(const std::function<std::string(const ItemRecord&)>& caption,
                            const std::function<void(EquipSlot, const ItemPtr&)>& onTap) {
    ServiceScreen& s = Enchanter().screen;
    auto strip = s.strip(3);
    if (!strip) return;
    const engine::GroupPtr& c = strip->content();
    const float half = ServiceScreen::kCardSize / 2;
    for (const StripCard& card : game::EquippedStrip(PlayerData)) {
        // The slot's enum value is its place, which relies on the three slots numbering 0 to 2:
        // with no shield worn, places 0 and 2 are filled and 1 stays bare.
        const auto place = static_cast<std::size_t>(card.slot);
        const float x = s.cardX(place), y = ServiceScreen::kFaceY;
        auto face = s.card(strip, place, true);
        const ItemKind kind = card.slot == EquipSlot::Weapon   ? ItemKind::Weapon
                              : card.slot == EquipSlot::Shield ? ItemKind::Shield
                                                               : ItemKind::Armor;
        // A piece without a Skin is looked up with an empty name. When no look comes back, the
        // card keeps its header and caption and has no sprite.
        if (std::optional<LookPreview> look = LookPreviewFor(kind, card.piece->Skin.value_or(""))) {
            auto sprite = makeSprite(c, *look->set);
            sprite->setSequence(look->sequence);
            sprite->play();
            fitInto(sprite, kLookBox);
            sprite->setPosition(x, y);
        }
        s.cardText(strip, card.header, 12, x, y - half - 12);
        if (const std::string line = caption(*card.piece); !line.empty()) s.cardText(strip, line, 12, x, y + half + 12);
        // The captures are copies because onTap arrives by reference and may not outlive this
        // call. The shared piece remains the slot's own record, which the game scene tells by
        // identity.
        s.listScope() += face->addTapListener([slot = card.slot, piece = card.piece, onTap](engine::TapEvent&) {
            onTap(slot, piece);
            return true;
        });
    }
}

}  // namespace game
