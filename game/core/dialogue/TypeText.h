#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "game/core/ui/FlagBoard.h"

namespace engine {
class Engine;
}

namespace game {

// One entry of the dialogue queue. A line whose Text is "SOUND" is not shown: it
// plays the faerie's call and is dropped.
struct DialogueLine {
    FlagBoardPtr Group;
    std::string Name;
    std::string Text;
};

// The typewriter dialogue box. It has no screen of its own: each line is drawn in
// the group the line names, whose `mode` is held at "Pause" while the line is up.
// Its queue and state outlive scenes; one per-frame step drives it for the whole run
// of an engine: the step ends with the engine that runs it, so a box carried over
// to a later engine (tests make many) starts again with Initiate().
class TypeTextBox {
public:
    static constexpr int kFramesPerChar = 4;   // 15 characters a second
    static constexpr int kBlipEveryFrames = 8;

    // Callers append to (or replace) the queue; the box only removes from the front.
    std::vector<DialogueLine> Text;
    // Absent until first set; true once the last line has been tapped away.
    std::optional<bool> Finished;

    // Registers the per-frame step with the engine (once per engine).
    void Initiate(engine::Engine& eng);
    // The per-frame step (public so tests can drive it without an engine loop).
    void Step();
    // What a tap on the box does.
    void Tap();
    // Puts `lines` in place of the whole queue (a numbered dialogue does). A line on
    // screen goes with the old queue: the new head types from its first character in
    // its own group, and a group the old line paused that no new line holds gets
    // play back, or it would stay paused for good.
    void Replace(std::vector<DialogueLine> lines);
    // Back to the start-of-run state: no queue, nothing on screen, no step.
    void Reset();

    bool boxShown() const { return catcher_ != nullptr; }
    // The part of the head line on screen (tests read it).
    std::string shownText() const;

private:
    void buildBox(const FlagBoardPtr& group);
    void removeBox();
    void showText(const DialogueLine& line, std::size_t chars);

    double typed_ = 0;         // characters typed, in quarter steps
    bool typing_ = false;
    bool shownWhole_ = false;
    bool pausedSinceIdle_ = false;
    std::weak_ptr<FlagBoard> lastGroup_;
    engine::Subscription step_;
    engine::Scope boxScope_;  // the catcher's listeners
    std::shared_ptr<engine::Rect> catcher_;
    std::shared_ptr<engine::RoundedRect> frame_, panel_;
    std::shared_ptr<engine::Text> speaker_, line_;
};

// The process-wide dialogue box.
TypeTextBox& TypeText();

// Length in characters (UTF-8 code points) and the first n characters.
std::size_t utf8Length(const std::string& s);
std::string utf8Prefix(const std::string& s, std::size_t chars);

}  // namespace game
