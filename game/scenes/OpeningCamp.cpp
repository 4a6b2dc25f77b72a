/*
 * Builds the camp from a MapFile in two passes: the three tile lists are placed in the layers,
 * with start_ passed along to take the landing point, then each physics record becomes at most one
 * piece. build() chooses by tile code, and wallOrDoor() and grass() look further at the target and
 * the loot. Each piece goes through marker(), which positions it, registers it and gives it a
 * static body. The pieces and the physics world are held by reference and must outlive the
 * builder.
 */
#include "game/scenes/OpeningCamp.h"

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/core/SaveFiles.h"

namespace game {

OpeningCamp::OpeningCamp(const TileLayers& layers, FloorPieces& pieces, engine::PhysicsWorld& physics)
    : layers_(layers), pieces_(pieces), physics_(physics) {}

void OpeningCamp::build(const MapFile& map) {
    for (const auto* list : {&map.Layer1, &map.Layer2, &map.Layer3})
        PlaceTiles(*list, layers_, TileWalk::FirstToLast, start_, HidePlayerStart::No);
    for (const PhysicsRecord& rec : map.PhysicsLayer) {
        switch (rec.Tile.code()) {
            case MarkerKind::Front:
                if (rec.Event == MarkerEvent::Loot) grass(rec);
                else wallOrDoor(rec);
                break;
            case MarkerKind::Front2:
            case MarkerKind::Front3: hiddenMarker(PieceKind::Wall, rec)->Type = "Wall"; break;
            case MarkerKind::Back: hiddenMarker(PieceKind::BackSensor, rec, true)->Ploc = "Back"; break;
            case MarkerKind::Grass:
            case MarkerKind::Chest:
            case MarkerKind::Death:
            case MarkerKind::Other: break;
        }
    }
}

MapPiecePtr OpeningCamp::marker(PieceKind kind, const PhysicsRecord& rec, const engine::DisplayObjectPtr& obj,
                                bool sensor) {
    obj->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
    obj->setName(rec.Name);
    MapPiecePtr p = pieces_.add(kind, obj);
    p->table = rec.Table.text();
    p->Name = rec.Name;
    p->Event = rec.Event.text();
    // A missing text, switch or item becomes the word "none", so readers compare strings and need
    // no test for an absent value.
    p->Text = rec.Text.value_or("none");
    p->Switch = rec.Switch.value_or("none");
    p->Item = rec.Item.value_or("none");
    p->spawn = false;
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    // The owner leads from a body back to its piece; the opening's collision handler reads Ploc
    // through it.
    def.owner = p;
    if (sensor) def.fixtures = {engine::FixtureDef::box(obj->width(), obj->height()).sensor()};
    // A failed body is only logged. The piece is returned all the same, so callers can set its
    // fields without a test.
    if (!physics_.addBody(obj, def)) engine::Log::line("no body for the marker " + rec.Name);
    return p;
}

MapPiecePtr OpeningCamp::hiddenMarker(PieceKind kind, const PhysicsRecord& rec, bool sensor) {
    auto img = engine::Image::create(layers_.layer1, rec.Tile.text());
    img->setVisible(false);
    img->setHitTestable(true);
    return marker(kind, rec, img, sensor);
}

void OpeningCamp::wallOrDoor(const PhysicsRecord& rec) {
    const std::string target = rec.target();
    if (target == "none") {
        hiddenMarker(PieceKind::Wall, rec)->Type = "Wall";
        return;
    }
    MapPiecePtr door = hiddenMarker(PieceKind::Door, rec);
    door->Type = "Map Change";
    // The name is set before the checks, so a door whose target is refused or does not load keeps
    // its MapName and body and only lacks Map.
    door->MapName = target + ".json";
    // A name from the file becomes a file name only when it is a map's name.
    if (!isMapName(target, false)) {
        engine::Log::line("door " + rec.Name + " names no map (" + target + "); its target is not read");
        return;
    }
    if (auto map = loadMap(door->MapName)) door->Map = std::move(*map);
    else engine::Log::line("door " + rec.Name + " leads to " + door->MapName + ", which does not load");
}

void OpeningCamp::grass(const PhysicsRecord& rec) {
    // Only the lower-case form makes a tuft here; any other loot makes nothing.
    if (!rec.LootType || rec.LootType->text() != "grass") return;
    // A missing sprite set costs this tuft only; the rest of the map is still built.
    const SpriteSet* set = LoadAnim.find("fx_grass");
    if (!set) {
        engine::Log::line("no sprite set fx_grass; the grass of " + rec.Name + " is not built");
        return;
    }
    auto tuft = makeSprite(layers_.layer1, *set);
    tuft->setSequence("Ready");
    tuft->setFrame(1);
    tuft->pause();
    MapPiecePtr p = marker(PieceKind::Grass, rec, tuft, false);
    // The type says "Wall" although the piece was registered as Grass, so code that reads Type
    // sees a wall.
    p->Type = "Wall";
    p->LootType = LootKind::Grass;
    p->Looted = false;
}

}  // namespace game
