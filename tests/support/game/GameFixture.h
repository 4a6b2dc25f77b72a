/*
 * Runs game code on an engine started for the test and judges what it leaves behind. Setup starts
 * the engine, then clears the log and the game's state; teardown resets that state while the
 * engine still stands. Tests write and read documents through the engine fixture's paths, and the
 * JSON comparison walks two values side by side, gathering mismatches with their paths.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "tests/support/EngineFixture.h"

namespace dctest {

namespace fs = std::filesystem;

// The checked-in content folder, found from this file's place in the tree.
inline std::string contentDir() {
    // Three steps up from tests/support/game is the root of the tree. The path is tidied as text
    // only, so a missing folder is not noticed here.
    return (fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "content").lexically_normal().string();
}
inline std::string goldenPath(const std::string& name) {
    return (fs::path(__FILE__).parent_path() / ".." / ".." / "game" / "core" / "golden" / name).lexically_normal().string();
}
inline std::string readText(const std::string& path) {
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where `got` differs from `want` in value or in form: a text is not a number, a
// boolean is not the text "true", a whole number is not 2.0.
inline void formDiffs(const nlohmann::json& want, const nlohmann::json& got, const std::string& path,
                      std::vector<std::string>& out) {
    auto kind = [](const nlohmann::json& j) -> std::string {
        // Floats are tested first because is_number() is true for them too. Signed and unsigned
        // values both count as "integer".
        if (j.is_number_float()) return "float";
        if (j.is_number()) return "integer";
        return j.type_name();
    };
    // The library's own comparison finds 2 equal to 2.0, so the kinds are compared before the
    // values.
    if (kind(want) != kind(got)) {
        out.push_back(path + ": want " + kind(want) + " " + want.dump() + ", got " + kind(got) + " " + got.dump());
        return;
    }
    if (want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!got.contains(it.key())) out.push_back(path + "." + it.key() + ": missing");
            else formDiffs(it.value(), got[it.key()], path + "." + it.key(), out);
        }
        // The first loop sees only the wanted keys; this one finds the extras.
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!want.contains(it.key())) out.push_back(path + "." + it.key() + ": unexpected");
    } else if (want.is_array()) {
        if (want.size() != got.size()) {
            out.push_back(path + ": want " + std::to_string(want.size()) + " entries, got " +
                          std::to_string(got.size()));
            return;
        }
        for (std::size_t i = 0; i < want.size(); ++i) formDiffs(want[i], got[i], path + "[" + std::to_string(i) + "]", out);
    } else if (want != got) {
        out.push_back(path + ": want " + want.dump() + ", got " + got.dump());
    }
}
inline std::vector<std::string> formDiffs(const nlohmann::json& want, const nlohmann::json& got) {
    std::vector<std::string> out;
    // The root is "$": wanting {"a": [1, 2]} and getting {"a": [1, 2.0]} gives "$.a[1]: want
    // integer 2, got float 2.0".
    formDiffs(want, got, "$", out);
    return out;
}

// A headless engine over temporary documents and resource folders, with the
// game's process-wide state reset before and after:
//
//   class SaveHelpers : public dctest::GameFixture {};
//   TEST_F(SaveHelpers, Something) {
//       writeDoc("PlayerData.json", "{}");
//       loadContent();                       // the item database and the other tables
//       EXPECT_EQ(logCount("could not"), 0);
//   }
class GameFixture : public dctest::EngineFixture {
protected:
    bool ownResources() const override { return true; }
    engine::EngineOptions options() override {
        engine::EngineOptions o = EngineFixture::options();
        o.windowHeight = 540;
        o.date.reset();
        return o;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::setEchoToStderr(false);
        // Lines logged while the engine started are dropped, so logCount() starts from here.
        engine::Log::clear();
        game::ResetGameState();
        game::timer2.useTimers(&eng().timers());
    }
    void TearDown() override {
        // Comes before the engine goes, since timer2 was handed the address of its timers.
        game::ResetGameState();
        EngineFixture::TearDown();
    }

    void writeDoc(const std::string& name, const std::string& text) const {
        std::ofstream(docPath(name), std::ios::binary) << text;
    }
    std::optional<std::string> readDoc(const std::string& name) const {
        if (!fs::exists(docPath(name))) return std::nullopt;
        return readText(docPath(name));
    }
    nlohmann::json docJson(const std::string& name) const {
        // A document that does not exist reads as JSON null, while malformed text throws.
        return nlohmann::json::parse(readDoc(name).value_or("null"));
    }
    void loadContent() const { ASSERT_TRUE(game::Compendium.load(contentDir())); }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    static int logCount(const std::string& needle) {
        int n = 0;
        for (const auto& l : engine::Log::lines())
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace dctest
