#pragma once
#include <vector>

#include "game/core/Compendium.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/core/PropertyBag.h"
#include "game/core/TimerRegistry.h"
#include "game/core/WorldState.h"
#include "game/core/ui/WorldLayer.h"

namespace game {

// The game's process-wide state, in one place. ResetGameState() puts every
// piece back to its start so each test begins clean:
//
//   the records and settings            below
//   the layers the d-pad set last       World, Viewport (below)
//   the service modules                 TypeText() (dialogue/TypeText.h), Dpad() (dpad/Dpad.h),
//                                       the sound tables and the music held (sound/SoundTables.h,
//                                       sound/Music.h)
//   the animation catalogue             LoadAnim, Tess1Sheet, Tess1Info, sheetInfo (anim/LoadAnim.h)
//   the level-script table              LevelScripts() (levels/LevelScripts.h)
//   the camp's events module            Event (camp/CampEvents.h)
//
// The monsters' sprite sets and sounds are bound on Compendium's records and go
// with them. The catalogue, the level-script table and the events module sit
// above this layer and hand their reset in through a GameStateReset when they
// are linked. Kept on purpose: the sheet descriptors' packed layouts
// (data/SheetDescriptor.h), computed once from the code's own tables and the
// same every time. The engine's own state: engine/core/ProcessState.h.
extern PlayerDataRecord PlayerData;
extern std::vector<ItemPtr> RaredavInventory;
extern PropertyBag propertyBag;
extern TimerRegistry timer2;
extern CompendiumDB Compendium;
extern WorldStateRecord WorldState;
// The language index into every text list (1 English, 2 Spanish).
extern int CL;
// The layers the d-pad set up last sets: the world group the camera moves and
// the touch layer.
extern WorldLayerPtr World;
extern engine::GroupPtr Viewport;

void ResetGameState();

// A module above this layer registers the reset of its state (a static object
// in its own source file, so it exists exactly when the module is linked).
struct GameStateReset {
    explicit GameStateReset(void (*reset)());
};

// The timer registry's operations on the process-wide registry.
template <class F, class... Opts>
TimerHandlePtr DelayCall(double ms, F&& listener, const Opts&... opts) {
    return timer2.DelayCall(ms, std::forward<F>(listener), opts...);
}
inline void PauseTimers() { timer2.PauseTimers(); }
inline void PauseTimers(const TimerHandlePtr& t) { timer2.PauseTimers(t); }
inline void PauseTimers(const std::string& tag) { timer2.PauseTimers(tag); }
inline void ResumeTimers() { timer2.ResumeTimers(); }
inline void ResumeTimers(const TimerHandlePtr& t) { timer2.ResumeTimers(t); }
inline void ResumeTimers(const std::string& tag) { timer2.ResumeTimers(tag); }
inline void CancelTimers() { timer2.CancelTimers(); }
inline void CancelTimers(const TimerHandlePtr& t) { timer2.CancelTimers(t); }
inline void CancelTimers(const std::string& tag) { timer2.CancelTimers(tag); }

}  // namespace game
