#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/sprite/BlurFilter.h"
#include "engine/sprite/ImageSheet.h"

namespace engine {

enum class LoopDirection { Forward, Bounce };

// A named animation on a sheet: frames start..start+count-1, or an explicit list
// (1-based sheet frames). time is one pass in ms; loopCount 0 plays for ever.
struct SequenceData {
    std::string name;
    int start = 1, count = 1;
    std::vector<int> frames;
    double time = 1000;
    int loopCount = 0;
    LoopDirection loopDirection = LoopDirection::Forward;
    int frameCount() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
    int sheetFrame(int i) const { return frames.empty() ? start + i - 1 : frames[i - 1]; }  // i 1-based
};

enum class SpritePhase { Began, Next, Loop, Ended };
struct SpriteEvent {
    SpritePhase phase;
    class Sprite* sprite;
};

// An animated sheet. Starts on the first sequence, on its first frame, not
// playing. Playback follows the virtual clock (the engine advances sprites once a
// frame, after physics).
//
// Timing: each frame of a sequence shows time / frameCount ms. A forward pass
// shows 1..n; when frame n's time is up the next pass starts on frame 1 ("loop"),
// or, with loopCount passes done, the sprite stops on frame n ("ended"). A bounce
// pass goes 1..n and back to 1 without showing the ends twice (1 2 3 2 1 2 3 ...);
// the pass is complete when it is back on frame 1, which is where a bounce
// sequence ends. "next" is sent for every other frame change, "began" when play()
// starts a sequence from its beginning (a resume after pause() sends nothing).
class Sprite : public DisplayObject {
public:
    ~Sprite() override;
    static std::shared_ptr<Sprite> create(const GroupPtr& parent, ImageSheetPtr sheet,
                                          std::vector<SequenceData> sequences);
    // A name the sprite lacks is ignored.
    void setSequence(const std::string& name);
    void play();
    void pause();
    // Frame within the current sequence (1-based, clamped).
    // A sprite that has ended can be started again by play() (from frame 1) or
    // by setFrame() and play() (from that frame).
    void setFrame(int i);
    const std::string& sequence() const;
    int frame() const { return frame_; }  // index within the sequence, 1-based
    int sheetFrame() const;               // the sheet frame shown
    bool isPlaying() const { return playing_; }
    int numFrames() const;
    const ImageSheetPtr& sheet() const { return sheet_; }
    const std::vector<SequenceData>& sequences() const { return seqs_; }
    // Hears began, next, loop and ended while the subscription lives.
    Subscription addSpriteListener(std::function<void(const SpriteEvent&)> fn);
    int loopsDone() const { return loopsDone_; }
    bool hasEnded() const { return ended_; }

    // Draws the shown frame from a blurred copy (after-images). radius 0 clears it.
    void setBlur(BlurDirection dir, int radius);

    float width() const override;
    float height() const override;
    // With a blur, the after-images reach past the frame by the radius.
    Bounds drawnBounds() const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;
    // Called by the engine each frame. The caller need not hold the sprite: it
    // holds itself while its listeners run.
    void advance(double nowMs);

protected:
    void onRemove() override;

private:
    friend class SpriteSystem;
    void emit(SpritePhase p);
    // How long each frame of the running sequence shows, in ms.
    double framePeriod() const;
    // One frame change of the running sequence; false when playback stopped.
    bool stepFrame();
    void resetPlayback();
    // Frames of a sheet may differ in size: the groups above hear of it.
    void noteSize();
    // Tells the sprite system when the next advance can change anything.
    void noteDue() const;
    void advanceNow(double nowMs);
    // What every frame's advance() reads comes first, together.
    bool playing_ = false, clockSet_ = false;
    bool inAdvance_ = false;  // held by its own advance while listeners run
    double lastMs_ = 0, accum_ = 0;
    double period_ = 1;  // framePeriod() of the sequence set
    std::vector<SequenceData> seqs_;
    bool forward_ = true, started_ = false, ended_ = false;
    int seq_ = 0, frame_ = 1, loopsDone_ = 0;
    float shownW_ = -1, shownH_ = -1;
    ImageSheetPtr sheet_;
    // Bumped by every outside change of playback, so an advance that called a
    // listener can tell whether the listener took over.
    unsigned generation_ = 0;
    int blurRadius_ = 0;
    BlurDirection blurDir_ = BlurDirection::Horizontal;
    CallbackList<void(const SpriteEvent&)> listeners_;
    std::size_t systemSlot_ = static_cast<std::size_t>(-1);  // place in the SpriteSystem's list
};

// A still image of one sheet frame, drawn at its cell size.
class SheetImage : public DisplayObject {
public:
    static std::shared_ptr<SheetImage> create(const GroupPtr& parent, ImageSheetPtr sheet, int frame);
    int frameNumber() const { return frame_; }
    const ImageSheetPtr& sheet() const { return sheet_; }
    float width() const override;
    float height() const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    ImageSheetPtr sheet_;
    int frame_ = 1;
};

}  // namespace engine
