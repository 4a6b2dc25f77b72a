#pragma once
// What the scenes that were left still held on screen, let go a slice a frame. A
// large floor holds thousands of display objects; removing them all in the frame
// of the swap takes several frames' budget, while off the stage nothing of them
// is drawn or touched any more, so they can go a few hundred a frame behind the
// next scene. The scene object itself goes at once, as it always has: whatever
// it owned (its bodies' world, its callbacks, its rules) ends with it.
//
//   leftovers.take(std::move(scene));   // destroyed, its scope ended: gone, its view removed
//   leftovers.step();                   // once a frame: up to kPerStep objects removed
//                                       // (none in the kQuietSteps after a take)
//   leftovers.clear();                  // everything at once (shutdown)
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

class Scene;

class SceneLeftovers {
public:
    static constexpr std::size_t kPerStep = 200;
    // Steps left alone after a take: the next scene builds itself in the frame of
    // the swap and the one after, the heaviest of the change.
    static constexpr int kQuietSteps = 2;

    SceneLeftovers();
    ~SceneLeftovers();
    SceneLeftovers(const SceneLeftovers&) = delete;
    SceneLeftovers& operator=(const SceneLeftovers&) = delete;

    // The scene must be destroyed and its scope cancelled.
    void take(std::unique_ptr<Scene> scene);
    void step(std::size_t budget = kPerStep);
    void clear();
    bool empty() const { return path_.empty(); }

private:
    // Off the stage; holds what the left scenes' views held.
    GroupPtr offstage_;
    // The groups from offstage_ down to the one being emptied: children go from
    // the last, so none is searched for in its parent's list.
    std::vector<GroupPtr> path_;
    int quiet_ = 0;
};

}  // namespace engine
