#pragma once
#include <vector>

#include "game/core/Compendium.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/core/PropertyBag.h"
#include "game/core/TimerRegistry.h"
#include "game/core/WorldState.h"

namespace game {

// The game's process-wide state, in one place. ResetGameState() puts every
// piece back to its start so each test begins clean. Service modules above this
// layer hand their reset in through a GameStateReset when they are linked: the
// camp's events module `Event` (camp/CampEvents.h).
extern PlayerDataRecord PlayerData;
extern std::vector<ItemPtr> RaredavInventory;
extern PropertyBag propertyBag;
extern TimerRegistry timer2;
extern CompendiumDB Compendium;
extern WorldStateRecord WorldState;
// The language index into every text list (1 English, 2 Spanish).
extern int CL;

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
