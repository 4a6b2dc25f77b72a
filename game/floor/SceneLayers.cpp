/*
 * Creates the scene's groups in drawing order, later siblings above earlier ones; World comes
 * first because the layer helper uses it as parent.
 */
#include "game/floor/SceneLayers.h"

namespace game {

SceneLayers SceneLayers::build(const engine::GroupPtr& root) {
    SceneLayers l;
    l.World = WorldLayer::create(root);
    l.World->setName("World");
    l.Viewport = engine::Group::create(root);
    l.Viewport->setName("Viewport");
    l.uiGroup = GameBoard::create(root);
    l.uiGroup->setName("uiGroup");
    auto layer = [&](const char* name) {
        auto g = engine::Group::create(l.World);
        g->setName(name);
        return g;
    };
    l.WorldBack = layer("WorldBack");
    l.WorldTiles = layer("WorldTiles");
    l.WorldMiddle = layer("WorldMiddle");
    l.WorldFront = layer("WorldFront");
    l.WorldSkill = layer("WorldSkill");
    // The board is made before this layer, so its pointer can be filled in only now.
    l.uiGroup->WorldSkill = l.WorldSkill;
    return l;
}

}  // namespace game
