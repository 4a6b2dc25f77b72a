#include "engine/sprite/Sprite.h"

#include <algorithm>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/sprite/FrameDraw.h"
#include "engine/sprite/SpriteSystem.h"

namespace engine {

namespace {

// Frame-time comparisons forgive float drift: 60 frames of 1000/60 ms make a
// whole second even when they sum to 999.9999.
constexpr double kTimeEpsilon = 1e-6;
// A runaway catch-up (a huge clock jump on a fast sequence) stops here.
constexpr int kMaxStepsPerAdvance = 4096;
// How much before its frame change a sprite is visited, well beyond float drift.
constexpr double kDueMarginMs = 1e-3;

const std::string& emptyName() {
    static const std::string s;
    return s;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create(const GroupPtr& parent, ImageSheetPtr sheet,
                                       std::vector<SequenceData> sequences) {
    auto s = std::make_shared<Sprite>();
    s->sheet_ = std::move(sheet);
    if (sequences.empty()) {
        SequenceData all;
        all.count = std::max(1, s->sheet_ ? s->sheet_->frameCount() : 1);
        sequences.push_back(all);
    }
    for (auto& q : sequences) q.count = std::max(1, q.count);
    s->seqs_ = std::move(sequences);
    s->period_ = s->framePeriod();
    if (parent) parent->insert(s);
    SpriteSystem::instance().add(s);
    return s;
}

Sprite::~Sprite() { SpriteSystem::instance().forget(*this); }

void Sprite::resetPlayback() {
    frame_ = 1;
    loopsDone_ = 0;
    accum_ = 0;
    forward_ = true;
    started_ = false;
    ended_ = false;
    ++generation_;
}

void Sprite::setSequence(const std::string& name) {
    if (removed()) return;
    for (std::size_t i = 0; i < seqs_.size(); ++i) {
        if (seqs_[i].name == name) {
            seq_ = static_cast<int>(i);
            period_ = framePeriod();
            playing_ = false;
            resetPlayback();
            noteSize();
            noteDue();
            return;
        }
    }
}

void Sprite::play() {
    if (removed() || playing_) return;
    bool fromStart = !started_ || ended_;
    if (ended_) {
        resetPlayback();
        noteSize();
    }
    playing_ = true;
    started_ = true;
    ++generation_;
    // Time runs from now: the frame shown keeps its full (or remaining) time.
    if (Engine::exists()) {
        lastMs_ = Engine::get().nowMs();
        clockSet_ = true;
    } else {
        clockSet_ = false;
    }
    if (fromStart) emit(SpritePhase::Began);
    noteDue();
}

void Sprite::pause() {
    if (!playing_) return;
    playing_ = false;
    ++generation_;
    noteDue();
}

void Sprite::setFrame(int i) {
    if (removed()) return;
    int n = numFrames();
    frame_ = std::clamp(i, 1, n);
    accum_ = 0;
    forward_ = frame_ < n;
    if (ended_) {
        ended_ = false;
        loopsDone_ = 0;
    }
    ++generation_;
    noteSize();
    noteDue();
}

const std::string& Sprite::sequence() const {
    if (seqs_.empty()) return emptyName();
    return seqs_[static_cast<std::size_t>(seq_)].name;
}

int Sprite::numFrames() const {
    if (seqs_.empty()) return 1;
    return std::max(1, seqs_[static_cast<std::size_t>(seq_)].frameCount());
}

int Sprite::sheetFrame() const {
    if (seqs_.empty()) return 1;
    return seqs_[static_cast<std::size_t>(seq_)].sheetFrame(std::clamp(frame_, 1, numFrames()));
}

Subscription Sprite::addSpriteListener(std::function<void(const SpriteEvent&)> fn) {
    if (removed()) return {};
    return listeners_.add(std::move(fn));
}

void Sprite::emit(SpritePhase p) {
    if (listeners_.empty()) return;
    // Keep this sprite alive through its listeners (one may remove it); an
    // advance holds it already.
    std::shared_ptr<DisplayObject> self = inAdvance_ ? nullptr : shared_from_this();
    listeners_.dispatch(SpriteEvent{p, this});
}

bool Sprite::stepFrame() {
    const int n = numFrames();
    const SequenceData& s = seqs_[static_cast<std::size_t>(seq_)];
    const bool bounce = s.loopDirection == LoopDirection::Bounce && n > 1;
    bool passDone = false;
    if (!bounce) {
        if (frame_ < n) {
            ++frame_;
        } else {
            passDone = true;
        }
    } else if (forward_) {
        ++frame_;
        if (frame_ >= n) forward_ = false;
    } else {
        --frame_;
        if (frame_ <= 1) {
            forward_ = true;
            passDone = true;
        }
    }
    if (!passDone) {
        emit(SpritePhase::Next);
        return true;
    }
    ++loopsDone_;
    if (s.loopCount > 0 && loopsDone_ >= s.loopCount) {
        // Stays on the frame shown last: n going forward, 1 for a bounce.
        playing_ = false;
        ended_ = true;
        emit(SpritePhase::Ended);
        return false;
    }
    if (!bounce) frame_ = 1;
    emit(SpritePhase::Loop);
    return true;
}

double Sprite::framePeriod() const {
    const double per = seqs_[static_cast<std::size_t>(seq_)].time / numFrames();
    return per > 0 ? per : 1;  // a zero-time sequence runs a frame a millisecond
}

void Sprite::advance(double nowMs) {
    // A listener may drop the last hold on this sprite; the due time noted after
    // the advance still reads it, so the hold spans both.
    const std::shared_ptr<DisplayObject> self = listeners_.empty() ? nullptr : shared_from_this();
    advanceNow(nowMs);
    noteDue();
}

void Sprite::noteDue() const {
    double due;
    if (!playing_ || seqs_.empty())
        due = std::numeric_limits<double>::infinity();
    else if (!clockSet_)
        due = -std::numeric_limits<double>::infinity();
    else
        // Early rather than late: an advance before its time only adds up the
        // time and returns, so the margin changes no frame.
        due = lastMs_ + (period_ - accum_) - kDueMarginMs;
    SpriteSystem::instance().noteDue(*this, due);
}

void Sprite::advanceNow(double nowMs) {
    // A removed sprite never plays (onRemove stops it, play() refuses it).
    if (!playing_ || seqs_.empty()) return;
    if (!clockSet_) {
        lastMs_ = nowMs;
        clockSet_ = true;
        return;
    }
    double dt = nowMs - lastMs_;
    lastMs_ = nowMs;
    if (dt <= 0) return;
    accum_ += dt;
    // Most frames show the same picture as the last one: nothing more to do.
    if (accum_ + kTimeEpsilon < period_) return;
    // advance() holds this sprite while listeners run, so emit() need not.
    struct Held {
        bool& flag;
        bool was;
        ~Held() { flag = was; }
    } held{inAdvance_, inAdvance_};
    inAdvance_ = !listeners_.empty();
    struct SizeNote {
        Sprite& s;
        ~SizeNote() { s.noteSize(); }
    } note{*this};
    for (int steps = 0; steps < kMaxStepsPerAdvance; ++steps) {
        const double per = period_;
        if (accum_ + kTimeEpsilon < per) return;
        accum_ -= per;
        if (accum_ < 0) accum_ = 0;
        unsigned gen = generation_;
        if (!stepFrame()) {
            accum_ = 0;
            return;
        }
        // A listener that changed sequence, frame or play state owns it now.
        if (gen != generation_ || !playing_ || removed()) return;
    }
    accum_ = 0;
}

void Sprite::setBlur(BlurDirection dir, int radius) {
    blurDir_ = dir;
    blurRadius_ = std::max(0, radius);
    geometryChanged();
}

void Sprite::noteSize() {
    const float w = width(), h = height();
    if (w == shownW_ && h == shownH_) return;
    shownW_ = w;
    shownH_ = h;
    geometryChanged();
}

Bounds Sprite::drawnBounds() const {
    Bounds b = localBounds();
    if (blurRadius_ <= 0 || b.empty()) return b;
    const float r = static_cast<float>(blurRadius_) + 1;
    if (blurDir_ == BlurDirection::Horizontal) return {b.xMin - r, b.yMin, b.xMax + r, b.yMax};
    return {b.xMin, b.yMin - r, b.xMax, b.yMax + r};
}

float Sprite::width() const {
    if (!sheet_) return 0;
    return static_cast<float>(sheet_->frame(sheetFrame()).cellWidth());
}

float Sprite::height() const {
    if (!sheet_) return 0;
    return static_cast<float>(sheet_->frame(sheetFrame()).cellHeight());
}

void Sprite::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (!sheet_) return;
    Color c = modulate(Color{}, alpha);
    int f = sheetFrame();
    if (blurRadius_ > 0) {
        if (auto tex = sheet_->blurredFrame(f, blurDir_, blurRadius_)) {
            float r = static_cast<float>(blurRadius_);
            bool h = blurDir_ == BlurDirection::Horizontal;
            drawFrameTexture(rc, m, *tex, sheet_->frame(f), anchorX(), anchorY(), h ? r : 0,
                             h ? 0 : r, c);
        }
        return;
    }
    drawSheetFrame(rc, m, *sheet_, f, anchorX(), anchorY(), c);
}

void Sprite::onRemove() {
    SpriteSystem::instance().forget(*this);
    playing_ = false;
    listeners_.clear();
    ++generation_;
}

// ---------------------------------------------------------------------------

std::shared_ptr<SheetImage> SheetImage::create(const GroupPtr& parent, ImageSheetPtr sheet,
                                               int frame) {
    auto s = std::make_shared<SheetImage>();
    s->sheet_ = std::move(sheet);
    s->frame_ = s->sheet_ ? std::clamp(frame, 1, std::max(1, s->sheet_->frameCount())) : 1;
    if (parent) parent->insert(s);
    return s;
}

float SheetImage::width() const {
    return sheet_ ? static_cast<float>(sheet_->frame(frame_).cellWidth()) : 0;
}

float SheetImage::height() const {
    return sheet_ ? static_cast<float>(sheet_->frame(frame_).cellHeight()) : 0;
}

void SheetImage::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (!sheet_) return;
    drawSheetFrame(rc, m, *sheet_, frame_, anchorX(), anchorY(), modulate(Color{}, alpha));
}

}  // namespace engine
