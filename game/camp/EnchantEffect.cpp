// The enchanter's effect: the piece fading in, the particles, the flash and the
// result lines, shared by enchanting and disenchanting.
#include "game/camp/EnchantEffect.h"

#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "game/anim/LoadAnim.h"
#include "game/camp/EnchantModule.h"
#include "game/combat/ItemKind.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/LookPreview.h"

namespace game {
namespace {

const GameStateReset kReset([] { Effect() = {}; });

// The piece on show stands within this square at the centre.
constexpr float kPieceBox = 96;

// Whether the effect `run` may still take a step: it is the latest one and the
// enchanter's screen it began on still shows. A step that may not stops them all.
bool alive(unsigned run) {
    EnchantEffectState& e = Effect();
    // A step left over from an older effect just drops out; calling stop here would cancel the
    // newer effect's listeners and tweens.
    if (e.run != run) return false;
    if (Enchanter().screen.shown() && Enchanter().liveBoard() && CampServicesEngine()) return true;
    e.stop();
    return false;
}

// A full-screen rectangle laid on the board above the three layers.
std::shared_ptr<engine::Rect> overLayers(const FlagBoardPtr& board, const char* name) {
    auto r = engine::Rect::create(board, static_cast<float>(W), static_cast<float>(H), 700, 600);
    r->setName(name);
    Enchanter().screen.laidOnBoard(r);
    return r;
}

// The piece at the centre of InfoLayer: a weapon's or a shield's look, an
// armor's still picture. A look the catalogue does not know shows nothing, and
// an empty stand-in takes the fade, so the effect runs on all the same.
engine::DisplayObjectPtr showPiece(const engine::GroupPtr& info, const ItemRecord& piece) {
    const std::string skin = piece.Skin.value_or("");
    const ItemKind kind = itemKind(piece.Type);
    engine::DisplayObjectPtr shown;
    if (kind == ItemKind::Armor) {
        if (std::optional<std::string> still = LoadAnim.ArmorStatic(skin)) shown = engine::Image::create(info, *still);
    } else if (std::optional<LookPreview> look = LookPreviewFor(kind, skin)) {
        auto sprite = makeSprite(info, *look->set);
        sprite->setSequence(look->sequence);
        sprite->play();
        shown = sprite;
    }
    if (!shown) shown = engine::Group::create(info);
    fitInto(shown, kPieceBox);
    shown->setPosition(static_cast<float>(W), static_cast<float>(H));
    shown->setName("piece on show");
    // Starts invisible; EffectStart fades it up to 1.
    shown->setAlpha(0);
    return shown;
}

// Last stage, run when the flash has faded out. The member's closing step comes first, so the
// lines it queues are on the box before the result listener begins to look for their end.
void closing(unsigned run) {
    if (!alive(run)) return;
    EnchantEffectState& e = Effect();
    if (e.member.closing) e.member.closing();
    if (e.flash) e.flash->removeSelf();
    e.flash.reset();
    // Runs each frame until EffectEnd or stop cancels it.
    e.result = CampServicesEngine()->frames().add([run](const engine::FrameEvent&) {
        if (alive(run) && Effect().member.listener) Effect().member.listener();
    });
}

// Runs while the flash covers the screen, so whatever the member adds here is revealed as the
// flash fades. After the hold the fade-out leads on to closing.
void flashPeak(unsigned run) {
    if (!alive(run)) return;
    EnchantEffectState& e = Effect();
    if (e.member.flashPeak) e.member.flashPeak();
    Enchanter().screen.later(EnchantEffectState::kFlashHoldMs, [run] {
        if (!alive(run)) return;
        EnchantEffectState& e = Effect();
        engine::TransitionParams out;
        out.time = EnchantEffectState::kFlashOutMs;
        out.alpha = 0.f;
        out.onComplete = [run] { closing(run); };
        // Kept in tweens so that stop can cancel the fade and closing with it.
        e.tweens += CampServicesEngine()->transitions().to(e.flash, out);
    });
}

// Starts the white flash. The peak is timed separately from the fade-in, so kFlashPeakMs and
// kFlashInMs have to be kept in step when either changes.
void layFlash(unsigned run) {
    if (!alive(run)) return;
    EnchantEffectState& e = Effect();
    playCampSound(CampSound::Judge);
    e.flash = overLayers(Enchanter().liveBoard(), "flash");
    e.flash->setFillColor(engine::Color::rgb(1, 1, 1));
    e.flash->setAlpha(0);
    engine::TransitionParams in;
    in.time = EnchantEffectState::kFlashInMs;
    in.alpha = 1.f;
    e.tweens += CampServicesEngine()->transitions().to(e.flash, in);
    Enchanter().screen.later(EnchantEffectState::kFlashPeakMs, [run] { flashPeak(run); });
}

// Once zoomGO is up every particle flies into the centre and goes. One listener
// sends them all: each would see zoomGO on the same frame.
void gatherParticles(unsigned run) {
    EnchantEffectState& e = Effect();
    e.gather = CampServicesEngine()->frames().add([run](const engine::FrameEvent&) {
        if (!alive(run) || !Effect().zoomGO) return;
        EnchantEffectState& e = Effect();
        // Cancelled before the loop, so the particles are sent off once and not again on the next
        // frame.
        e.gather.cancel();
        FlagBoardPtr board = Enchanter().liveBoard();
        for (int i = 0; i < board->numChildren(); ++i) {
            engine::DisplayObjectPtr p = board->child(i);
            // The board also holds the protecting rectangle and other children; the name set in
            // spawnParticle picks out the particles.
            if (p->name() != "particle") continue;
            engine::TransitionParams fly;
            fly.time = EnchantEffectState::kParticleMs;
            fly.x = static_cast<float>(W);
            fly.y = static_cast<float>(H);
            // Removal waits for the end of the flight, so the loop does not shift the children it
            // is counting through. The weak pointer covers a particle that has gone by then.
            fly.onComplete = [weak = std::weak_ptr<engine::DisplayObject>(p)] {
                if (auto p = weak.lock()) p->removeSelf();
            };
            e.tweens += CampServicesEngine()->transitions().to(p, fly);
        }
    });
}

// Places one particle at a random offset from the centre, up to kParticleSpread either way on each
// axis, and lets it fade in while drifting by kParticleRise. Each call takes two draws from the
// engine's generator.
void spawnParticle(const std::string& picture) {
    engine::Engine& eng = *CampServicesEngine();
    EnchantEffectState& e = Effect();
    const long long spread = EnchantEffectState::kParticleSpread;
    const auto dx = static_cast<float>(eng.random().random(-spread, spread));
    const auto dy = static_cast<float>(eng.random().random(-spread, spread));
    auto p = engine::Image::create(Enchanter().liveBoard(), picture);
    p->setName("particle");
    p->setScale(0.5f, 0.5f);
    p->setAlpha(0);
    p->setPosition(static_cast<float>(W) + dx, static_cast<float>(H) + dy);
    Enchanter().screen.laidOnBoard(p);
    engine::TransitionParams rise;
    rise.time = EnchantEffectState::kParticleMs;
    rise.alpha = 1.f;
    rise.y = p->y() - static_cast<float>(EnchantEffectState::kParticleRise);
    e.tweens += eng.transitions().to(p, rise);
}

}  // namespace

// Cancels listeners and tweens only. Callbacks set with screen.later are not held here; they end
// at their own alive check.
void EnchantEffectState::stop() {
    step.cancel();
    gather.cancel();
    result.cancel();
    tweens.cancelAll();
}

EnchantEffectState& Effect() {
    static EnchantEffectState e;
    return e;
}

void Enchant::EffectStart(const ItemRecord& piece, EffectMember member) {
    EnchantModule& m = Enchanter();
    FlagBoardPtr board = m.liveBoard();
    engine::Engine* eng = CampServicesEngine();
    // Returns before anything is changed, so a refused start leaves a running effect alone.
    if (!m.screen.shown() || !board || !eng) return;
    EnchantEffectState& e = Effect();
    e.stop();
    // The new number outdates delayed callbacks of the previous effect, which captured the old
    // one. Every later stage captures this value and passes it to alive.
    const unsigned run = ++e.run;
    e.member = std::move(member);
    e.ParticleCount = 0;
    e.zoomGO = false;

    ServiceScreenStart(e.member.title);
    RemoveScreenProtect();
    e.ScreenProtect = overLayers(board, "ScreenProtect");
    e.ScreenProtect->setAlpha(0);
    // Set explicitly because the rectangle stays at alpha 0 and still has to catch touches and
    // taps.
    e.ScreenProtect->setHitTestable(true);
    e.tweens += e.ScreenProtect->addTouchListener(TouchProtection);
    e.tweens += e.ScreenProtect->addTapListener(TapProtection);

    e.piece = showPiece(m.screen.InfoLayer(), piece);
    engine::TransitionParams fade;
    fade.time = EnchantEffectState::kFadeMs;
    fade.alpha = 1.f;
    fade.onComplete = [run] {
        if (!alive(run)) return;
        EnchantEffectState& e = Effect();
        if (e.member.shown) e.member.shown();
        e.ParticleCount = 0;
        playCampSound(CampSound::Fae);
        // Listening starts before the first particle; it does nothing until EffectFrame's delayed
        // callback raises zoomGO.
        gatherParticles(run);
        // The member's step is expected to call EffectFrame, which spawns the particles and ends
        // this subscription.
        e.step = CampServicesEngine()->frames().add([run](const engine::FrameEvent&) {
            if (alive(run) && Effect().member.step) Effect().member.step();
        });
    };
    e.tweens += eng->transitions().to(e.piece, fade);
}

void Enchant::EffectFrame(const std::string& particlePicture) {
    EnchantEffectState& e = Effect();
    const unsigned run = e.run;
    if (!alive(run)) return;
    e.zoomGO = false;
    // One particle per frame: with a limit of n, frames 1 to n each add one, and frame n + 1 adds
    // none and moves on to the charge.
    if (e.ParticleCount < EnchantEffectState::ParticleLimit) {
        ++e.ParticleCount;
        spawnParticle(particlePicture);
        return;
    }
    // Without this the next frame would set zoomGO back to false and schedule the charge and the
    // flash again.
    e.step.cancel();
    ServiceScreen& s = Enchanter().screen;
    s.later(EnchantEffectState::kChargeMs, [run] {
        if (!alive(run)) return;
        playCampSound(CampSound::SpellCharge);
        Effect().zoomGO = true;
    });
    // Both delays count from this same frame, so kJudgeMs is not added to kChargeMs.
    s.later(EnchantEffectState::kJudgeMs, [run] { layFlash(run); });
}

// Ends the wait for the result lines; the protecting rectangle stays until RemoveScreenProtect.
void Enchant::EffectEnd() {
    Effect().result.cancel();
}

// Answers true once per finish: it clears Finished and cancels the result listener, so the caller
// can redraw its screen without being called again.
bool Enchant::EffectResultRead() {
    TypeTextBox& box = TypeText();
    if (!box.Finished.value_or(false)) return false;
    box.Finished = false;
    EffectEnd();
    return true;
}

void Enchant::RemoveScreenProtect() {
    EnchantEffectState& e = Effect();
    // May be called with no rectangle laid, as when a list is opened before the first effect.
    if (e.ScreenProtect) e.ScreenProtect->removeSelf();
    e.ScreenProtect.reset();
}

}  // namespace game
