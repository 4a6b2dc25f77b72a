// The bounty record in the save file: its flags in either form, and the
// monster's look never saved.
#include "game/camp/BountyBand.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;
using nlohmann::json;

class BountyRecordForms : public CampTest {
protected:
    // The flags come in as json, so a case can pass either true or the text "true". The other
    // values match what band 2 gives.
    static json bounty(json accepted, json completed) {
        return {{"Name", "Hungry Imp"}, {"Points", 2},     {"Floors", 10},          {"RewardAmount", 4000},
                {"Level", 2},           {"Monster", "Imp"}, {"Accepted", accepted}, {"Completed", completed}};
    }
    // Writes a player record holding these bounties and loads it back.
    std::vector<BountyPtr> load(const json& bounties) {
        // Starting from a default record supplies the rest of the player's fields, so only the
        // bounties vary between cases.
        json j = toJson(PlayerDataRecord{});
        j["Bounties"] = bounties;
        writeDoc("PlayerData.json", j.dump());
        auto p = loadPlayerData();
        // A function that returns a value cannot use ASSERT, so a failed load yields an empty list
        // and the caller's size check stops the test.
        EXPECT_TRUE(p);
        return p ? p->Bounties : std::vector<BountyPtr>{};
    }
};

TEST_F(BountyRecordForms, FlagsReadAsBooleansAndAreWrittenBackInTheirOwnForm) {
    // Two cases mix the forms within one bounty, so a form kept per record instead of per flag
    // would fail.
    const struct {
        json accepted, completed;
        bool isAccepted, isCompleted;
    } cases[] = {
        {true, false, true, false},
        {"true", "false", true, false},
        {"false", true, false, true},
        {false, "true", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accepted.dump() + " " + c.completed.dump());
        auto list = load(json::array({bounty(c.accepted, c.completed)}));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(bool(list[0]->Accepted), c.isAccepted);
        EXPECT_EQ(bool(list[0]->Completed), c.isCompleted);
        EXPECT_EQ(logCount("Bounties[0].Accepted"), 0) << "either form is the record's own, nothing to mend";

        PlayerDataRecord p;
        // The list holds shared pointers, so p uses the very records that were loaded, with the
        // form each flag was read in.
        p.Bounties = list;
        const json saved = toJson(p)["Bounties"][0];
        EXPECT_EQ(dctest::formDiffs(bounty(c.accepted, c.completed), saved), std::vector<std::string>{});

        // A change of value keeps the form.
        p.Bounties[0]->Completed = true;
        // Assigning a plain bool changes only the value: a flag loaded as the text "false" is
        // saved as the text "true".
        const json after = toJson(p)["Bounties"][0]["Completed"];
        EXPECT_EQ(after, c.completed.is_string() ? json("true") : json(true));
    }
}

TEST_F(BountyRecordForms, ANewBountyWritesBooleans) {
    PlayerDataRecord p;
    // This record was never read from a file, so its flags have no earlier form to keep and are
    // written as json booleans.
    p.Bounties.push_back(std::make_shared<BountyRecord>(MakeBounty("Wild", "Bat", 3)));
    const json saved = toJson(p)["Bounties"][0];
    EXPECT_EQ(saved["Accepted"], json(false));
    EXPECT_EQ(saved["Completed"], json(false));
}

TEST_F(BountyRecordForms, TheMonstersLookIsNeverSavedAndOlderFilesLoseIt) {
    json old = bounty(true, false);
    // Sheet and Data are the look and must be gone after one load and save, while the unknown
    // field Pinned has to pass through unchanged.
    old["Sheet"] = {{"frames", json::array({1, 2})}};
    old["Data"] = json::array({{{"name", "Ready"}}});
    old["Pinned"] = "kept";  // a field of some newer build survives
    auto list = load(json::array({old}));
    ASSERT_EQ(list.size(), 1u);
    PlayerDataRecord p;
    p.Bounties = list;
    const json saved = toJson(p)["Bounties"][0];
    EXPECT_FALSE(saved.contains("Sheet"));
    EXPECT_FALSE(saved.contains("Data"));
    EXPECT_EQ(saved["Pinned"], "kept");
}

}  // namespace
