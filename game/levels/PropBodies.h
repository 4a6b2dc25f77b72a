#pragma once
// What the camp's two scripts (the camp itself and the cutscene's night camp)
// give their props: walls that never move, and the depth sensor behind which
// the hero is drawn as behind a map's own "Back" sensor.
//
//   auto def = staticBody({edges(-12, 12, 0, 22)});   // only the fire's lower part
//   auto sensor = BackSensorPiece(depthRect);          // the body's owner; keep it
#include <memory>
#include <vector>

#include "engine/physics/BodyDef.h"
#include "game/scene/MapPiece.h"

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

inline MapPiecePtr BackSensorPiece(const engine::DisplayObjectPtr& obj) {
    auto piece = std::make_shared<MapPiece>();
    piece->kind = PieceKind::BackSensor;
    piece->object = obj;
    piece->Ploc = "Back";
    return piece;
}

}  // namespace game
