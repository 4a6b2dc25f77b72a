// The real executable started on a save whose every number is past its sound
// range, one value at a time: it mends and logs, the merchant sells the hero a
// potion without paying him for it, the hero walks a floor forwards and lives,
// and the next start finds nothing more to mend.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

#include <nlohmann/json.hpp>

#include "game/core/PlayerRecord.h"
#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kDate = "--date 2026-03-10T12:00:00";
// The camp's Attack button, the locked d-pad's right arrow, the counter's Buy tab
// and "X", the first row of its list, the panel's foot button.
constexpr int kAttackX = 387, kAttackY = 262, kRightX = 115, kRightY = 220;
constexpr int kTabX = 59, kBuyTabY = 162, kCloseY = 290, kRowX = 200, kFirstRowY = 48, kRowPitch = 30;
constexpr int kFootX = 428, kFootY = 292;

struct Runs {
    dctest::GameRun merchant, floor, again;
};

class OutOfDomainSaves : public dctest::RunFolderTest {
protected:
    fs::path folder(std::size_t k) const { return dir / ("case" + std::to_string(k)); }
    static std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

    // A first start's saves with every number of the hero, his potion stack's
    // amount and the stock's potion price set to `value`; answers the potion's row.
    int mangle(const fs::path& docs, const Json& value) const {
        Json hero = dctest::readJsonFile(docs / "PlayerData.json");
        for (const auto& f : game::kPlayerDomains) hero[f.key] = value;
        Json potion = dctest::shippedItem("Potion");
        potion["Amount"] = value;
        potion["Saved"] = "true";
        hero["Inventory"] = Json::array({potion});
        std::ofstream(docs / "PlayerData.json") << hero.dump();
        Json stock = dctest::readJsonFile(docs / "RaredavInventory.json");
        int row = -1;
        for (std::size_t i = 0; i < stock.size(); ++i)
            if (stock[i].value("Name", "") == "Potion") {
                stock[i]["Buy"] = value;
                if (row < 0) row = static_cast<int>(i);
            }
        std::ofstream(docs / "RaredavInventory.json") << stock.dump();
        return row;
    }

    Runs play(const fs::path& base, int potionRow) const {
        const std::string docs = "--headless --documents " + q(base / "docs") + " " + kDate + " --seed 5 ";
        Runs r;
        // At the camp: to Raredav, his Buy list, the potion, "Buy" twice, "X".
        dctest::TouchScript s;
        s.hold(kRightX, kRightY, 110).tap(kAttackX, kAttackY, 20).read();
        s.tap(kTabX, kBuyTabY).tap(kRowX, kFirstRowY + potionRow * kRowPitch);
        s.tap(kFootX, kFootY).tap(kFootX, kFootY).tap(kTabX, kCloseY).read();
        std::ofstream(base / "merchant.txt") << s.text();
        r.merchant = dctest::runGame(docs + "--map map_camp --frames " + std::to_string(s.frame + 10) + " --input " +
                                     q(base / "merchant.txt"));
        // A tower floor, the floating d-pad dragged right and held.
        {
            std::ofstream in(base / "walk.txt");
            in << "70 began 1 100 240\n";
            for (int f = 71; f <= 75; ++f) in << f << " moved 1 " << 100 + 8 * (f - 70) << " 240\n";
            in << "160 ended 1 140 240\n";
        }
        r.floor = dctest::runGame(docs + "--frames 170 --map map_a1_1 --input " + q(base / "walk.txt") + " --dump 65:" +
                                  q(base / "before.json") + " --dump 160:" + q(base / "walked.json"));
        r.again = dctest::runGame(docs + "--frames 30");
        return r;
    }
};

TEST_F(OutOfDomainSaves, AHeroOfAnyNumbersStartsBuysWalksAndStartsAgainClean) {
    auto first = dctest::runGame("--headless --documents " + path("docs") + " " + kDate + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    const std::vector<Json> values = {0, -1, -1e308, 1e308, 5e-324, "NaN", "Infinity", std::uint64_t{1} << 60};
    std::vector<int> rows;
    std::vector<std::future<Runs>> runs;
    for (std::size_t k = 0; k < values.size(); ++k) {
        fs::create_directories(folder(k));
        fs::copy(dir / "docs", folder(k) / "docs");
        rows.push_back(mangle(folder(k) / "docs", values[k]));
        ASSERT_GE(rows.back(), 0);
        runs.push_back(std::async(std::launch::async, [this, k, row = rows.back()] { return play(folder(k), row); }));
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        SCOPED_TRACE("every number " + values[k].dump());
        const Runs r = runs[k].get();
        ASSERT_EQ(r.merchant.status, 0) << r.merchant.output;
        EXPECT_NE(r.merchant.output.find("PlayerData.json: MaxHp: "), std::string::npos) << r.merchant.output;
        EXPECT_NE(r.merchant.output.find("PlayerData.json needed repairs; kept the file as it was"),
                  std::string::npos);
        EXPECT_EQ(r.merchant.output.find("not finite"), std::string::npos) << r.merchant.output;

        ASSERT_EQ(r.floor.status, 0) << r.floor.output;
        const Json before = dctest::readJsonFile(folder(k) / "before.json");
        const Json walked = dctest::readJsonFile(folder(k) / "walked.json");
        ASSERT_TRUE(before.contains("hero") && walked.contains("hero")) << r.floor.output;
        EXPECT_GT(walked["hero"]["x"].get<double>(), before["hero"]["x"].get<double>() + 20) << "walks forwards";
        EXPECT_EQ(walked["scene"], "game");
        EXPECT_EQ(walked["map"], "map_a1_1.json") << "alive on the floor, not back at the camp";

        ASSERT_EQ(r.again.status, 0) << r.again.output;
        EXPECT_EQ(r.again.output.find("needed repairs"), std::string::npos) << r.again.output;
        const Json hero = dctest::readJsonFile(folder(k) / "docs" / "PlayerData.json");
        for (const auto& f : game::kPlayerDomains) {
            ASSERT_TRUE(hero[f.key].is_number()) << f.key;
            EXPECT_TRUE(f.domain.holds(hero[f.key].get<double>())) << f.key << " = " << hero[f.key];
        }
        // Whatever the price said, buying never raised the gold.
        const double goldRead =
            values[k].is_number() ? game::kMoney.nearest(values[k].get<double>()) : 0;
        EXPECT_LE(hero["Gold"].get<double>(), goldRead);
        for (const auto& it : hero["Inventory"])
            if (it.value("Name", "") == "Potion") {
                EXPECT_LE(it["Amount"].is_number() ? it["Amount"].get<double>() : std::stod(it["Amount"].get<std::string>()),
                          99);
            }
    }
}

}  // namespace
