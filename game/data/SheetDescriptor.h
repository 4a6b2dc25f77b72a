#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One frame rectangle of a sheet image (1-based position in `frames` is its number).
struct SheetFrame {
    int x = 0, y = 0, width = 1, height = 1;
    // Trimmed frames carry all four; untrimmed ones none.
    std::optional<int> sourceX, sourceY, sourceWidth, sourceHeight;
    bool trimmed() const { return sourceX.has_value(); }
};

struct Sheet {
    std::vector<SheetFrame> frames;
    int sheetContentWidth = 0, sheetContentHeight = 0;
};

// A sheet image's frame list in its fixed order. Built once on first load and
// never changed after.
struct SheetDescriptor {
    std::string name;  // base name of the image, e.g. "armor_chainmail"
    Sheet sheet;
    std::map<std::string, int> frameIndex;  // frame name -> 1-based position

    const Sheet& getSheet() const { return sheet; }
    std::optional<int> getFrameIndex(const std::string& frameName) const;
    // "GFX/<family folder>/<name>.png"
    std::string imagePath() const;
};

namespace DATA {
// The descriptor of that base name (built on first call, shared after);
// nullptr for a name no descriptor has.
const SheetDescriptor* load(const std::string& baseName);
// Every descriptor's base name, the ones nothing loads included.
const std::vector<std::string>& allNames();
}  // namespace DATA

// "GFX/Armor/" for "armor_...", and so on by family.
std::string imageFolderFor(const std::string& baseName);

}  // namespace game
