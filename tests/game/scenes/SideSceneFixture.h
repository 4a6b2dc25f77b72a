#pragma once
// The side scenes entered as the game enters them: the built game's art, sound
// and tables (SceneEntryFixture.h), the hero's look bound to the player record as
// the start-up binds it, the game's sounds loaded, and a recorder that keeps the
// engine's time for what plays.
//
//   class MyTest : public scenes_test::SideSceneFixture {};
//   TEST_F(MyTest, Something) {
//       eng().scenes().gotoScene("intro");
//       stepFrames(1);
//       EXPECT_EQ(played("boss2.mp3"), 1);
//   }
#include <functional>
#include <string>

#include "engine/audio/RecordingBackend.h"
#include "game/core/Constants.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace scenes_test {

class SideSceneFixture : public dctest::SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        auto skin = [](const game::ItemPtr& p) { return p && p->Skin ? *p->Skin : std::string(); };
        game::LoadAnim.bindWornLooks({[skin] { return skin(game::PlayerData.Weapon); },
                                      [skin] { return skin(game::PlayerData.Shield); },
                                      [skin] { return skin(game::PlayerData.Armor); }});
        game::LoadSoundTables();
        recorder->setClock([this] { return eng().nowMs(); });
    }

    // How many times a file (a part of its path) has started to play.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(file) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace scenes_test
