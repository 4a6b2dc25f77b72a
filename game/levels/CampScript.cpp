/*
 * Builds the camp around the map's start tile and picks the story scene that an entry plays.
 * Initialize stores the arguments, starts the music, builds the fixed props and then lets the
 * settings decide: an unplayed tutorial starts at once in an otherwise empty camp, a played one
 * brings the inhabitants and a scene 1 ms later. Objects that can be used go through addProp,
 * which ties the display object, its body and its CampObject together; plain scenery gets a body
 * without an owner, or none. The script holds the CampObjects, since the bodies point at them only
 * weakly. Unload stops the story and lets all of this go.
 */
#include "game/levels/CampScript.h"

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/anim/LoadAnim.h"
#include "game/anim/SheetFromDescriptor.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/data/SheetDescriptor.h"
#include "game/levels/CampMusic.h"
#include "game/levels/PropBodies.h"

namespace game {
namespace {

// Held in a function and returned by reference, so that setting, clearing and calling all reach
// the same one. Empty means that the camp's own story plays the scene.
std::function<void(CampScript&, CampScene)>& sceneStarter() {
    static std::function<void(CampScript&, CampScene)> f;
    return f;
}

// A starter a test put in goes with the rest of the game's state.
const GameStateReset kReset([] { sceneStarter() = nullptr; });

// Words for the log only. The return after the switch serves None and also keeps an unlisted value
// from falling off the end.
const char* sceneName(CampScene s) {
    switch (s) {
        case CampScene::Tutorial: return "the arrival tutorial";
        case CampScene::WakeUp: return "the wake-up scene";
        case CampScene::FaerieIntro: return "the faerie introduction";
        case CampScene::None: break;
    }
    return "no scene";
}

// Gives null, with a line in the log, for an unknown set. place, addBody, addProp and standing all
// accept that null, so one absent sprite does not stop the rest of the camp.
std::shared_ptr<engine::Sprite> setSprite(const engine::GroupPtr& parent, const std::string& set) {
    const SpriteSet* s = LoadAnim.find(set);
    if (!s) {
        engine::Log::line("camp: no sprite set " + set);
        return nullptr;
    }
    return makeSprite(parent, *s);
}

// An inhabitant standing still on the first frame of a sequence.
void standing(const std::shared_ptr<engine::Sprite>& s, const std::string& sequence) {
    if (!s) return;
    s->setSequence(sequence);
    s->setFrame(1);
    s->pause();
}

}  // namespace

// Only a sheet that was made is kept: after a failed load the pointer is still null, and the next
// call tries again.
engine::ImageSheetPtr PondSheet() {
    static engine::ImageSheetPtr sheet;
    if (!sheet) {
        const SheetDescriptor* d = DATA::load("fx_water");
        if (d) sheet = makeImageSheet(*d, "GFX/Fx/fx_water.png");
    }
    return sheet;
}

void CampScript::setSceneStarter(std::function<void(CampScript&, CampScene)> f) { sceneStarter() = std::move(f); }

// Negative dy is up the screen: with the start at (500, 400), offsets of 100 and -98 give (600,
// 302). A null object passes through untouched.
engine::DisplayObjectPtr CampScript::place(const engine::DisplayObjectPtr& obj, double dx, double dy) {
    if (obj) obj->setPosition(static_cast<float>(args_.PstartX + dx), static_cast<float>(args_.PstartY + dy));
    return obj;
}

// The owner is held weakly, so the caller must keep it alive for as long as the body should answer
// with it.
void CampScript::addBody(const engine::DisplayObjectPtr& obj, engine::BodyDef def,
                         std::weak_ptr<engine::BodyOwner> owner) {
    if (!obj || !args_.physics) return;
    def.owner = std::move(owner);
    if (!args_.physics->addBody(obj, def)) engine::Log::line("camp: no body for " + obj->name());
}

// The entry is made and listed even when obj is null, so the result is never null and callers may
// set yy or Group on it directly. props_ is what keeps the body's owner alive.
CampObjectPtr CampScript::addProp(CampObjectType type, const engine::DisplayObjectPtr& obj, engine::BodyDef def) {
    auto prop = std::make_shared<CampObject>(type, obj);
    if (obj) obj->setName(std::string(campObjectTypeText(type)));
    addBody(obj, std::move(def), prop);
    props_.push_back(prop);
    return prop;
}

// The order matters. place and addBody read args_, so it is stored first. The music comes before
// the settings are read, because StartCampMusic may reload them from the file. The new alive_ flag
// also disarms a delayed scene from an earlier entry, whose weak pointer then finds nothing.
void CampScript::Initialize(const LevelArgs& args) {
    // 1.
    args_ = args;
    props_.clear();
    depthSensor_.reset();
    alive_ = std::make_shared<bool>(true);
    story_.Stop();
    TypeText().Finished = false;
    // 2.
    StartCampMusic(propertyBag, WorldState);
    // 3.
    buildFixedProps();
    // 4.
    const std::string tutorial = propertyBag.getProperty("Tutorial");
    // With "Tutorial" at "true", an "Intro Self" of "false" gives the wake-up; any other value
    // gives the faerie until the compass is unlocked, and after that no scene.
    scene_ = ChooseCampScene(tutorial, propertyBag.getProperty("Intro Self"), PlayerData.CompassUnlocked);
    if (scene_ == CampScene::Tutorial) {
        startScene(scene_);
    } else if (tutorial == "true") {
        buildInhabitants();
        // The flag is looked at before anything of this is touched: after Unload it reads false,
        // and once the script is destroyed the weak pointer is empty.
        DelayCall(1, [alive = std::weak_ptr<bool>(alive_), this] {
            if (auto a = alive.lock(); a && *a) startScene(scene_);
        });
    }
}

// The music tag is cleared so that the next entry does not take the camp's theme for still playing
// and return early. Clearing props_ frees the owners, and the bodies' weak pointers to them
// expire.
void CampScript::Unload() {
    if (alive_) *alive_ = false;
    story_.Stop();
    WorldState.WorldMusic.reset();
    props_.clear();
    depthSensor_.reset();
    hero_.reset();
}

// A starter that was put in replaces the story entirely, log line included.
void CampScript::startScene(CampScene s) {
    if (s == CampScene::None) return;
    if (sceneStarter()) {
        sceneStarter()(*this, s);
        return;
    }
    engine::Log::line(std::string("camp: ") + sceneName(s) + " begins");
    story_.Start(s);
}

void CampScript::buildFixedProps() {
    // The arch's wall: the hero cannot walk through the arch's masonry.
    auto wall = engine::Rect::create(args_.WorldBack, 0, 0, 100, 50);
    wall->setName("arch wall");
    wall->setVisible(false);
    wall->setHitTestable(true);
    place(wall, 0, -150);
    addBody(wall, staticBody(), {});

    // Only the fire's lower part stops the hero, so he can stand in front of its flames.
    auto fire = setSprite(args_.WorldFront, "fx_campfire");
    if (fire) {
        fire->setName("campfire");
        place(fire, 0, 20);
        fire->setSequence("Ready");
        fire->play();
        addBody(fire, staticBody({edges(-12, 12, 0, 22)}), {});
    }

    auto depth = engine::Rect::create(args_.WorldTiles, 0, 0, 80, 50);
    depth->setName("depth sensor");
    depth->setVisible(false);
    depth->setHitTestable(true);
    place(depth, 30, 13);
    // The body holds its owner only weakly, and this piece is not in props_, so the member keeps
    // it alive.
    depthSensor_ = BackSensorPiece(depth);
    addBody(depth, staticBody({engine::FixtureDef::box(80, 50).sensor()}), depthSensor_);

    auto arch = engine::Image::create(args_.WorldFront, "GFX/entrance2.png");
    arch->setScale(1.75f, 1.25f);
    place(arch, -1, -147);
    engine::BodyDef archBody;
    archBody.type = engine::BodyType::Kinematic;
    // A sensor reports the hero's touch without stopping him; the wall built above does the
    // stopping.
    archBody.fixtures = {engine::FixtureDef::circle(50).sensor()};
    addProp(CampObjectType::MapSelect, arch, archBody);
}

// Runs only once the tutorial is played. The order of the calls is the order of props_, after the
// arch that buildFixedProps put first. The chest and the pond are scenery and do not appear there.
void CampScript::buildInhabitants() {
    const auto& tiles = args_.WorldTiles;
    // The folk's bodies fit the figures drawn, as the hero's fits him: the hero
    // walks up to a figure, not to the edge of its picture's empty cell.
    auto folkBody = [](const std::shared_ptr<engine::Sprite>& s) {
        return s ? staticBody({figureEdges(*s)}) : staticBody();
    };

    auto chest = engine::Image::create(tiles, "GFX/chest.png");
    chest->setName("merchant's chest");
    place(chest, 215, 0);
    addBody(chest, staticBody(), {});

    auto raredav = setSprite(tiles, "raredav");
    standing(raredav, "WalkDown");
    place(raredav, 185, 0);
    // His height as placed, since his dy is 0; whoever turns him back reads it from here.
    addProp(CampObjectType::Shop, raredav, folkBody(raredav))->yy = args_.PstartY;

    auto emissary = setSprite(tiles, "emi");
    standing(emissary, "WalkDown");
    place(emissary, -205, 0);
    addProp(CampObjectType::Quest, emissary, folkBody(emissary));

    auto enchanter = setSprite(tiles, "enchanter");
    // He alone of the folk is animated, so he does not go through standing() and needs his own
    // null check.
    if (enchanter) {
        enchanter->setSequence("WalkDown");
        enchanter->play();
    }
    place(enchanter, 100, -98);
    addProp(CampObjectType::Enchanter, enchanter, folkBody(enchanter));

    auto stairs = engine::Image::create(tiles, "GFX/stairs.png");
    place(stairs, -341, 31);
    addProp(CampObjectType::TheDark, stairs, staticBody());

    auto stash = engine::Image::create(tiles, "GFX/stash.png");
    place(stash, -90, -65);
    addProp(CampObjectType::TheStash, stash, staticBody());

    auto vero = setSprite(tiles, "skin_tiny");
    // He stands in whatever sequence his set starts with; with none named he is left as made.
    if (vero && !vero->sequence().empty()) standing(vero, vero->sequence());
    place(vero, -130, 125);
    addProp(CampObjectType::Vero, vero, folkBody(vero));

    auto rerir = engine::Image::create(tiles, "GFX/racerx.png");
    place(rerir, 180, 125);
    addProp(CampObjectType::RerirI, rerir, staticBody({figureEdges("GFX/racerx.png", 32, 48)}))->Group = args_.uiGroup;

    auto sign = engine::Image::create(args_.WorldFront, "GFX/sign.png");
    sign->setScale(1.25f, 1.25f);
    place(sign, 330, 20);
    addProp(CampObjectType::ArenaSign, sign, staticBody());

    if (auto sheet = PondSheet()) {
        auto pond = engine::Sprite::create(args_.WorldFront, sheet, {engine::SequenceData{"Ready", 1, 3, {}, 1000, 0}});
        pond->setName("pond");
        place(pond, -381, 300);
        pond->setSequence("Ready");
        pond->play();
    } else {
        engine::Log::line("camp: the pond's sheet is missing");
    }

    auto news = engine::Image::create(args_.WorldFront, "GFX/news.png");
    news->setScale(1.25f, 1.25f);
    place(news, 50, 20);
    // The same lower strip as the fire's, but 22 points to either side instead of 12.
    addProp(CampObjectType::News, news, staticBody({edges(-22, 22, 0, 22)}));
}

}  // namespace game
