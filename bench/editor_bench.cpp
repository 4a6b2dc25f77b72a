// The map editor on its largest map against a small one: a 512 x 512 grid whose
// first layer is full (262,144 tiles, about 40 MB of JSON, made here) and a
// 64 x 64 one. Each benchmark times what the player waits for after a touch,
// driven through the editor's own controls:
//
//   build/bench/editor_bench --benchmark_filter=Open
//
// Goals: open under 1.5 s; a layer switch, Close Map, a paint stroke, a delete
// stroke and a pan within 33 ms; Snap under 1 s; a touch's hit test the same
// on both maps; a frame while panning under 4 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/FullFirstLayer.h"
#include "bench/GameOnFloor.h"
#include "engine/input/TouchDispatcher.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/editor/EditorChoices.h"
#include "game/editor/EditorScene.h"

namespace {

// The tool bar's labels as the screen shows them.
std::string layerLabel(game::MapLayer l) {
    return l == game::MapLayer::Physics ? std::string("Physics Layer") : "Layer:  " + game::layerText(l);
}
std::string snapLabel(bool on) { return on ? "Snap: On" : "Snap: Off"; }

// The editor entered on a map of `side` columns, its start-up fades done.
class EditorOnMap : public bench::StartedGame {
public:
    explicit EditorOnMap(int side) {
        const game::MapFile m = bench::fullFirstLayer(side);
        name_ = m.Name;
        game::saveTable(game::toJson(m), m.Name + ".json");
    }
    // Seconds from the scene change until the map stands on the canvas.
    double enter() {
        game::propertyBag.setProperty("Current Map", name_);
        game::propertyBag.SaveToFile();
        const auto t0 = std::chrono::steady_clock::now();
        eng().scenes().gotoScene("editor");
        for (int i = 0; i < 3 && !(editor() && editor()->state().status == game::MapStatus::Open); ++i) eng().step();
        const double s = seconds(t0);
        for (int i = 0; i < 30; ++i) eng().step();
        return s;
    }
    game::EditorScene* editor() { return dynamic_cast<game::EditorScene*>(eng().scenes().current()); }

    void tapAt(engine::Point p) {
        eng().touch().queue(engine::TouchPhase::Began, 0, p.x, p.y);
        eng().touch().queue(engine::TouchPhase::Ended, 0, p.x, p.y);
    }
    engine::Point centreOf(const std::string& text) {
        auto t = editor()->findText(text);
        if (!t) return {-1, -1};
        const engine::Bounds b = t->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // The longest frame of the `frames` after a tap on `text`, in seconds.
    double tapText(const std::string& text, int frames) {
        tapAt(centreOf(text));
        return longestOf(frames);
    }
    double longestOf(int frames) {
        double worst = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            eng().step();
            worst = std::max(worst, seconds(t0));
        }
        return worst;
    }
    static double seconds(std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    std::string name_;
};

void Open(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(ed.enter());
        ed.eng().scenes().gotoScene("area51");  // away, so the next entry builds it all again
        ed.eng().step();
        ed.eng().step();
    }
}

// The layer list's entry: the longest frame until the grid stands again.
void LayerSwitch(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    bool physics = false;
    for (auto _ : state) {
        ed.tapText(layerLabel(physics ? game::MapLayer::Physics : game::MapLayer::Layer1), 2);
        physics = !physics;
        state.SetIterationTime(ed.tapText(game::layerText(physics ? game::MapLayer::Physics : game::MapLayer::Layer2), 3));
        ed.longestOf(40);
    }
}

void CloseMap(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ed.enter();
        ed.tapText(". F i l e  / /", 2);
        state.ResumeTiming();
        state.SetIterationTime(ed.tapText("Close Map", 3));
    }
}

// Snap on or off: the grid is built again, with or without its sensors.
void Snap(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    bool on = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ed.tapText(snapLabel(on), 20);
        on = !on;
        state.SetIterationTime(EditorOnMap::seconds(t0));
    }
}

// The hit test of one touch on the canvas: the same work on either map.
void HitTest(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    const auto& stage = ed.eng().stage();
    for (auto _ : state) benchmark::DoNotOptimize(ed.eng().touch().hitTest(stage, 240, 170));
}

// Strokes of a finger across ten cells, a row further down each time: each
// iteration's time is the longest frame of its stroke.
void strokes(EditorOnMap& ed, benchmark::State& state) {
    float y = 60;
    for (auto _ : state) {
        double worst = 0;
        auto& touch = ed.eng().touch();
        touch.queue(engine::TouchPhase::Began, 0, 100, y);
        worst = std::max(worst, ed.longestOf(1));
        for (int i = 1; i <= 10; ++i) {
            touch.queue(engine::TouchPhase::Moved, 0, 100 + 30.f * i, y);
            worst = std::max(worst, ed.longestOf(1));
        }
        touch.queue(engine::TouchPhase::Ended, 0, 400, y);
        worst = std::max(worst, ed.longestOf(1));
        state.SetIterationTime(worst);
        y = y > 280 ? 60 : y + 16;
    }
}

// A stroke of a finger across ten cells (the tiles of layer 1 lie on every cell,
// so layer 2 is painted over them): the longest frame of it.
void PaintStroke(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    ed.tapText(layerLabel(game::MapLayer::Layer1), 2);
    ed.tapText(game::layerText(game::MapLayer::Layer2), 40);
    strokes(ed, state);
}

// With Delete on, a stroke across ten tiles of the first layer (full on both
// maps): the longest frame of it. Each tile's record goes and its cell comes back.
void DeleteStroke(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    ed.tapText("Delete: Off", 2);
    strokes(ed, state);
}

// Frames while a finger drags the canvas, drawn as the window would show them.
void PanFrame(benchmark::State& state) {
    EditorOnMap ed(static_cast<int>(state.range(0)));
    ed.enter();
    auto& touch = ed.eng().touch();
    touch.queue(engine::TouchPhase::Began, 0, 240, 170);
    ed.longestOf(20);  // held: the canvas pans
    float dx = 0;
    double drawing = 0;
    for (auto _ : state) {
        dx = dx > 100 ? -100 : dx + 3;
        touch.queue(engine::TouchPhase::Moved, 0, 240 + dx, 170);
        const auto t0 = std::chrono::steady_clock::now();
        ed.eng().step();
        const auto t1 = std::chrono::steady_clock::now();
        ed.eng().render();
        drawing += EditorOnMap::seconds(t1);
        state.SetIterationTime(EditorOnMap::seconds(t0));
    }
    // The frame's drawing alone, in ms; the rest is the editor's step.
    state.counters["drawing_ms"] = benchmark::Counter(drawing * 1e3 / static_cast<double>(state.iterations()));
    touch.queue(engine::TouchPhase::Ended, 0, 240 + dx, 170);
    ed.eng().step();
}

}  // namespace

BENCHMARK(Open)->Arg(64)->Arg(512)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerSwitch)->Arg(64)->Arg(512)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseMap)->Arg(64)->Arg(512)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Snap)->Arg(64)->Arg(512)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(HitTest)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintStroke)->Arg(64)->Arg(512)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteStroke)->Arg(64)->Arg(512)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PanFrame)->Arg(64)->Arg(512)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
