// The Ruvevezur Uzediz board: the emissary's greeting, the payout of completed
// bounties, the board's two tiles, the Bounties page with its accept dialog, and
// the close with the emissary's goodbye.
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/SpriteSet.h"
#include "game/camp/BountyBoard.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/Quest.h"
#include "game/camp/QuestModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/dialogue/TypeText.h"

namespace game {
namespace {

// The lambda asks for League() when it runs, so the module need not exist yet when this static is
// constructed.
const GameStateReset kReset([] { League().Clear(); });

constexpr float kTileSize = 140, kTileGap = 30;
constexpr float kLabelX = static_cast<float>(W) + 165, kLabelY = 48;
// A monster's look is drawn within this square of its card.
constexpr float kLookBox = 84;

// A board that was destroyed and one that was merely removed both come back as nullptr. The steps
// below run from delayed callbacks, so they ask again each time instead of keeping the pointer.
FlagBoardPtr boardOf(const LeagueModule& m) {
    FlagBoardPtr b = m.board.lock();
    return b && !b->removed() ? b : nullptr;
}

void faceDown(const CampObjectPtr& emissary) {
    if (!emissary || emissary->gone()) return;
    if (auto sprite = emissary->sprite()) {
        // The first frame of the walk, held by the pause, serves as the standing pose.
        sprite->setSequence("WalkDown");
        sprite->setFrame(1);
        sprite->pause();
    }
}

// A tile of the board: its name over its count, its face acting once.
void boardTile(ServiceScreen& s, float x, const std::string& name, const std::string& count,
               std::function<void()> open) {
    auto face = serviceFace(s.ListLayer(), x, static_cast<float>(H) + 10, kTileSize, kTileSize);
    face->setName(name);
    serviceText(s.ListLayer(), name, 18, x, static_cast<float>(H) - 8);
    serviceText(s.ListLayer(), count, 14, x, static_cast<float>(H) + 28);
    // The tile hears one touch; what lies under it is the backdrop, which would
    // swallow a second one anyway.
    s.listScope() += face->addTouchListener([used = false, open = std::move(open)](engine::TouchEvent& e) mutable {
        // Later touches are swallowed without effect. The page opens only after a delay, so a
        // second tap in that time would otherwise queue it twice; QuestUpdate builds new tiles
        // with a fresh flag.
        if (e.phase != engine::TouchPhase::Began || used) return true;
        used = true;
        playCampSound(CampSound::Beep);
        open();
        return true;
    });
}

// The monster's look, playing "Ready", fitted into its card.
void monsterLook(const engine::GroupPtr& parent, const MonsterRecord* monster, float x, float y) {
    // A bounty whose monster is unknown or has no sprites keeps its card, just without a picture.
    if (!monster || !monster->Sprites) return;
    auto look = makeSprite(parent, *monster->Sprites);
    look->setSequence("Ready");
    look->play();
    fitInto(look, kLookBox);
    look->setPosition(x, y);
}

}  // namespace

LeagueModule& League() {
    static LeagueModule m;
    return m;
}

GameBoardPtr LeagueModule::gameBoard(const char* request) const {
    // A board that no longer exists fails the cast like a plain group does, and is logged the same
    // way. Callers must check the result before they set a request.
    GameBoardPtr b = std::dynamic_pointer_cast<GameBoard>(board.lock());
    if (!b) engine::Log::line(std::string("the league's board is no game board; ") + request + " is not asked for");
    return b;
}

void LeagueModule::Clear() {
    payBounties.cancel();
    endListener.cancel();
    raceGreeting.cancel();
    screen.remove();
    PointsLabel.reset();
    board.reset();
    emissary.reset();
    ScreenDepth = LeagueDepth::Board;
}

void Quest::Open(const CampObjectPtr& emissary, const FlagBoardPtr& uiGroup) {
    LeagueModule& m = League();
    engine::Engine* eng = CampServicesEngine();
    if (!uiGroup || !eng) {
        if (!eng) engine::Log::line("Quest.Open: the camp's services have no engine; nothing opened");
        return;
    }
    m.board = uiGroup;
    m.emissary = emissary;
    // The restart clears the box's Finished before the wait below is set up, so the end of an
    // earlier talk is not taken for the end of this greeting.
    queueLines({.replace = true,
                .restart = true,
                .lines = {{kEmissary, "Welcome to the revamped Ruvevezur Uzediz! Check out our new shop!"}}},
               uiGroup);
    // The greeting first, then one payout per completed bounty, then the board.
    m.payBounties = onDialogueDone(*eng, [] {
        LeagueModule& m = League();
        FlagBoardPtr board = boardOf(m);
        if (!board) {
            m.payBounties.cancel();  // the camp went from under the talk
            return;
        }
        // Returning here keeps the wait alive, so it runs again when the payout's own lines are
        // done. With two completed bounties it fires three times: after the greeting it pays the
        // first, then the second, and the third time it finds none left and opens the board.
        if (std::optional<BountyPayout> pay = PayNextBounty(PlayerData)) {
            queueLines(pay->dialogue, board);
            return;
        }
        // The finish is used up here, so that a later wait on the box does not take it for its
        // own.
        TypeText().Finished = false;
        m.payBounties.cancel();
        QuestUpdate();
    });
}

// Runs both for the first opening and for the way back from a page. The screen is built anew each
// time, so the bounty count and the points on the tiles are current.
void Quest::QuestUpdate() {
    LeagueModule& m = League();
    FlagBoardPtr board = boardOf(m);
    if (!board) return;
    board->mode = "Pause";
    m.ScreenDepth = LeagueDepth::Board;
    ServiceScreen& s = m.screen;
    s.build(board);
    // The label belonged to the shop page; with the pointer empty, UpdatePoints does nothing while
    // the tiles show.
    m.PointsLabel.reset();
    s.backdrop(0.95f);
    s.title("The Ruvevezur Uzediz");
    s.closeButton([] { Close(); });
    const float w = static_cast<float>(W);
    // The two centres lie (140 + 30) / 2 = 85 to either side of W, which leaves the gap of 30
    // between the tiles.
    boardTile(s, w - (kTileSize + kTileGap) / 2, "Bounties",
              "Amount : " + std::to_string(OpenBountyCount(PlayerData)),
              [] { League().screen.later(250, [] { LoadQuests(); }); });
    boardTile(s, w + (kTileSize + kTileGap) / 2, "Shop", "Points : " + formatNumber(PlayerData.AdventurePoints),
              [] { League().screen.later(250, [] { LoadShop(); }); });
}

void Quest::LoadQuests() {
    LeagueModule& m = League();
    FlagBoardPtr board = boardOf(m);
    engine::Engine* eng = CampServicesEngine();
    // This is reached after a delay, in which the screen may have been closed or the board
    // removed.
    if (!board || !eng || !m.screen.shown()) return;
    ServiceScreen& s = m.screen;
    s.clean();
    m.ScreenDepth = LeagueDepth::Page;
    // Not a recursion: the version with four arguments is another function, found through the
    // namespace of PlayerData's type, since plain lookup stops at the Quest function of the same
    // name.
    BountyPage page = LoadQuests(PlayerData, Compendium, eng->random(), eng->clock());
    serviceText(s.ListLayer(), page.label, 14, kLabelX, kLabelY)->setName("refresh label");
    if (!page.dialogue.empty()) queueLines(page.dialogue, board);

    auto strip = s.strip(page.cards.size());
    for (std::size_t i = 0; i < page.cards.size(); ++i) {
        const BountyCard& c = page.cards[i];
        // The card's index holds only for the list as it is now. The tap handler keeps the record
        // itself, which stays right if the positions shift later.
        const BountyPtr bounty = PlayerData.Bounties[c.index];
        const float x = s.cardX(i), y = ServiceScreen::kFaceY;
        const float half = ServiceScreen::kCardSize / 2;
        auto face = s.card(strip, i, true);
        face->setName(c.title);
        monsterLook(strip->content(), c.monster, x, y);
        s.cardText(strip, c.title, 14, x, y - half - 12);
        // One line's height apart: 16 points laid each line's glyphs on the next one's.
        float lineY = y + half + 14;
        for (const std::string& line : c.lines) lineY += s.cardText(strip, line, 14, x, lineY)->height();
        s.listScope() += face->addTapListener([bounty](engine::TapEvent&) {
            // The prompt would open under the dialogue box while it still types.
            engine::Engine* eng = CampServicesEngine();
            // An empty box, or one whose Finished was never set, counts as done talking, and the
            // prompt opens at once.
            if (eng && !TypeText().Text.empty() && !TypeText().Finished.value_or(true)) {
                // One field holds this wait, so tapping another card meanwhile assigns over it.
                // The screen is checked again when the talk ends, as the player may have closed it
                // by then.
                League().infoAfterTalk = onDialogueDone(*eng, [bounty] {
                    League().infoAfterTalk.cancel();
                    if (League().screen.shown()) QuestInfo(bounty);
                });
                return true;
            }
            QuestInfo(bounty);
            return true;
        });
    }
}

void Quest::QuestInfo(const BountyPtr& bounty) {
    LeagueModule& m = League();
    ServiceScreen& s = m.screen;
    if (!s.shown()) return;
    s.cleanInfo();
    playCampSound(CampSound::Beep);
    s.infoBackdrop(0.95f);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    serviceText(s.InfoLayer(), "Accept this bounty?", 18, w, h - 30);
    // Both buttons share this one flag, so the first answer counts and the other button goes dead.
    // The prompt stays visible until the delayed step runs, which leaves time for a second tap.
    auto answered = std::make_shared<bool>(false);
    s.button(s.InfoLayer(), "Accept", 18, w - 70, h + 30, 120, 40, [bounty, answered] {
        if (*answered) return;
        *answered = true;
        playCampSound(CampSound::Beep);
        const auto& list = PlayerData.Bounties;
        // The bounty is looked up by identity because the list may have changed while the prompt
        // was open: one drawn at index 2 may now stand at 1. If it is gone, nothing is accepted
        // and the page is still reloaded.
        const auto it = std::find(list.begin(), list.end(), bounty);
        if (it != list.end()) AcceptBounty(PlayerData, static_cast<std::size_t>(it - list.begin()));
        playCampSound(CampSound::Equip);
        League().screen.later(250, [] { LoadQuests(); });
    });
    s.button(s.InfoLayer(), "Decline", 18, w + 70, h + 30, 120, 40, [answered] {
        if (*answered) return;
        *answered = true;
        // Declining changes no bounty, so only the prompt is cleared and the page beneath stays,
        // whereas accepting reloads the page.
        League().screen.later(250, [] {
            playCampSound(CampSound::Beep);
            League().screen.cleanInfo();
        });
    });
}

void Quest::Close() {
    playCampSound(CampSound::Beep);
    // The close button is made once, in QuestUpdate, and serves the pages too, so the depth
    // decides what it does: from the Bounties page a first tap returns to the tiles and a second
    // one leaves.
    if (League().ScreenDepth == LeagueDepth::Page)
        QuestUpdate();
    else
        MenuClose();
}

void Quest::MenuClose() {
    LeagueModule& m = League();
    FlagBoardPtr board = boardOf(m);
    // The screen comes down even when the board is gone; only the steps after the check need a
    // board.
    m.screen.remove();
    m.PointsLabel.reset();
    if (!board) return;
    // Ends the "Pause" that QuestUpdate set. A plain group gets this and the goodbye as well, but
    // no reset request.
    board->mode = "Action";
    if (GameBoardPtr gb = m.gameBoard("reset")) gb->reset = true;
    queueLines({.lines = {{kEmissary, "Good Hunting!"}}}, board);
    engine::Engine* eng = CampServicesEngine();
    if (!eng) return;
    // The emissary turns only once the goodbye has been read. It is held weakly and may have left
    // by then, which faceDown accepts.
    m.endListener = onDialogueDone(*eng, [] {
        LeagueModule& m = League();
        m.endListener.cancel();
        TypeText().Finished = false;
        faceDown(m.emissary.lock());
    });
}

}  // namespace game
