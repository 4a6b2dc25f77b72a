/*
 * Turns the physics markers of a race map into static bodies, each owned by a RaceBlock that tells
 * a collision listener what was touched. build() walks the records and picks a block kind by tile;
 * a front marker with loot goes through loot(), and its random spots through randomChests().
 * Whatever gets built ends in block(), which places the display object, asks for its body and
 * keeps the block in blocks_. The finish is noted during the same walk, so finishX() stays empty
 * until build() has met such a marker.
 */
#include "game/scenes/RaceCourse.h"

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"

namespace game {

const char* RaceBlockType(RaceBlockKind kind) {
    switch (kind) {
        case RaceBlockKind::Wall: return "Wall";
        case RaceBlockKind::Fall: return "Fall";
        case RaceBlockKind::Win: return "WIN";
        case RaceBlockKind::Gravity: return "Gravity";
        case RaceBlockKind::Blinker: return "Blinker";
    }
    // Reached only by a value outside the enum, since each kind returns from the switch.
    return "Wall";
}

RaceCourse::RaceCourse(engine::GroupPtr tiles, engine::PhysicsWorld& physics, engine::Random& random,
                       ChestLists lists, const CompendiumDB& db)
    : tiles_(std::move(tiles)), physics_(physics), random_(random), lists_(std::move(lists)), db_(db) {}

// The bounds are inclusive and tested in order: of 10000 rolls, 1 to 50 are rare (0.5 %), 51 to
// 300 common (2.5 %), and the other 9700 leave the spot empty.
RaceCourse::ChestRoll RaceCourse::chestRoll(long long r) {
    if (r <= 50) return ChestRoll::Rare;
    if (r <= 300) return ChestRoll::Common;
    return ChestRoll::Nothing;
}

RaceBlockPtr RaceCourse::block(RaceBlockKind kind, const PhysicsRecord& rec, const engine::DisplayObjectPtr& obj) {
    obj->setPosition(static_cast<float>(rec.X), static_cast<float>(rec.Y));
    obj->setName(rec.Name);
    auto b = std::make_shared<RaceBlock>();
    b->kind = kind;
    b->Name = rec.Name;
    // Held weakly, so blocks_ does not keep a removed object alive; a reader has to lock it and
    // allow for null.
    b->object = obj;
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = b;
    // A refused body is only logged. The block is still kept and returned, so callers can set loot
    // on the result without a null check.
    if (!physics_.addBody(obj, def)) engine::Log::line("no body for the race marker " + rec.Name);
    blocks_.push_back(b);
    return b;
}

RaceBlockPtr RaceCourse::invisibleBlock(RaceBlockKind kind, const PhysicsRecord& rec, const std::string& image) {
    auto img = engine::Image::create(tiles_, image);
    img->setVisible(false);
    return block(kind, rec, img);
}

void RaceCourse::randomChests(const PhysicsRecord& rec) {
    const ChestRoll roll = chestRoll(random_.random(1, 10000));
    if (roll == ChestRoll::Nothing) return;
    const bool rare = roll == ChestRoll::Rare;
    const std::vector<std::string>& names = rare ? lists_.rare : lists_.common;
    // With no names the range below would run from 1 to 0 and give no valid index.
    if (names.empty()) return;
    // The roll counts from 1 and the vector from 0: with three names, rolls 1 to 3 pick indexes 0
    // to 2.
    const std::string& name = names[static_cast<std::size_t>(random_.random(1, static_cast<long long>(names.size())) - 1)];
    // One chest for every database entry of the name, walked last to first as every
    // lookup of the database is; none for a name it lacks.
    for (auto it = db_.ItemDB.rbegin(); it != db_.ItemDB.rend(); ++it) {
        if (it->Name != name) continue;
        RaceBlockPtr chest =
            block(RaceBlockKind::Wall, rec, engine::Image::create(tiles_, rare ? "GFX/chest2.png" : "GFX/chest.png"));
        chest->LootType = LootKind::Random;
        chest->ChestType = rare ? "2" : "1";
        chest->LootItem = name;
    }
}

void RaceCourse::loot(const PhysicsRecord& rec) {
    // A loot marker without a loot type counts as Other, which builds nothing, not even the wall a
    // plain front marker gets.
    const LootKind kind = rec.LootType ? rec.LootType->code() : LootKind::Other;
    switch (kind) {
        case LootKind::Grass: {
            const SpriteSet* set = LoadAnim.find("fx_grass");
            if (!set) {
                engine::Log::line("no sprite set fx_grass; the grass of " + rec.Name + " is not built");
                return;
            }
            auto tuft = makeSprite(tiles_, *set);
            tuft->setSequence("Ready");
            tuft->setFrame(1);
            block(RaceBlockKind::Wall, rec, tuft)->LootType = LootKind::Grass;
            return;
        }
        case LootKind::OneTime: {
            const bool opened = rec.Looted.value_or(false);
            RaceBlockPtr chest = block(RaceBlockKind::Wall, rec,
                                       engine::Image::create(tiles_, opened ? "GFX/chestopen.png" : "GFX/chest.png"));
            chest->LootType = LootKind::OneTime;
            chest->LootItem = rec.LootItem.value_or("");
            return;
        }
        case LootKind::Random: randomChests(rec); return;
        case LootKind::Other: return;
    }
}

void RaceCourse::build(const std::vector<PhysicsRecord>& list) {
    // The index is unsigned, so it is tested before it is lowered: three records give 2, 1, 0, and
    // an empty list never enters the loop.
    for (std::size_t i = list.size(); i-- > 0;) {
        const PhysicsRecord& rec = list[i];
        switch (rec.Tile.code()) {
            case MarkerKind::Front:
                if (rec.Event == MarkerEvent::Loot) loot(rec);
                else invisibleBlock(RaceBlockKind::Wall, rec, "GFX/front.png");
                break;
            case MarkerKind::Front2: invisibleBlock(RaceBlockKind::Fall, rec, "GFX/front.png"); break;
            case MarkerKind::Front3:
                invisibleBlock(RaceBlockKind::Win, rec, "GFX/front3.png");
                // The walk runs last to first: the list's first finish is the one met last.
                finishX_ = static_cast<float>(rec.X);
                break;
            case MarkerKind::Back: invisibleBlock(RaceBlockKind::Gravity, rec, "GFX/back.png"); break;
            case MarkerKind::Death: invisibleBlock(RaceBlockKind::Blinker, rec, "GFX/death.png"); break;
            case MarkerKind::Grass:
            case MarkerKind::Chest:
            case MarkerKind::Other: break;
        }
    }
}

}  // namespace game
