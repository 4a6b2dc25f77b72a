#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/render/TextBoxes.h"
#include "engine/render/Texture.h"

namespace engine {

// The window (or, headless, an offscreen software surface) and the drawing of the
// stage into it: logical 480 x 320 scaled by the largest factor that fits and
// centred, the bars around it black. Nothing is drawn outside the screen, as on
// a phone, whose screen ends there.
class Renderer {
public:
    Renderer(bool headless, int width, int height, const std::string& title, bool vsync);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const Group& stage);
    // The texts render(stage) would draw now, with their boxes (TextBoxes.h).
    std::vector<DrawnText> drawnTexts(const Group& stage);
    void present();  // shows the frame (window only)
    // The whole window, bars included, as drawn by the last render(). In a window
    // read it before present(): after a swap the back buffer is undefined.
    Pixels readPixels();
    bool savePng(const std::string& path);
    int width() const;
    int height() const;
    void resize(int w, int h);  // headless: a new surface; window: follows the window
    Affine logicalToWindow() const;
    bool hasWindow() const;
    // SDL window id, for routing events (0 headless).
    unsigned windowId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
