// What a song costs the frame it starts, changes or fades in, on the real mixer
// (SDL's dummy device, which mixes in real time like a sound card): a floor's
// change of music (all three channels stopped, a theme and an ambience started),
// one theme started over another, and a fade. Goal: under 2 ms each, worst case
// too ("worst_ms"), whatever the song's length. On a busy machine the worst case
// is the thread waiting for a processor ("worst_preempted_ms"). A step in which
// the thread went to sleep (a lock: the mixer's, the song decoder's, the
// allocator's) counts in "steps_asleep", and its time neither on a processor nor
// waiting for one in "worst_blocked_ms"; the same remainder in a step that never
// slept is "worst_unexplained_ms" (time the kernel does not see, as a virtual
// machine's host taking the processor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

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

// The calling thread's time on a processor (its CPU clock) and waiting for one
// (the kernel's count in /proc/thread-self/schedstat), in ms, and how often it
// went to sleep; zeros where the system cannot say.
struct ThreadTimes {
    double running = 0, runnable = 0;
    long sleeps = 0;  // times it went to sleep (a lock, a wait): voluntary switches
    static ThreadTimes now() {
        ThreadTimes t;
        rusage use{};
        if (getrusage(RUSAGE_THREAD, &use) == 0) t.sleeps = use.ru_nvcsw;
        timespec cpu{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0) t.running = cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
        if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
            unsigned long long run = 0, wait = 0;
            if (std::fscanf(f, "%llu %llu", &run, &wait) == 2) t.runnable = wait / 1e6;
            std::fclose(f);
        }
        return t;
    }
};

// Times `step` alone in each iteration, after `prepare`. A worst case on a busy
// machine is mostly the thread waiting for a processor; what is left of it is
// the thread asleep when it went to sleep in the step, and otherwise unexplained.
template <class Prepare, class Step>
void timed(benchmark::State& state, Prepare prepare, Step step) {
    MixerOn mixer;
    if (engine::Audio::get().silent()) {
        state.SkipWithError("no audio device");
        return;
    }
    double worst = 0, worstBlocked = 0, worstPreempted = 0, worstUnexplained = 0;
    long stepsAsleep = 0;
    for (auto _ : state) {
        prepare();
        // The wall clock's interval holds the kernel's, so neither count can pass it.
        const auto t0 = std::chrono::steady_clock::now();
        const ThreadTimes s0 = ThreadTimes::now();
        step();
        const ThreadTimes s1 = ThreadTimes::now();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const double preempted = s1.runnable - s0.runnable;
        worst = std::max(worst, ms);
        worstPreempted = std::max(worstPreempted, preempted);
        const double rest = ms - (s1.running - s0.running) - preempted;
        if (s1.sleeps > s0.sleeps) {
            ++stepsAsleep;
            worstBlocked = std::max(worstBlocked, rest);
        } else {
            worstUnexplained = std::max(worstUnexplained, rest);
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_blocked_ms"] = worstBlocked;
    state.counters["worst_preempted_ms"] = worstPreempted;
    state.counters["steps_asleep"] = static_cast<double>(stepsAsleep);
    state.counters["worst_unexplained_ms"] = worstUnexplained;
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
