#pragma once
// The frame the camp services draw their screens in: three layers inserted into
// the flag board in the order BaseLayer, ListLayer, InfoLayer (InfoLayer on top),
// a black backdrop that swallows touches and taps, a title tab at the top centre,
// the close button "X" at the lower left, and horizontally scrolling strips of
// white-bordered cards.
//
//   ServiceScreen screen_;
//   screen_.build(board);                                   // any old layers go first
//   screen_.backdrop(0.95f);
//   screen_.title("The Ruvevezur Uzediz");
//   screen_.closeButton([this] { Close(); });
//   auto strip = screen_.strip(3);                          // three cards in ListLayer
//   auto face = screen_.card(strip, 0);                     // a card's face, in the strip
//   screen_.listScope() += face->addTapListener(...);
//   screen_.later(250, [this] { LoadQuests(); });           // goes with the layers
//   screen_.clean();                                        // List and Info emptied
//   screen_.remove();                                       // the service closes
//
// Everything a screen registers (its listeners, its delayed calls) belongs to the
// layer that shows it, so a screen that has been cleaned or closed hears nothing
// more: a delayed page change after "X" does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/TimerRegistry.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/ModalBackdrop.h"

namespace engine {
class Engine;
}

namespace game {

// The engine whose frames, clock and generator the camp's screens use, handed
// over once at start-up (tests hand their own). ResetGameState() lets go of it.
void InitiateCampServices(engine::Engine& eng);
// Nothing before InitiateCampServices: a screen that needs one then logs and stays shut.
engine::Engine* CampServicesEngine();

// Every text of the camp's screens is in this font.
inline constexpr const char* kServiceFont = "minecraft";

// A text of the camp's screens, centred on (x, y); `wrap` > 0 wraps it within that width.
std::shared_ptr<engine::Text> serviceText(const engine::GroupPtr& parent, const std::string& text, float size,
                                          float x, float y, float wrap = 0);
// Scales a picture or look to stand within a `box`-point square: a large one
// shrinks to it, a small one grows by whole steps so its pixels stay square.
void fitInto(const engine::DisplayObjectPtr& o, float box);
// A black rounded face with a white rim, centred on (x, y).
std::shared_ptr<engine::RoundedRect> serviceFace(const engine::GroupPtr& parent, float x, float y, float w, float h);

class ServiceScreen {
public:
    // The screen's places, in the board's (the screen's) points.
    static constexpr float kTitleY = 20, kTitleW = 220, kTitleH = 28;
    static constexpr float kCloseX = 34, kCloseY = 292, kCloseSize = 36;
    static constexpr float kStripY = 172, kStripH = 224;
    static constexpr float kCardSize = 120, kCardStep = 170;
    // Three cards 170 apart are wider than the screen: up to as many as fit at
    // this step stand whole on it, closer together; more keep kCardStep and scroll.
    static constexpr float kTightStep = 160;
    // A card's face within its strip slot: its header above it, its lines below.
    static constexpr float kFaceY = 86;

    // Removes the old layers, if any, and inserts three new ones into `board`.
    void build(const FlagBoardPtr& board);
    // Removes the three layers and forgets them, with everything they registered.
    void remove();
    // Empties ListLayer and InfoLayer (last child first); the backdrop, the title
    // and "X" stay.
    void clean();
    // Empties InfoLayer only.
    void cleanInfo();
    bool shown() const { return base_ && !base_->removed(); }

    // A black full-screen rectangle (700 x 600) at `alpha` in BaseLayer; it
    // swallows every touch and tap.
    void backdrop(float alpha);
    // The same over a page, in InfoLayer (a dialog's own backdrop).
    void infoBackdrop(float alpha);
    // The title tab; the text object stays TitleText until the layers go.
    void title(const std::string& text);
    // "X" at the lower left; `onPress` runs on the touch's "began".
    void closeButton(std::function<void()> onPress);

    // A strip of `count` card slots in ListLayer, the screen's width, that scrolls
    // sideways only (when its cards do not fit).
    std::shared_ptr<engine::ScrollView> strip(std::size_t count);
    // The distance between two cards of the last strip made.
    float cardStep() const { return step_; }
    // The centre of card `i` on the last strip's content.
    float cardX(std::size_t i) const { return step_ / 2 + static_cast<float>(i) * step_; }
    // A one-line text of a card centred on (x, y) of the strip, drawn smaller when
    // it would pass the card's slot.
    std::shared_ptr<engine::Text> cardText(const std::shared_ptr<engine::ScrollView>& strip, const std::string& text,
                                           float size, float x, float y) const;
    // Card `i`'s face on the strip: a white-bordered black square; with
    // `backdrop`, the card's picture "GFX/bounty2.png" laid on it.
    std::shared_ptr<engine::RoundedRect> card(const std::shared_ptr<engine::ScrollView>& strip, std::size_t i,
                                              bool backdrop = false);

    // A button in InfoLayer (a dialog's) or ListLayer, acting on "began".
    std::shared_ptr<engine::RoundedRect> button(const engine::GroupPtr& layer, const std::string& label, float size,
                                                float x, float y, float w, float h, std::function<void()> onPress);

    // A delayed call of the timer registry that goes with the layers.
    void later(double ms, std::function<void()> fn);
    // An object inserted into the board itself, above the three layers (a touch
    // guard, a flash, loose particles): it is the screen's all the same and goes
    // when the layers go, so a screen closed under it leaves nothing behind.
    void laidOnBoard(const engine::DisplayObjectPtr& o);

    const engine::GroupPtr& BaseLayer() const { return base_; }
    const engine::GroupPtr& ListLayer() const { return list_; }
    const engine::GroupPtr& InfoLayer() const { return info_; }
    const std::shared_ptr<engine::Text>& TitleText() const { return title_; }
    // Where the listeners of each layer's objects belong.
    engine::Scope& baseScope() { return baseScope_; }
    engine::Scope& listScope() { return listScope_; }
    engine::Scope& infoScope() { return infoScope_; }

private:
    void cancelTimers();

    engine::GroupPtr base_, list_, info_;
    std::shared_ptr<engine::Text> title_;
    float step_ = kCardStep;
    std::vector<TimerHandlePtr> timers_;
    std::vector<std::weak_ptr<engine::DisplayObject>> onBoard_;
    engine::Scope baseScope_, listScope_, infoScope_;
};

// Removes every child of `g`, the last first.
void emptyLayer(const engine::GroupPtr& g);

// Runs `fn` on every frame at which the dialogue box is done (Finished true)
// while the subscription lives; `fn` decides whether to stop.
[[nodiscard]] engine::Subscription onDialogueDone(engine::Engine& eng, std::function<void()> fn);


}  // namespace game
