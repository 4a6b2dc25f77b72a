// Every map the build generates, copied where the editor keeps its maps, opens in
// the editor and is saved back unchanged: the same records, keys and values, in
// the same forms.
#include <filesystem>

#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;

class MapRoundTrip : public EditorTest {};

TEST_F(MapRoundTrip, EveryGeneratedMapSavesBackAsItWasRead) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(eng().files().resourceDir()))
        if (isMapName(entry.path().filename().string(), true)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 130u) << "the generated maps are missing";
    for (const std::string& file : names) {
        const std::string original = dctest::readText(eng().files().resourcePath(file));
        writeDoc(file, original);
        setCurrentMap(MapNameOf(file));
        EditorScene& ed = enter(17);  // the File button takes touches once it has faded in
        ASSERT_EQ(ed.state().status, MapStatus::Open) << file;
        ASSERT_FALSE(ed.items(CanvasItem::Kind::Cell).empty()) << file;
        // Saved through the File menu, as the editor's user would.
        tapText(ed, ". F i l e  / /");
        tapText(ed, "Save Map", 20);
        const auto diffs = dctest::formDiffs(nlohmann::json::parse(original), docJson(file));
        EXPECT_TRUE(diffs.empty()) << file << ": " << (diffs.empty() ? "" : diffs.front()) << " (" << diffs.size()
                                   << " differences)";
        std::filesystem::remove(docPath(file));
    }
}

}  // namespace
