#pragma once
// A touch script for the built game's --input, written frame by frame as a
// player plays: presses, holds, drags, and the taps that read dialogue lines.
//
//   dctest::TouchScript s;                         // from frame 60, the camp settled
//   s.hold(115, 220, 60).tap(387, 262, 20).read(1);  // walk, Attack, read the greeting
//   std::ofstream(dir / "touches.txt") << s.text();
//   runGame("... --frames " + std::to_string(s.frame + 10) + " --input ...");
#include <sstream>
#include <string>

namespace dctest {

class TouchScript {
public:
    // A corner the camp's screens leave free: taps there move the dialogue box on.
    static constexpr int kFreeX = 470, kFreeY = 312;

    int frame = 60;
    // A press and its release at one point, then `after` frames for what it opens.
    TouchScript& tap(int x, int y, int after = 10) {
        line(frame, "began", 2, x, y);
        line(frame, "ended", 2, x, y);
        frame += after;
        return *this;
    }
    // A finger held on one point (a d-pad arrow) for `frames`, then 10 frames' rest.
    TouchScript& hold(int x, int y, int frames) {
        line(frame, "began", 1, x, y);
        line(frame + frames, "ended", 1, x, y);
        frame += frames + 10;
        return *this;
    }
    // A finger dragged straight up a list by `dy` points.
    TouchScript& drag(int x, int y, int dy) { return swipe(x, y, 0, -dy); }
    // A finger dragged from (x, y) by (dx, dy) over four frames: a strip scrolled sideways.
    TouchScript& swipe(int x, int y, int dx, int dy) {
        line(frame, "began", 3, x, y);
        for (int i = 1; i <= 4; ++i) line(frame + i, "moved", 3, x + dx * i / 4, y + dy * i / 4);
        line(frame + 5, "ended", 3, x + dx, y + dy);
        frame += 15;
        return *this;
    }
    // Two taps a line: the first shows it whole, the second takes it away.
    TouchScript& read(int lines = 1) {
        for (int i = 0; i < 2 * lines; ++i) tap(kFreeX, kFreeY, 5);
        frame += 5;
        return *this;
    }
    // Frames for what the last step set going (a walk to end, a scene to load).
    TouchScript& wait(int frames) {
        frame += frames;
        return *this;
    }
    std::string text() const { return out_.str(); }

private:
    void line(int f, const char* phase, int id, int x, int y) {
        out_ << f << ' ' << phase << ' ' << id << ' ' << x << ' ' << y << '\n';
    }
    std::ostringstream out_;
};

}  // namespace dctest
