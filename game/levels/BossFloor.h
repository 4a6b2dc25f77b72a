#pragma once
// What the three towers' boss floors share: the boss made from the database, a
// scripted intro that the player cannot skip (dialogue, the hero walked up, the
// title card), the fight whose AI the floor runs itself, the boss's death with
// its explosions and flash, "Floor Clear!" with the tower's progress saved, and
// "Tap to return". Each tower's floor derives from it and gives its values, its
// intro stages and its phase machine:
//
//   class GenesisBoss : public BossFloor {
//       GenesisBoss() : BossFloor(genesisValues()) {}
//       bool runStage(int stage) override {          // Busy is already set
//           switch (stage) {
//               case 1: dialogueStage(lines, "hide"); return true;
//               case 2: walkUpStage(); return true;
//               case 3: titleCard([this] { fightStart(); }); return true;
//           }
//           return false;
//       }
//       void phaseMachine() override { /* the boss's attacks */ }
//   };
//
// The floor talks to the game only through the board, the dialogue box and the
// player record; every flag takes effect on the scene's next frame. Every
// delayed call and tween end checks that the floor is still there and the
// sprite it moves still stands.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyDef.h"
#include "engine/time/Transitions.h"
#include "game/core/PlayerRecord.h"
#include "game/core/dialogue/TypeText.h"
#include "game/combat/HitObjects.h"
#include "game/levels/BossObject.h"
#include "game/levels/ScriptWaits.h"
#include "game/floor/LevelInfo.h"

namespace game {

class GameBoard;

// One speaker's line of a floor's script.
struct BossLine {
    std::string Name, Text;
};

// A floor's own values for the shared steps.
struct BossFloorValues {
    std::string music;             // the intro's music, on channel 1
    std::string musicTag;          // WorldMusic while the floor plays
    std::string spriteSet;         // the boss's look
    std::string startSequence = "Ready";
    int monsterEntry = 1;          // 1-based place in the monster database
    double bossAbove = 0;          // made this far above the start tile
    engine::BodyDef body;          // its kind and shape (density, bounce, rotation are the frame's)
    double walkUpTo = 0;           // the walk-up ends this far above the start tile
    std::string title;             // the title card
    std::vector<BossLine> closingLines;
    // What a victory writes into the player record before it is saved.
    std::function<void(PlayerDataRecord&)> progress;
};

class BossFloor : public LevelInfo {
public:
    // The stage machine's idle value; tower 1 also uses an end mark of its own.
    static constexpr int kIdle = 0;

    explicit BossFloor(BossFloorValues values);
    ~BossFloor() override;

    void Initialize(const LevelArgs& args) override;
    void Update(const HeroFocusPtr& hero) override;
    void Unload() override;

    // The module state.
    int Stage = 1;
    bool Busy = false;
    BossPtr Boss;
    HeroFocusPtr Focus;
    std::shared_ptr<engine::Text> BossTitle;
    std::shared_ptr<engine::Rect> flash;

    const BossFloorValues& values() const { return values_; }
    const LevelArgs& args() const { return args_; }
    bool fighting() const { return ai_.active(); }
    bool introRunning() const { return intro_.active(); }
    // "Floor Clear!" and then "Tap to return", while they show.
    const std::shared_ptr<engine::Text>& banner() const { return banner_; }
    const std::shared_ptr<engine::Text>& tapToReturn() const { return tapToReturn_; }

    // The touch listener of "Tap to return".
    bool Returned(const engine::TouchEvent& e);

protected:
    // A floor's own part of Initialize (step 4) and of Update.
    virtual void makeProps() {}
    virtual void propsToHeroLayer(const engine::GroupPtr& heroLayer) { (void)heroLayer; }
    // Starts the intro stage `stage` (Busy is set); false when the floor has none.
    virtual bool runStage(int stage) = 0;
    // The boss's attacks, every frame of play while it lives.
    virtual void phaseMachine() = 0;
    // The boss's hit points are gone: the frame's death unless the floor has its own.
    virtual void bossDown() { deathHandling(); }
    // The floor's own module state and listeners, at the floor reset.
    virtual void resetFloor() {}
    // Where the death's explosions go.
    virtual engine::GroupPtr explosionLayer() const;

    // The kinds of stage.
    void dialogueStage(std::vector<BossLine> lines, const char* hide = nullptr);
    void walkUpStage();
    void titleCard(std::function<void()> afterRemoved);
    void fightStart();
    // The current stage is done.
    void nextStage();

    // The frame's steps a floor calls itself.
    void deathHandling();
    void Cleared();
    void ClearFloor();
    void floorReset();

    // Helpers for every floor.
    GameBoard* board() const { return args_.board; }
    engine::Engine* eng() const { return args_.engine; }
    void setHide(const char* how);
    std::vector<DialogueLine> linesOn(const std::vector<BossLine>& lines) const;
    // The floor's waits, dropped once the floor has gone (see ScriptWaits.h).
    void later(double ms, std::function<void()> fn, bool exclude = false) { waits_.later(ms, std::move(fn), exclude); }
    void tween(const engine::DisplayObjectPtr& obj, engine::TransitionParams p, std::function<void()> then = {}) {
        waits_.tween(obj, std::move(p), std::move(then));
    }
    engine::Subscription everyFrame(std::function<void()> fn) { return waits_.everyFrame(std::move(fn)); }
    bool heroDown() const;
    engine::GroupPtr heroLayer() const;
    // Where the hero stands (the start tile before he is built).
    engine::Point heroAt() const;
    // The boss plays a sequence, if it is still there.
    void bossPlays(const char* sequence);
    bool bossAlive() const { return Boss && Boss->alive(); }
    // The teleport's arrival where the boss now stands: the sound, "Cast" and a fade
    // in over 500 ms; `arrived` runs at its end, and "Ready" 300 ms later.
    void appear(std::function<void()> arrived = {});
    // The boss AI of the frame stops (a floor's own death or transformation).
    void stopBossAI() { ai_.cancel(); }
    // A boss shot: `look` gets a dynamic sensor body of `shape` whose owner is an
    // enemy shot carrying `data` (a copy of the boss's record taken now, unless
    // given), and is handed to the game through the board's Projectile list, which
    // gives it the contact rules of enemy shots. The floor holds the shot until the
    // look is gone.
    // WithMover asks the game to move it too (its ice-shot mover); None hands it to
    // no list: it hurts only through the hero's own contact with enemy shots, and a
    // shield block neither stops nor spends it.
    enum class ShotList { Plain, WithMover, None };
    std::shared_ptr<EnemyShot> makeShot(const engine::DisplayObjectPtr& look, engine::FixtureDef shape,
                                        const MonsterRecord* data = nullptr, ShotList list = ShotList::Plain);
    // The effects layer.
    engine::GroupPtr effectsLayer() const;
    // The white full-screen rectangle of the flashes, in the board, still unseen.
    std::shared_ptr<engine::Rect> whiteFlash() const;

private:
    void IntroStages();
    void TextFinished();
    void MoveChar();
    void BossAI();
    void makeBoss();
    void explode(float x, float y);

    BossFloorValues values_;
    LevelArgs args_;
    std::vector<std::shared_ptr<EnemyShot>> shots_;
    std::shared_ptr<engine::Text> banner_, tapToReturn_;
    ScriptWaits waits_;
    engine::Subscription intro_, waiter_, walker_, ai_, tap_;
};

}  // namespace game
