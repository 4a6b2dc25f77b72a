#pragma once
// The enchanter's state, one for the whole run: the board of the last opening,
// the three layers of the open screen, which screen shows, and the talk's wait
// on the dialogue box. Enchant.h is what the rest of the game calls; this is for
// the module's own files and its tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/EnchanterChoices.h"
#include "game/camp/ServiceScreen.h"
#include "game/floor/GameBoard.h"

namespace game {

// Top while "Enchanter's Shop" shows, Service on every other screen: what "X" does.
enum class EnchantDepth { Top, Service };
// What the talk's listener does when the box is done.
enum class IntroStage { Intro, Greeting };

struct EnchantModule {
    std::weak_ptr<FlagBoard> board;
    ServiceScreen screen;
    EnchantDepth ScreenDepth = EnchantDepth::Top;
    IntroStage stage = IntroStage::Greeting;
    engine::Subscription introListener, resultListener;

    // The game scene's board, for the requests only it answers; nullptr (logged)
    // for a plain group.
    GameBoardPtr gameBoard(const char* request) const;
    FlagBoardPtr liveBoard() const;
    void Clear();
};

EnchantModule& Enchanter();

// The enchanter's speaker in the talk, and in the lines of his services.
inline constexpr const char* kEnchanterTalk = "''Enchanter''";
inline constexpr const char* kEnchanter = "Enchanter";

// The 27 lines of the first visit.
std::vector<SpokenLine> EnchanterIntroLines();

namespace Enchant {
void EnchantingMenu();
void Close();
void MenuClose();
void ItemWorldChoose();
void StatResetMenu();
// A service screen begins so: the lists go, "X" leads back to the top menu.
void ServiceScreenStart(const std::string& title);
// The strip of worn pieces, one place per slot; `caption` gives each card's line
// under its look (empty for none), `onTap` gets the slot's record itself.
void EquippedStrip(const std::function<std::string(const ItemRecord&)>& caption,
                   const std::function<void(EquipSlot, const ItemPtr&)>& onTap);
}  // namespace Enchant

}  // namespace game
