#include "game/levels/CampMusic.h"

#include "game/core/sound/Music.h"

namespace game {

void StartCampMusic(PropertyBag& settings, WorldStateRecord& world) {
    if (world.WorldMusic == kCampMusicTag) return;
    StopMusic();
    PlayMusic(1, "BGM/fire.wav");
    PlayMusic(2, "BGM/forest.mp3");
    // The tutorial's end writes the file; what the bag holds may be older.
    settings.GetFromFile();
    if (settings.getProperty("Intro Seen") == "true" && settings.getProperty("Tutorial") == "true") {
        PlayMusic(3, "BGM/camp.mp3");
        world.WorldMusic = kCampMusicTag;
    }
}

}  // namespace game
