#pragma once
// The editor's small cycles and lists, each a fixed table read once:
//
//   ScaleStep size = ScaleStep::Full;
//   size = nextBrushSize(size);              // 75%
//   scaleText(size);                         // "75%"
//   scaleOf(size);                           // 0.75
//   PhysicsType t = nextPhysicsType(PhysicsType::Death);   // Front
//   physicsTypeText(t);                      // "Front"
//   markerOf(PhysicsType::RandomLoot);       // MarkerKind::Chest
#include <string>

#include "game/map/MapCodes.h"

namespace game {

// The brush size and the canvas zoom take the same four steps.
enum class ScaleStep { Full, ThreeQuarters, Half, Quarter };

const char* scaleText(ScaleStep s);   // "100%", "75%", "50%", "25%"
double scaleOf(ScaleStep s);          // 1, 0.75, 0.5, 0.25
// 100% -> 75% -> 50% -> 25% -> 100%.
ScaleStep nextBrushSize(ScaleStep s);

// The kinds of marker the physics brush paints, in the order of its cycle.
enum class PhysicsType { Front, Grass, RandomLoot, Front2, Front3, Back, Death };

const char* physicsTypeText(PhysicsType t);  // "Front", "Grass", "Random Loot", ...
MarkerKind markerOf(PhysicsType t);
PhysicsType nextPhysicsType(PhysicsType t);

// The four layers the editor switches between, in the order the layer list shows them.
inline constexpr MapLayer kEditorLayers[] = {MapLayer::Layer1, MapLayer::Layer2, MapLayer::Layer3,
                                             MapLayer::Physics};
inline std::string layerText(MapLayer l) { return CodedText<MapLayer>::canonical(l); }

}  // namespace game
