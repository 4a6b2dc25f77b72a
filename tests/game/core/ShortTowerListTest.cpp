// A save that lists fewer towers than the game has: the missing places are
// filled as a new game has them, each noted, and what the save held is kept.
#include "game/core/FirstRunSaves.h"
#include "game/core/PlayerRecord.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

TEST(ShortTowerList, TheMissingTowersAreAddedAndNoted) {
    for (std::size_t kept : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(kept);
        nlohmann::json j = toJson(FirstRunPlayerData());
        j["Dungeons"][0]["Clear"] = true;
        while (j["Dungeons"].size() > kept) j["Dungeons"].erase(j["Dungeons"].size() - 1);
        RepairNotes notes;
        const PlayerDataRecord p = playerDataFromJson(j, notes);
        ASSERT_EQ(p.Dungeons.size(), 3u);
        EXPECT_EQ(p.Dungeons[0].Clear, kept > 0) << "a kept record keeps its progress";
        EXPECT_EQ(p.Dungeons[1].Name, "R e t i c e n t");
        EXPECT_EQ(p.Dungeons[2].Name, "N i g h t f a l l");
        EXPECT_EQ(notes.size(), 3 - kept);
        for (std::size_t i = kept; i < 3; ++i)
            EXPECT_EQ(notes[i - kept].rfind("Dungeons[" + std::to_string(i) + "]: missing", 0), 0u) << notes[i - kept];
    }
}

}  // namespace
