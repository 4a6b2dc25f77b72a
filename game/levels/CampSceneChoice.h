#pragma once
// Which of the camp's story scenes an entry plays, from the two settings and the
// compass flag that each scene changes once:
//
//   switch (ChooseCampScene(tutorial, introSelf, PlayerData.CompassUnlocked)) { ... }
//
// A value of "Tutorial" that is neither "true" nor "false" (a hand-edited file)
// plays nothing rather than guessing.
#include <string>

namespace game {

enum class CampScene { None, Tutorial, WakeUp, FaerieIntro };

inline CampScene ChooseCampScene(const std::string& tutorial, const std::string& introSelf,
                                 bool compassUnlocked) {
    if (tutorial == "false") return CampScene::Tutorial;
    if (tutorial != "true") return CampScene::None;
    if (introSelf == "false") return CampScene::WakeUp;
    return compassUnlocked ? CampScene::None : CampScene::FaerieIntro;
}

}  // namespace game
