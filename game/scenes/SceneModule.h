#pragma once
// Each side scene reads the settings file again the first time it is entered in a
// run, as the scene's module did when it was first loaded:
//
//   void RaceScene::create() { ReadSettingsOnFirstEntry(SideScene::Race); ... }
namespace game {

enum class SideScene { Race, Logo, Opening, kCount };

// Re-reads the settings bag from its file on the first call for `scene` since the
// game's state was last reset; later calls do nothing.
void ReadSettingsOnFirstEntry(SideScene scene);

}  // namespace game
