#pragma once
// Sprites that walk as the game's characters do: "WalkDown", "WalkRight",
// "WalkLeft" and "WalkUp", four frames each over 700 ms, looping, on a sheet of
// square cells (the picture need not exist: headless runs draw nothing). And the
// body the hero walks with.
//
//   auto vero = dctest::walkingSprite(tiles, "GFX/Npcs/skin_tiny.png", 30);
//   auto hero = dctest::walkingSprite(front, "GFX/none.png", 26, {{"GetUp", 17, 1, {}, 500, 1}});
//   physics->addBody(hero, dctest::heroBody());
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "engine/sprite/Sprite.h"

namespace dctest {

// `extra` sequences come after the walks; their frames are cells past the 16th.
inline std::shared_ptr<engine::Sprite> walkingSprite(const engine::GroupPtr& parent, const std::string& image,
                                                     int cell, std::vector<engine::SequenceData> extra = {}) {
    int cells = 16;
    for (const auto& s : extra) cells = std::max(cells, s.start + s.frameCount() - 1);
    std::vector<engine::SheetFrameRect> frames(static_cast<std::size_t>(cells), engine::SheetFrameRect{0, 0, cell, cell});
    auto sheet = engine::ImageSheet::create(image, frames);
    std::vector<engine::SequenceData> seqs;
    int start = 1;
    for (const char* name : {"WalkDown", "WalkRight", "WalkLeft", "WalkUp"}) {
        engine::SequenceData s;
        s.name = name;
        s.start = start;
        s.count = 4;
        s.time = 700;
        seqs.push_back(s);
        start += 4;
    }
    for (auto& s : extra) seqs.push_back(std::move(s));
    return engine::Sprite::create(parent, sheet, seqs);
}

// The hero's body: a circle of radius 13, density 1, no friction or bounce,
// fixed rotation, damping 125.
inline engine::BodyDef heroBody() {
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures = {engine::FixtureDef::circle(13).withDensity(1).withFriction(0).withBounce(0)};
    def.isFixedRotation = true;
    def.linearDamping = 125;
    return def;
}

}  // namespace dctest
