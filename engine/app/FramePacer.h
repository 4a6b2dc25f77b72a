#pragma once
// How many fixed 1/60 s steps the windowed loop runs before it draws, from the
// real time gone by. A machine that draws slower than 60 frames a second still
// plays at full speed (several steps per drawn frame, each one the same fixed
// step, so play stays deterministic); one too slow for that, or a stall (a
// dragged window, a breakpoint), runs at most kMaxStepsPerDraw steps per drawn
// frame and drops whatever lag is beyond kMaxLagMs, instead of racing for seconds.
//
//   engine::FramePacer pacer;
//   for (;;) {
//       int n = pacer.stepsDue(nowMs());
//       for (int i = 0; i < n; ++i) eng.step();
//       if (n > 0) draw(); else wait(pacer.msUntilNextStep(nowMs()));
//   }
namespace engine {

class FramePacer {
public:
    static constexpr int kMaxStepsPerDraw = 4;
    static constexpr double kMaxLagMs = 200;

    explicit FramePacer(double stepMs = 1000.0 / 60.0) : stepMs_(stepMs) {}

    // The steps to run now, given the real clock in ms (the first call: one).
    int stepsDue(double nowMs) {
        if (!started_) {
            started_ = true;
            last_ = nowMs;
            lag_ = stepMs_;
        }
        if (nowMs > last_) lag_ += nowMs - last_;
        last_ = nowMs;
        if (lag_ > kMaxLagMs) lag_ = kMaxLagMs;
        int steps = 0;
        while (lag_ + 1e-9 >= stepMs_ && steps < kMaxStepsPerDraw) {
            lag_ -= stepMs_;
            ++steps;
        }
        if (lag_ < 0) lag_ = 0;
        return steps;
    }

    // How long until a step is due (0 when one is due now).
    double msUntilNextStep(double nowMs) const {
        const double due = stepMs_ - (lag_ + (nowMs > last_ ? nowMs - last_ : 0));
        return due > 0 ? due : 0;
    }

private:
    double stepMs_;
    double lag_ = 0, last_ = 0;
    bool started_ = false;
};

}  // namespace engine
