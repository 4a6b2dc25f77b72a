#pragma once
// The texts of map records that the rules branch on (a record's layer, a marker's
// kind, its event and its loot), each read once into a code.
//
//   CodedText<MarkerKind> kind("GFX/front3.png");
//   if (kind == MarkerKind::Front3) ...              // a death zone
//   CodedText<LootKind> loot("grass");
//   loot.code();                                     // LootKind::Grass
//   loot.text();                                     // still "grass", as the file had it
//   CodedText<MarkerEvent> ev(MarkerEvent::MapChange);
//   ev.text();                                       // "Map Change"
//
// The text is kept exactly as it was found, so a map written back says what it
// said: "grass" stays lower case (the only form the opening cutscene accepts), and a
// text this build does not know reads as `Other` and stays in the file untouched.
#include <string>
#include <string_view>
#include <utility>

namespace game {

// The layer a record names in its `Table`.
enum class MapLayer { Layer1, Layer2, Layer3, Physics, Other };
// A marker's kind, named by the marker image in its `Tile`.
enum class MarkerKind { Front, Grass, Chest, Front2, Front3, Back, Death, Other };
// What a marker does beyond its kind (`Event`).
enum class MarkerEvent { None, Loot, MapChange, VioletWall, VioletDarkMaze, Other };
// The loot of a "Loot" marker (`LootType`).
enum class LootKind { Grass, Random, OneTime, Other };

// One entry per accepted text; the first entry of a code is the text it is
// written as when the code is set in code.
template <class Code>
struct CodeTexts;

template <>
struct CodeTexts<MapLayer> {
    static constexpr std::pair<MapLayer, std::string_view> entries[] = {
        {MapLayer::Layer1, "Layer 1"},
        {MapLayer::Layer2, "Layer 2"},
        {MapLayer::Layer3, "Layer 3"},
        {MapLayer::Physics, "Physics Layer"},
    };
};

template <>
struct CodeTexts<MarkerKind> {
    static constexpr std::pair<MarkerKind, std::string_view> entries[] = {
        {MarkerKind::Front, "GFX/front.png"},   {MarkerKind::Grass, "GFX/grass.png"},
        {MarkerKind::Chest, "GFX/chest.png"},   {MarkerKind::Front2, "GFX/front2.png"},
        {MarkerKind::Front3, "GFX/front3.png"}, {MarkerKind::Back, "GFX/back.png"},
        {MarkerKind::Death, "GFX/death.png"},
    };
};

template <>
struct CodeTexts<MarkerEvent> {
    static constexpr std::pair<MarkerEvent, std::string_view> entries[] = {
        {MarkerEvent::None, "none"},
        {MarkerEvent::Loot, "Loot"},
        {MarkerEvent::MapChange, "Map Change"},
        {MarkerEvent::VioletWall, "Violet Wall"},
        {MarkerEvent::VioletDarkMaze, "Violet Dark Maze"},
    };
};

template <>
struct CodeTexts<LootKind> {
    static constexpr std::pair<LootKind, std::string_view> entries[] = {
        {LootKind::Grass, "Grass"},
        {LootKind::Grass, "grass"},  // hand-made maps write it so; every reader takes it
        {LootKind::Random, "Random"},
        {LootKind::OneTime, "One Time"},
    };
};

template <class Code>
class CodedText {
public:
    CodedText() : CodedText(CodeTexts<Code>::entries[0].first) {}
    CodedText(Code c) : code_(c), text_(canonical(c)) {}
    explicit CodedText(std::string text) : code_(parse(text)), text_(std::move(text)) {}

    Code code() const { return code_; }
    const std::string& text() const { return text_; }
    bool operator==(Code c) const { return code_ == c; }
    bool operator==(const CodedText& o) const { return text_ == o.text_; }

    // The code a text stands for; `Other` for a text no entry accepts.
    static Code parse(std::string_view text) {
        for (const auto& [c, t] : CodeTexts<Code>::entries)
            if (t == text) return c;
        return Code::Other;
    }
    // The text a code is written as; empty for `Other`, which has no text of its own.
    static std::string canonical(Code c) {
        for (const auto& [k, t] : CodeTexts<Code>::entries)
            if (k == c) return std::string(t);
        return {};
    }

private:
    Code code_;
    std::string text_;
};

}  // namespace game
