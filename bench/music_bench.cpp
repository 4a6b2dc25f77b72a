// What a song costs the frame it starts, changes or fades in, on the real mixer
// (SDL's dummy device, which mixes in real time like a sound card): a floor's
// change of music (all three channels stopped, a theme and an ambience started),
// one theme started over another, and a fade. Goal: under 2 ms each, worst case
// too ("worst_ms"), whatever the song's length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/sound/Music.h"

namespace {

// The mixer on the dummy device, left silent again afterwards.
struct MixerOn {
    MixerOn() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::setEchoToStderr(false);
        engine::Audio::get().useMixer();
        engine::Audio::get().reserveChannels(4);
    }
    ~MixerOn() {
        game::StopMusic();
        engine::Audio::get().useSilent();
    }
};

const std::string kRes = DC_DEFAULT_RESOURCE_DIR;

// A song that does not start is an error, not a quick frame.
void ok(bool played, benchmark::State& state) {
    if (!played) state.SkipWithError("a song did not start");
}

// Times `step` alone in each iteration, after `prepare`.
template <class Prepare, class Step>
void timed(benchmark::State& state, Prepare prepare, Step step) {
    MixerOn mixer;
    if (engine::Audio::get().silent()) {
        state.SkipWithError("no audio device");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
}

void BM_FloorChangeOfMusic(benchmark::State& state) {
    int i = 0;
    timed(state, [] {}, [&] {
        game::StopMusic();
        ok(game::PlayMusic(1, kRes + (i++ % 2 ? "/BGM/dungeon5.mp3" : "/BGM/dark1.mp3")), state);
        ok(game::PlayMusic(2, kRes + "/BGM/cave.mp3"), state);
    });
}

void BM_ThemeOverTheme(benchmark::State& state) {
    int i = 0;
    timed(state, [] {}, [&] { ok(game::PlayMusic(1, kRes + (i++ % 2 ? "/BGM/boss2.mp3" : "/BGM/boss3.mp3")), state); });
}

void BM_FadeOutASong(benchmark::State& state) {
    timed(state, [&] { ok(game::PlayMusic(1, kRes + "/BGM/fish.mp3"), state); },
          [] { engine::Audio::get().fadeOut(1, 500); });
}

}  // namespace

BENCHMARK(BM_FloorChangeOfMusic)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeOverTheme)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeOutASong)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
