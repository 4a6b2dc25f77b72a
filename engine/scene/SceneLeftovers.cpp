/*
 * Gathers what left scenes' views held under one off-stage group and removes it depth first, a
 * budget at a time. take puts new arrivals at the front while step works from the last child, so
 * path_ stays valid when another scene is left midway.
 */
#include "engine/scene/SceneLeftovers.h"

#include "engine/scene/SceneManager.h"

namespace engine {

SceneLeftovers::SceneLeftovers() : offstage_(Group::create()) {}

SceneLeftovers::~SceneLeftovers() { clear(); }

void SceneLeftovers::take(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (const GroupPtr view = scene->view) {
        // The view itself is removed now, as a left scene's view always was; what
        // it held waits off the stage, below what earlier scenes left.
        auto held = Group::create();
        while (view->numChildren() > 0) held->insert(view->child(0));
        view->removeSelf();
        offstage_->insert(0, held);
        if (path_.empty()) path_.push_back(offstage_);
        quiet_ = kQuietSteps;
    }
    scene.reset();
}

void SceneLeftovers::step(std::size_t budget) {
    if (quiet_ > 0) {
        --quiet_;
        return;
    }
    while (budget > 0 && !path_.empty()) {
        const GroupPtr group = path_.back();
        if (group->numChildren() == 0) {
            path_.pop_back();
            // The root stays for the next take; popping it leaves path_ empty, which ends the
            // work.
            if (group != offstage_) {
                group->removeSelf();
                --budget;
            }
            continue;
        }
        const DisplayObjectPtr last = group->child(group->numChildren() - 1);
        // Going down a level costs no budget, only removals do; a group already empty is removed
        // like a leaf.
        if (last->isGroup() && static_cast<const Group&>(*last).numChildren() > 0) {
            path_.push_back(std::static_pointer_cast<Group>(last));
            continue;
        }
        last->removeSelf();
        --budget;
    }
}

void SceneLeftovers::clear() {
    offstage_->removeAll();
    path_.clear();
}

}  // namespace engine
