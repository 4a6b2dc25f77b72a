#pragma once
// The engine's process-wide state, all of it in one list; everything else lives
// in an Engine and goes with it.
//
//   what                               where           kept
//   the running engine                 Engine::get()   set and cleared by the Engine itself
//   the recent log lines, the echo     Log             for the process
//   font names and their files         Fonts           for the process
//   open fonts, fonts that failed      FontCache       failures until the engine goes
//   loaded images (and failed paths)   TextureCache    until the engine goes
//   the sprites advanced each frame    SpriteSystem    held weakly
//   the sound device, channels         Audio           for the process
//
//   engine::ResetProcessState();   // back to a fresh process (tests, before each one)
//
// An engine's end already forgets what depended on it (its resource folder may
// not be the next one's): the images loaded and the fonts that failed.
namespace engine {

// With no engine alive. Modules above the core (sprites, audio) hand their
// reset in with a ProcessReset, so the list stays whole whatever is linked.
void ResetProcessState();

// What an engine's end resets (called by ~Engine).
void ForgetEngineRunState();

struct ProcessReset {
    explicit ProcessReset(void (*reset)());
};

}  // namespace engine
