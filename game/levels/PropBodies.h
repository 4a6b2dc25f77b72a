#pragma once
// What the camp's two scripts (the camp itself and the cutscene's night camp)
// give their props: walls that never move, and the depth sensor behind which
// the hero is drawn as behind a map's own "Back" sensor.
//
//   auto def = staticBody({edges(-12, 12, 0, 22)});   // only the fire's lower part
//   auto merchant = staticBody({figureEdges(*sprite)}); // the figure drawn, not its cell
//   auto sensor = BackSensorPiece(depthRect);          // the body's owner; keep it
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "engine/sprite/Sprite.h"
#include "game/floor/MapPiece.h"

namespace game {

inline engine::BodyDef staticBody(std::vector<engine::FixtureDef> fixtures = {}) {
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.fixtures = std::move(fixtures);
    return def;
}

// A box given by its edges around the object's origin.
inline engine::FixtureDef edges(float left, float right, float top, float bottom) {
    return engine::FixtureDef::polygon(std::vector<float>{left, top, right, top, right, bottom, left, bottom});
}

// The box of the figure a sprite shows now: its frame's trimmed rectangle within
// the cell, around the cell's centre where the sprite stands. The cell of a camp
// inhabitant is far larger than he is, and a body of the whole cell stops the hero
// short of him, at an invisible wall.
engine::FixtureDef figureEdges(const engine::Sprite& s);

// The box round the opaque part of a single picture (by resource path), for a
// figure drawn with empty space around it; the whole picture when it cannot be read.
engine::FixtureDef figureEdges(const std::string& imagePath, float width, float height);

inline MapPiecePtr BackSensorPiece(const engine::DisplayObjectPtr& obj) {
    auto piece = std::make_shared<MapPiece>();
    piece->kind = PieceKind::BackSensor;
    piece->object = obj;
    piece->Ploc = "Back";
    return piece;
}

}  // namespace game
