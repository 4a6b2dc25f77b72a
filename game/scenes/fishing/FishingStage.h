#pragma once
// The pond both fishing scenes are played at, a side view from its left shore,
// and the pieces of one cast that they share: the hero in the fishing outfit,
// the bait with its body, the line label, the cast bar, the reel's cues, the
// splash. Each scene owns one and drives it with its own rules:
//
//   FishingStage stage(engine(), view);          // physics, layers, background
//   stage.startMusic();                          // channels 1 to 3 stopped, the pond's theme
//   stage.buildPond(1.f, true);                  // water opaque, both ripple speeds
//   stage.makeHero();                            // walking in from the left
//   stage.makeBait(x, y, [this](auto& e) { onBaitContact(e); });
//   stage.later(400, [this] { ... });            // cancelled with cancelDelayed()
//   stage.tween(stage.water, p);                 // cancelled with cancelTweens()
//
// The stage holds every callback it takes: the scene's end drops them all.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/Sound.h"
#include "engine/core/Scope.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ProgressView.h"
#include "game/core/Constants.h"
#include "game/core/ui/FlagBoard.h"
#include "game/scenes/fishing/CastAndReel.h"
#include "game/scenes/fishing/PondPiece.h"

namespace game {

// Where things stand, measured from the screen centre (W, H).
inline constexpr float kWaterLine = static_cast<float>(H - 60);
inline constexpr float kHeroStartX = static_cast<float>(W - 300);
inline constexpr float kShoreX = static_cast<float>(W - 220);
inline constexpr float kHeroY = static_cast<float>(H - 100);
inline constexpr float kFallenHeroY = static_cast<float>(H - 90);
inline constexpr double kWalkMs = 1500;
inline constexpr float kCastHeight = 100;  // the bait starts this far above the hero
// Gravity, metres per second squared: a cast drops fast and items sink to the
// floor; the bait sinks slowly once in the water; nothing falls while reeling.
inline constexpr float kFallGravity = 60;
inline constexpr float kSinkGravity = 0.06f;

inline constexpr const char* kFont = "minecraft";

class FishingStage {
public:
    FishingStage(engine::Engine& eng, const engine::GroupPtr& root);
    ~FishingStage();
    FishingStage(const FishingStage&) = delete;
    FishingStage& operator=(const FishingStage&) = delete;

    engine::Engine& engine() { return eng_; }
    engine::PhysicsWorld& physics() { return *physics_; }

    // Channels 1 to 3 stopped and the pond's theme looping on channel 1.
    void startMusic();
    // Master volume and channels 1 to 4 from "Game Volume".
    void applyVolume();
    // The water sheet ("Ready", and "Ready2" twice as fast when asked for) and the
    // pond: backdrop, sand, the invisible floor and banks, the water with its line.
    void buildPond(float waterAlpha, bool withFastWater);
    // The water's body is its line; the first splash takes it away.
    void restoreWaterBody();
    void removeWaterBody();
    // The invisible touch area over the whole pond.
    void makeTapScreen(std::function<bool(engine::TouchEvent&)> listener);
    void removeTapScreen();

    // Every scene module reads the settings file once, the first time it is
    // entered; `readYet` is the module's own mark.
    static void readSettingsOnce(bool& readYet);

    // The hero in the fishing outfit at the start of the walk, playing "WalkRight".
    void makeHero();
    // The hero made and walking to the shore for 1500 ms; `arrived` at the end.
    void walkHeroToShore(std::function<void()> arrived);
    // The catch zone: a kinematic sensor circle round the hero.
    void giveHeroCatchCircle(float radius);
    void heroPlay(const std::string& sequence);
    void heroShowFrameOnePaused();
    void heroShow(const std::string& sequence, int frame, bool playing);
    // Lying on the shore after a snapped line; standing again.
    void heroFall();
    void heroStand();

    // A fish of that name (a catalogue fish or "Rainbowfin") playing "Ready" on its
    // own sheet; the sheets are built once per stage.
    std::shared_ptr<engine::Sprite> makeFish(const engine::GroupPtr& parent, const std::string& fishName);

    // The bait "GFX/Fish/bait.png" with its dynamic body, in front of the pool.
    void makeBait(float x, float y, std::function<void(const engine::CollisionEvent&)> onContact);
    void removeBait();
    bool hasBait() const { return Bait != nullptr; }
    engine::BodyPtr baitBody() const;
    // A bait above the water line is put back on it.
    void keepBaitOnLine();
    // A steering swipe: the bait is pushed with `force` (newtons) every frame for
    // 400 ms, then keeps only `keepVy`, its vertical speed at the release. A
    // force lasts one physics step, so the push is renewed each frame.
    void pushBait(engine::Point force, float keepVy, std::function<void()> afterPush);
    // A pull of the reel: 500 ms toward `to`.
    void pullBait(engine::Point to);
    // The splash over the bait where it met the water.
    void splash();

    void showLine(const std::string& label);
    void removeLine();
    void showCastBar(double value);
    void removeCastBar();
    void showCue(SwipeDir cue);
    void removeCue();
    void showInfo(const std::string& text, float size, float alpha, float wrapWidth = 0);
    void removeInfo();

    // A text in the game's font, centred at (x, y) in `parent`.
    std::shared_ptr<engine::Text> text(const engine::GroupPtr& parent, const std::string& s, float size, float x,
                                       float y, float wrapWidth = 0);
    void playSound(const engine::SoundPtr& sound);

    // Delayed calls through the game's timer registry, so that cancelDelayed()
    // (every call not marked exclude) stops them; none runs once the stage is gone.
    void later(double ms, std::function<void()> fn);
    // The same, untouched by cancelDelayed(): for a body that was taken out of the
    // world for a frame and must come back whatever else is cancelled.
    void laterAlways(double ms, std::function<void()> fn);
    void cancelDelayed();
    void tween(const engine::DisplayObjectPtr& target, engine::TransitionParams p);
    void cancelTweens() { tweens_.cancelAll(); }
    // A callback that lives until the stage goes.
    void keep(engine::Subscription s) { scope_ += std::move(s); }

    // The display tree, bottom to top: the world group (PondLayer, WaterLayer,
    // HeroLayer) under the interface group FishingHud.
    engine::GroupPtr root, worldGroup, PondLayer, WaterLayer, HeroLayer;
    FlagBoardPtr FishingHud;
    std::shared_ptr<engine::Sprite> water, hero;
    std::shared_ptr<engine::Rect> TapScreen;
    std::shared_ptr<engine::Image> Bait, Indicator;
    std::shared_ptr<engine::Text> StrengthDisplay, Note, Info;
    std::shared_ptr<engine::ProgressView> CastBar;

    // Body owners the bait's handler tells apart.
    std::shared_ptr<PondPiece> waterPiece = std::make_shared<PondPiece>(PieceType::Water);
    std::shared_ptr<PondPiece> heroPiece = std::make_shared<PondPiece>(PieceType::Win);

private:
    engine::Engine& eng_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::ImageSheetPtr waterSheet_;
    std::map<std::string, engine::ImageSheetPtr> fishSheets_;
    engine::Subscription baitContact_, tapTouch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last: they go first, before what their callbacks use.
    engine::Scope tweens_;
    engine::Scope scope_;
};

}  // namespace game
