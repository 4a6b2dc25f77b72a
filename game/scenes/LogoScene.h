#pragma once
// The scene "intro": the logo splash of a first start. The opening music starts on
// channel 1 (it plays on into the cutscene, which fades it out), the logo fades in
// on black over half a second, and 4 s after the start the scene changes to the
// opening cutscene "intro2". It takes no input and nothing skips it.
//
//   eng.scenes().registerScene("intro", [] { return std::make_unique<game::LogoScene>(); });
#include <memory>

#include "engine/display/Image.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/SceneDelays.h"

namespace game {

class LogoScene : public engine::Scene {
public:
    static constexpr double kFadeInMs = 500;
    static constexpr double kShownForMs = 4000;

    void create() override;
    void destroy() override { delays_.cancelAll(); }

    void Initialize();
    const std::shared_ptr<engine::Image>& logo() const { return logo_; }

private:
    std::shared_ptr<engine::Image> logo_;
    SceneDelays delays_;
};

}  // namespace game
