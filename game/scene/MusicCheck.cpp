/*
 * Chooses a dungeon's theme from the world's state and switches the music only when that theme's
 * tag differs from the stored one. MusicCheck stores the tag after starting the theme, so the next
 * call finds it playing.
 */
#include "game/scene/MusicCheck.h"

#include "game/core/sound/Music.h"

namespace game {
namespace {

struct Theme {
    const char* file;
    const char* tag;
};

// The first row whose condition holds and whose tag is not playing; the rows are
// tested in this order.
const Theme* themeFor(const WorldStateRecord& w) {
    // Static because the function returns pointers to these rows.
    static const Theme genesis{"BGM/dungeon5.mp3", "Tower 1"}, reticent{"BGM/dungeon2.mp3", "Tower 2"},
        nightfall{"BGM/dungeon3.mp3", "Tower 3"}, quest{"BGM/quest2.mp3", "Quest 1"},
        dark{"BGM/dark1.mp3", "Dark 1"}, item{"BGM/item.mp3", "Item World"};
    // A row whose theme already plays is passed over and does not end the search, so the rows
    // after it are still tested.
    auto due = [&](bool condition, const Theme& t) { return condition && w.WorldMusic != t.tag; };
    // Guarantees a value before the rows below dereference WorldTower.
    const bool tower = w.WorldisTower && w.WorldTower.has_value();
    if (due(tower && *w.WorldTower == TowerId::Genesis, genesis)) return &genesis;
    if (due(tower && *w.WorldTower == TowerId::Reticent, reticent)) return &reticent;
    if (due(tower && *w.WorldTower == TowerId::Nightfall, nightfall)) return &nightfall;
    if (due(w.WorldisQuest, quest)) return &quest;
    if (due(w.WorldisDark && w.DarkFloor < 5, dark)) return &dark;
    if (due(w.WorldisItem, item)) return &item;
    return nullptr;
}

}  // namespace

bool MusicCheck(WorldStateRecord& world) {
    const Theme* theme = themeFor(world);
    if (!theme) return false;
    StopMusic();
    PlayMusic(1, theme->file);
    PlayMusic(2, "BGM/cave.mp3");
    world.WorldMusic = theme->tag;
    return true;
}

}  // namespace game
