#pragma once
// The camp's level script: the fire, the arch and its wall, the depth sensor at
// every entry; once the tutorial is played also the inhabitants and props, the
// pond, and the story scene the entry is due. Every position is an offset from
// the map's start tile.
//
//   auto camp = LevelScripts().make("map_camp");
//   camp->Initialize(args);      // builds the camp, starts its music
//   camp->Update(hero);          // the latest hero is the one the scenes move
//   camp->Unload();              // clears the music tag; the objects go with their layers
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/sprite/ImageSheet.h"
#include "game/floor/CampObject.h"
#include "game/levels/CampSceneChoice.h"
#include "game/levels/CampStory.h"
#include "game/floor/LevelInfo.h"
#include "game/floor/MapPiece.h"

namespace game {

class CampScript : public LevelInfo {
public:
    void Initialize(const LevelArgs& args) override;
    void Update(const HeroFocusPtr& hero) override { hero_ = hero; }
    void Unload() override;

    // The camp objects of this entry, in build order.
    const std::vector<CampObjectPtr>& props() const { return props_; }
    const HeroFocusPtr& hero() const { return hero_; }
    const LevelArgs& args() const { return args_; }
    // The scene this entry chose (the tutorial at once, the others 1 ms after the build).
    CampScene scene() const { return scene_; }

    // The story scene of this entry, while it plays.
    CampStory& story() { return story_; }
    const CampStory& story() const { return story_; }

    // For tests: what starts a story scene in place of the scene itself.
    static void setSceneStarter(std::function<void(CampScript&, CampScene)> f);

private:
    void buildFixedProps();
    void buildInhabitants();
    void startScene(CampScene s);

    engine::DisplayObjectPtr place(const engine::DisplayObjectPtr& obj, double dx, double dy);
    CampObjectPtr addProp(CampObjectType type, const engine::DisplayObjectPtr& obj, engine::BodyDef def);
    void addBody(const engine::DisplayObjectPtr& obj, engine::BodyDef def, std::weak_ptr<engine::BodyOwner> owner);

    LevelArgs args_;
    HeroFocusPtr hero_;
    CampScene scene_ = CampScene::None;
    std::vector<CampObjectPtr> props_;
    MapPiecePtr depthSensor_;
    // The delayed scene choice: it must not fire into a camp that has gone.
    std::shared_ptr<bool> alive_;
    CampStory story_{*this};
};

// The pond's sheet, cut from its own image (built once, on first use).
engine::ImageSheetPtr PondSheet();

}  // namespace game
