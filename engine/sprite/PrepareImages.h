#pragma once
// Decodes, now, every image a display tree draws (stills, sprites' and sheet
// frames' sheets) into the form drawing reads. A screen built at once (a floor)
// calls it at the end of its building, so its first drawn frames decode nothing.
//
//   buildFloor(view);
//   engine::prepareImages(*view);
namespace engine {

class DisplayObject;

void prepareImages(const DisplayObject& root);

}  // namespace engine
