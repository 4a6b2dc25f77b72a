#include "game/core/dialogue/TypeText.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "game/core/Constants.h"
#include "engine/audio/Audio.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

const char* const kFont = "minecraft";
constexpr float kFontSize = 16;
// The box's centre. Laid out round W - 50 its frame began 25 points past the
// screen's left edge, and the speaker and every line lost their first letters
// there: it stands 30 points to the right, its frame 5 points in from the edge.
constexpr double kBoxX = W - 50 + 30, kTextX = kBoxX - 20;

bool isSoundLine(const DialogueLine& l) { return l.Text == "SOUND"; }

void play(const engine::SoundPtr& sound) {
    if (sound) engine::Audio::get().play(sound);
}

}  // namespace

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, std::size_t chars) {
    std::size_t seen = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == chars) break;
            ++seen;
        }
    }
    return s.substr(0, i);
}

TypeTextBox& TypeText() {
    static TypeTextBox box;
    return box;
}

void TypeTextBox::Initiate(engine::Engine& eng) {
    if (step_.active()) return;
    step_ = eng.frames().add([this](const engine::FrameEvent&) { Step(); });
}

void TypeTextBox::Reset() {
    removeBox();
    step_.cancel();
    Text.clear();
    Finished.reset();
    typed_ = 0;
    typing_ = shownWhole_ = pausedSinceIdle_ = false;
    lastGroup_.reset();
}

void TypeTextBox::Step() {
    // A line whose group is gone (its scene ended under it) has nowhere to show:
    // drop it rather than wait for a tap that can never come.
    while (!Text.empty() && Text.front().Group && Text.front().Group->removed()) {
        removeBox();
        typed_ = 0;
        typing_ = shownWhole_ = false;
        Text.erase(Text.begin());
        if (Text.empty()) {
            Finished = true;
            pausedSinceIdle_ = false;
        }
    }
    if (Text.empty()) return;
    const DialogueLine& head = Text.front();
    const auto length = static_cast<double>(utf8Length(head.Text));
    // A complete line waits for its tap. An empty line is complete from the start,
    // but still gets its box once, or it would hold the queue for ever.
    if (typed_ == length && (boxShown() || length > 0)) return;

    if (isSoundLine(head)) {
        play(systemSound.Violet);  // the faerie's call
        typed_ = 0;
        shownWhole_ = false;
        Text.erase(Text.begin());
        // A queue that ends on the call would otherwise never report itself done.
        if (Text.empty()) {
            Finished = true;
            if (auto g = lastGroup_.lock(); g && pausedSinceIdle_) g->mode = "Action";
            pausedSinceIdle_ = false;
        }
        return;
    }

    Finished = false;
    lastGroup_ = head.Group;
    if (head.Group) head.Group->mode = "Pause";
    pausedSinceIdle_ = true;
    if (!boxShown()) buildBox(head.Group);

    if (!shownWhole_) {
        if (std::fmod(typed_, 2.0) == 0.0 && length > 0) play(systemSound.Text);  // the typing blip
        typing_ = true;
        if (length > 0) typed_ += 0.25;
        showText(head, static_cast<std::size_t>(std::floor(typed_)));
        if (typed_ >= length) typing_ = false;
    }
}

void TypeTextBox::Replace(std::vector<DialogueLine> lines) {
    removeBox();
    typed_ = 0;
    typing_ = shownWhole_ = false;
    if (auto old = lastGroup_.lock(); old && pausedSinceIdle_) {
        const bool heldAgain = !lines.empty() && lines.front().Group == old;
        if (!heldAgain) {
            old->mode = "Action";
            pausedSinceIdle_ = false;
        }
    }
    Text = std::move(lines);
    if (Text.empty()) Finished = true;
}

void TypeTextBox::Tap() {
    if (Text.empty()) return;
    if (typing_) {
        showText(Text.front(), utf8Length(Text.front().Text));
        shownWhole_ = true;
        typing_ = false;
        return;
    }
    typed_ = 0;
    shownWhole_ = false;
    Text.erase(Text.begin());
    removeBox();
    if (Text.empty()) {
        Finished = true;
        if (auto g = lastGroup_.lock()) g->mode = "Action";
        pausedSinceIdle_ = false;
    }
}

std::string TypeTextBox::shownText() const { return line_ ? line_->text() : std::string(); }

void TypeTextBox::buildBox(const FlagBoardPtr& group) {
    using namespace engine;
    GroupPtr parent = group;
    catcher_ = Rect::create(parent, W, H, 600, 600);
    catcher_->setVisible(false);
    catcher_->setHitTestable(true);
    // Nothing under the box may be touched while it is up; taps pass on through.
    boxScope_ += catcher_->addTouchListener([](TouchEvent&) { return true; });
    boxScope_ += catcher_->addTapListener([this](TapEvent&) {
        Tap();
        return false;
    });
    frame_ = RoundedRect::create(parent, kBoxX, H + 90, 430, 100, 10);
    frame_->setFillColor(Color::rgb(1, 1, 1));
    panel_ = RoundedRect::create(parent, kBoxX, H + 90, 425, 95, 10);
    panel_->setFillColor(Color::rgb(0, 0, 0));
    // Space, Enter and a gamepad's A tap the box to read on.
    if (Engine::exists()) boxScope_ += Engine::get().controls().bind(Control::ReadOn, panel_);
    TextOptions opts;
    opts.font = kFont;
    opts.size = kFontSize;
    opts.width = 360;
    opts.height = 200;
    speaker_ = engine::Text::create(parent, opts, kTextX, H + 115);
    line_ = engine::Text::create(parent, opts, kTextX, H + 150);
}

void TypeTextBox::removeBox() {
    boxScope_.cancelAll();
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             line_.get(), catcher_.get(), frame_.get(), panel_.get(), speaker_.get()})
        if (o) o->removeSelf();
    line_.reset();
    catcher_.reset();
    frame_.reset();
    panel_.reset();
    speaker_.reset();
}

void TypeTextBox::showText(const DialogueLine& line, std::size_t chars) {
    if (speaker_) speaker_->setText(line.Name);
    if (line_) line_->setText(utf8Prefix(line.Text, chars));
}

}  // namespace game
