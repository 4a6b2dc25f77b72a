#pragma once
// Where the hero stands on a floor and the size of his body, which the scene's
// parts that place him, raise him again or keep things off him share.
namespace game {

// The hero stands this far above his start tile.
constexpr float kHeroAboveStart = 17;
// His body is a circle of this radius about his sprite's position.
constexpr float kHeroRadius = 13;

}  // namespace game
