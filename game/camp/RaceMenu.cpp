// Rerir I's challenges: his line, then one card per race record, locked ones
// faded and inert, an open one starting its race through the game scene.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/Quest.h"
#include "game/camp/QuestModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/ui/ShrinkToFit.h"

namespace game {
namespace {

constexpr const char* kRacer = "Rerir I";
constexpr float kLockedAlpha = 0.25f;
// The percentage or "Locked" stands this far above the card's centre, clear of the
// challenge's name over it.
constexpr float kStateDy = 23;
// The room a card's lines keep above its foot.
constexpr float kFootMargin = 4;

// A tap on an open card: its race becomes the world, and the game scene leaves
// for the race on its next frame. The menu stays until the scene goes.
void startRace(const std::string& challenge) {
    playCampSound(CampSound::Beep);
    const std::optional<std::string> mapName = RaceMapFor(challenge);
    if (!mapName) {
        engine::Log::line("race menu: no race map for \"" + challenge + "\"");
        return;
    }
    std::optional<nlohmann::json> map = loadMap(*mapName);
    if (!map) {
        engine::Log::line("race menu: the race map " + *mapName + " could not be read; no race");
        return;
    }
    GameBoardPtr gb = League().gameBoard("StartRace");
    if (!gb) return;
    WorldState.WorldMapName = *mapName;
    WorldState.WorldMap = std::move(*map);
    gb->StartRace = true;
}

}  // namespace

std::optional<std::string> RaceMapFor(const std::string& challenge) {
    static const char* const kPrefix = "Challenge ";
    for (int n = 1; n <= 5; ++n)
        if (challenge == kPrefix + std::to_string(n)) return "map_run_" + std::to_string(n) + ".json";
    return std::nullopt;
}

void Quest::RaceMenu(const CampObjectPtr&, const FlagBoardPtr& group) {
    LeagueModule& m = League();
    engine::Engine* eng = CampServicesEngine();
    if (!group || !eng) {
        if (!eng) engine::Log::line("Quest.RaceMenu: the camp's services have no engine; nothing opened");
        return;
    }
    m.board = group;
    queueLines({.replace = true, .restart = true, .lines = {{kRacer, "Oh? Tired of being the hero? Ok how bout a challenge?"}}},
               group);
    m.raceGreeting = onDialogueDone(*eng, [] {
        LeagueModule& m = League();
        m.raceGreeting.cancel();
        TypeText().Finished = false;
        OpenRaceMenu();
    });
}

void Quest::OpenRaceMenu() {
    LeagueModule& m = League();
    FlagBoardPtr board = m.board.lock();
    if (!board || board->removed()) return;
    board->mode = "Pause";
    ServiceScreen& s = m.screen;
    s.build(board);
    m.PointsLabel.reset();
    s.backdrop(0.85f);
    s.closeButton([] { CloseRuzad(); });
    s.title("Rerir I Challenges");

    const auto& races = PlayerData.Race;
    auto strip = s.strip(races.size());
    const float half = ServiceScreen::kCardSize / 2, wrap = ServiceScreen::kCardSize - 6;
    for (std::size_t i = 0; i < races.size(); ++i) {
        const RaceRecord& r = races[i];
        const float x = s.cardX(i), y = ServiceScreen::kFaceY;
        auto face = s.card(strip, i);
        face->setName(r.Name);
        const engine::GroupPtr& c = strip->content();
        auto difficulty = serviceText(c, "Difficulty : " + r.Difficulty, 14, x, y - 6, wrap);
        difficulty->setAnchor(0.5f, 0);
        // A long reward wraps onto a second line under the difficulty.
        auto reward = serviceText(c, "Reward : " + r.Reward, 14, x, y - 6 + difficulty->height(), wrap);
        reward->setAnchor(0.5f, 0);
        // The last challenge's two lines wrap to five at size 14 and ran past the
        // card's foot: both are drawn smaller until they end on the card.
        const float room = half + 6 - kFootMargin;
        for (float size = 13; difficulty->height() + reward->height() > room && size >= kShrinkMinSize; --size) {
            difficulty->setFontSize(size);
            reward->setFontSize(size);
            reward->setY(y - 6 + difficulty->height());
        }
        std::vector<engine::DisplayObjectPtr> texts = {s.cardText(strip, r.Name, 14, x, y - half + 12), difficulty,
                                                      reward};
        if (r.Locked) {
            serviceText(c, "Locked", 20, x, y - kStateDy);
            face->setAlpha(kLockedAlpha);
            for (const auto& t : texts) t->setAlpha(kLockedAlpha);
            continue;
        }
        serviceText(c, formatNumber(r.Completion) + " %", 20, x, y - kStateDy);
        s.listScope() += face->addTapListener([name = r.Name](engine::TapEvent&) {
            startRace(name);
            return true;
        });
    }
}

void Quest::CloseRuzad() {
    playCampSound(CampSound::Beep);
    LeagueModule& m = League();
    m.screen.remove();
    FlagBoardPtr board = m.board.lock();
    if (!board || board->removed()) return;
    board->mode = "Action";
    if (GameBoardPtr gb = m.gameBoard("reset")) gb->reset = true;
    // Nothing waits for it: the box gives play back when it is tapped away.
    queueLines({.lines = {{kRacer, "Hmph..."}}}, board);
}

}  // namespace game
