/*
 * Builds a floor's objects from the decoded lists of its map. loadTiles makes the pictures, and
 * loadMarkers turns each record's tile, event and loot codes into a piece with a static body, or
 * into a hint line, or into nothing. Most markers are made by marker(), which hands back the piece
 * so the caller can add what is special to its kind. The start, the violet lines, the loot pieces
 * and the door answers gather in the builder over all calls and are not cleared here, so a builder
 * is meant for a single floor.
 */
#include "game/scene/LevelBuilder.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

// The position, counted from 1, of a list's middle record: half its length,
// halves rounded up.
std::size_t middlePosition(std::size_t n) { return static_cast<std::size_t>(std::floor(n * 0.5 + 0.5)); }

// Absent Text, Switch and Item become the word "none", so code that reads a piece compares text
// and need not handle a missing value.
void copyRecordFields(MapPiece& p, const PhysicsRecord& rec) {
    p.table = rec.Table.text();
    p.Name = rec.Name;
    p.Event = rec.Event.text();
    p.Text = rec.Text.value_or("none");
    p.Switch = rec.Switch.value_or("none");
    p.Item = rec.Item.value_or("none");
}

}  // namespace

LevelBuilder::LevelBuilder(const SceneLayers& layers, FloorPieces& pieces, engine::PhysicsWorld& physics,
                           engine::Random& random)
    : layers_(layers), pieces_(pieces), physics_(physics), random_(random) {}

// Both ends of each range count: 1000 is Rare, 1001 and 2000 are Common, 2001 is Nothing. As
// randomChest draws from 1 to 10000, that is 10% rare, 10% common and 80% no chest.
LevelBuilder::ChestRoll LevelBuilder::chestRoll(long long r) {
    if (r >= 1 && r <= 1000) return ChestRoll::Rare;
    if (r >= 1001 && r <= 2000) return ChestRoll::Common;
    return ChestRoll::Nothing;
}

void LevelBuilder::loadTiles(const std::vector<TileRecord>& list) {
    // Five records give 3, which is index 2; four give floor(2.5) = 2, which is index 1. An empty
    // list gives 0 and the loop does not run.
    const std::size_t middle = middlePosition(list.size());
    // The test comes before the decrement, so the unsigned index visits n - 1 down to 0 without
    // wrapping.
    for (std::size_t i = list.size(); i-- > 0;) {
        const TileRecord& rec = list[i];
        // Such a record is skipped whole: it gives no picture and cannot be the start, even in the
        // middle position.
        if (!rec.onTileSheet()) continue;
        const engine::Point at{static_cast<float>(rec.X), static_cast<float>(rec.Y)};
        // Replaces whatever start was found before, including a middle record's. If a list has
        // several start tiles, the one nearest its front wins, as it is visited last.
        if (rec.isPlayerStart()) start_ = at;

        PieceKind kind = PieceKind::FloorTile;
        engine::GroupPtr layer;
        // Stays unset for Layer2, which is neither true like Layer1 nor false like Layer3.
        std::optional<bool> spawn;
        switch (rec.Table.code()) {
            case MapLayer::Layer1: kind = PieceKind::FloorTile, layer = layers_.WorldTiles, spawn = true; break;
            case MapLayer::Layer2: kind = PieceKind::Decor, layer = layers_.WorldMiddle; break;
            case MapLayer::Layer3: kind = PieceKind::Detail, layer = layers_.WorldTiles, spawn = false; break;
            default: layer = nullptr; break;
        }
        const int frame = rec.frame();
        // A record of an unknown layer, without a positive frame, or met while the sheet is not
        // loaded gets no picture, yet it has still counted for the start.
        if (layer && frame > 0 && Tess1Sheet) {
            auto img = engine::SheetImage::create(layer, Tess1Sheet, frame);
            img->setPosition(at.x, at.y);
            img->setScale(static_cast<float>(rec.Xscale), static_cast<float>(rec.Yscale));
            img->setRotation(static_cast<float>(rec.Rotation));
            MapPiecePtr p = pieces_.add(kind, img);
            p->spawn = spawn;
            p->table = rec.Table.text();
            p->Name = rec.Name;
            p->Sheet = rec.Sheet;
        }
        // Only a fallback. In a list of five, index 2 sets it if no start is known, and a start
        // tile at index 0, reached later in the walk, still overrides it.
        if (!start_ && i + 1 == middle) start_ = at;
    }
}

void LevelBuilder::addBody(const MapPiecePtr& piece, const engine::DisplayObjectPtr& obj, bool sensor) {
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    // Ties the body to its piece, so whoever gets the body can find the piece it stands for.
    def.owner = piece;
    // Only sensors get an explicit fixture, a box the size of the picture; for other markers the
    // definition's fixtures are left as they are.
    if (sensor) def.fixtures = {engine::FixtureDef::box(obj->width(), obj->height()).sensor()};
    if (!physics_.addBody(obj, def)) engine::Log::line("no body for the marker " + piece->Name);
}

MapPiecePtr LevelBuilder::marker(PieceKind kind, const PhysicsRecord& rec, const std::string& image, bool visible,
                                 bool sensor) {
    auto img = engine::Image::create(layers_.WorldTiles, image);
    img->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
    img->setVisible(visible);
    MapPiecePtr p = pieces_.add(kind, img);
    // Comes before addBody, whose log line prints the piece's name.
    copyRecordFields(*p, rec);
    p->spawn = false;
    addBody(p, img, sensor);
    return p;
}

bool LevelBuilder::doorTargetExists(const std::string& fileName) {
    auto it = targets_.find(fileName);
    // A negative answer is stored too, so two doors to the same absent map cost one look at the
    // files.
    if (it == targets_.end()) it = targets_.emplace(fileName, mapFileExists(fileName)).first;
    return it->second;
}

void LevelBuilder::wallOrDoor(const PhysicsRecord& rec) {
    const std::string target = rec.target();
    // Turns true only through the assignment inside the second test below, so each refused target
    // falls through to the plain wall. A target of "none" does so without a log line.
    bool leads = false;
    if (target != "none") {
        const std::string file = target + ".json";
        // A name from the file becomes a file name only when it is a map's name.
        if (!isMapName(target, false)) {
            engine::Log::line("door " + rec.Name + " names no map (" + target + "); built as a wall");
        } else if (!(leads = doorTargetExists(file))) {
            engine::Log::line("door " + rec.Name + " leads to " + file + ", which does not load; built as a wall");
        }
    }
    if (!leads) {
        marker(PieceKind::Wall, rec, rec.Tile.text(), false)->Type = "Wall";
        return;
    }
    MapPiecePtr door = marker(PieceKind::Door, rec, rec.Tile.text(), false);
    door->Type = "Map Change";
    door->MapName = target + ".json";
}

void LevelBuilder::randomChest(const PhysicsRecord& rec, const MarkerInputs& in) {
    const ChestRoll roll = chestRoll(random_.random(1, 10000));
    if (roll == ChestRoll::Nothing) return;
    const bool rare = roll == ChestRoll::Rare;
    const auto& pool = rare ? in.pools.rare : in.pools.common;
    if (pool.empty()) return;
    // The draw runs from 1 to the pool's size, so less 1 it is a valid index: 0 to 2 for a pool of
    // three. The empty pool was turned away above because it would have no valid range.
    const std::string& name = pool[static_cast<std::size_t>(random_.random(1, static_cast<long long>(pool.size())) - 1)];
    // A pool may name an item the compendium lacks; no chest is built then, rather than one whose
    // content cannot be found.
    if (!in.db.findItem(name)) return;
    MapPiecePtr chest = marker(rare ? PieceKind::RareChest : PieceKind::CommonChest, rec,
                               rare ? "GFX/chest2.png" : "GFX/chest.png", true);
    chest->Type = "Wall";
    chest->LootType = LootKind::Random;
    chest->Looted = false;
    chest->LootItem = name;
    chest->ChestType = rare ? "2" : "1";
    if (rare) {
        chest->Locked = true;
        chest->Active = false;
    }
    loot_.push_back(chest);
}

void LevelBuilder::lootMarker(const PhysicsRecord& rec, const MarkerInputs& in) {
    // A record without a loot type counts as Other, for which nothing is built.
    const LootKind loot = rec.LootType ? rec.LootType->code() : LootKind::Other;
    switch (loot) {
        case LootKind::Grass: {
            const SpriteSet* set = LoadAnim.find("fx_grass");
            if (!set) {
                engine::Log::line("no sprite set fx_grass; the grass of " + rec.Name + " is not built");
                return;
            }
            // Built by hand because marker() makes a plain image, while grass is an animated
            // sprite, held at the first frame of "Ready".
            auto sprite = makeSprite(layers_.WorldTiles, *set);
            sprite->setSequence("Ready");
            sprite->setFrame(1);
            sprite->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
            MapPiecePtr grass = pieces_.add(PieceKind::Grass, sprite);
            copyRecordFields(*grass, rec);
            grass->Type = "Wall";
            grass->LootType = LootKind::Grass;
            grass->spawn = false;
            grass->Looted = false;
            addBody(grass, sprite, false);
            loot_.push_back(grass);
            return;
        }
        case LootKind::OneTime: {
            // A one-time chest whose record has no Looted field at all is not built; false means
            // closed, not absent.
            if (!rec.Looted) return;
            // Opened in play: by the map's own mark, or by the documents folder's
            // record when the map file could not keep it.
            const bool opened = *rec.Looted || in.openedChests.count(rec.Name) != 0;
            if (opened) {
                // Still solid and visible, but kept out of loot_, so the handler of closed chests
                // does not get it.
                marker(PieceKind::OpenedChest, rec, "GFX/chestopen.png", true)->Type = "Wall";
                return;
            }
            MapPiecePtr chest = marker(PieceKind::OneTimeChest, rec, "GFX/chest.png", true);
            chest->Type = "Wall";
            chest->LootType = LootKind::OneTime;
            chest->Looted = false;
            chest->LootItem = rec.LootItem.value_or("");
            loot_.push_back(chest);
            return;
        }
        case LootKind::Random: randomChest(rec, in); return;
        case LootKind::Other: return;
    }
}

void LevelBuilder::loadMarkers(const std::vector<PhysicsRecord>& list, const MarkerInputs& in) {
    for (std::size_t i = list.size(); i-- > 0;) {
        const PhysicsRecord& rec = list[i];
        switch (rec.Tile.code()) {
            case MarkerKind::Front:
            case MarkerKind::Grass:
            case MarkerKind::Chest:
                // For these three tiles the event decides, not the tile: a chest tile without a
                // loot or violet event becomes a wall or a door. The violet events build no object
                // and queue one line per marker, so two markers queue it twice.
                switch (rec.Event.code()) {
                    case MarkerEvent::Loot: lootMarker(rec, in); break;
                    case MarkerEvent::VioletWall: violet_.push_back(kVioletWallLine); break;
                    case MarkerEvent::VioletDarkMaze: violet_.push_back(kVioletMazeLine); break;
                    default: wallOrDoor(rec); break;
                }
                break;
            case MarkerKind::Front2: marker(PieceKind::Wall, rec, rec.Tile.text(), false)->Type = "Wall"; break;
            case MarkerKind::Front3:
            case MarkerKind::Death: marker(PieceKind::DeathZone, rec, rec.Tile.text(), false)->Type = "Death"; break;
            // The one marker built as a sensor, and it is told apart by Ploc where the others set
            // Type.
            case MarkerKind::Back: marker(PieceKind::BackSensor, rec, rec.Tile.text(), false, true)->Ploc = "Back"; break;
            case MarkerKind::Other: break;
        }
    }
}

}  // namespace game
