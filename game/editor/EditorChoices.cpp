/*
 * Keeps the editor's brush steps and physics brush types in two constant tables, where one row
 * ties an enum value to its label and its scale or marker. The public functions find a row by its
 * enum key through indexOf and read one column of it. The order of the rows is also the order of
 * the cycles, so moving a row changes what comes next.
 */
#include "game/editor/EditorChoices.h"

namespace game {
namespace {

struct ScaleRow {
    ScaleStep step;
    const char* text;
    double scale;
};
constexpr ScaleRow kScales[] = {{ScaleStep::Full, "100%", 1},
                                {ScaleStep::ThreeQuarters, "75%", 0.75},
                                {ScaleStep::Half, "50%", 0.5},
                                {ScaleStep::Quarter, "25%", 0.25}};

struct PhysicsRow {
    PhysicsType type;
    const char* text;
    MarkerKind marker;
};
constexpr PhysicsRow kPhysics[] = {
    {PhysicsType::Front, "Front", MarkerKind::Front},        {PhysicsType::Grass, "Grass", MarkerKind::Grass},
    {PhysicsType::RandomLoot, "Random Loot", MarkerKind::Chest}, {PhysicsType::Front2, "Front 2", MarkerKind::Front2},
    {PhysicsType::Front3, "Front 3", MarkerKind::Front3},    {PhysicsType::Back, "Back", MarkerKind::Back},
    {PhysicsType::Death, "Death", MarkerKind::Death},
};

// The key column is passed as a member pointer, so one search serves both tables. A key with no
// row gives 0, which keeps the callers' subscripts in range and makes them answer with the first
// row.
template <class Row, std::size_t N, class Key>
std::size_t indexOf(const Row (&rows)[N], Key k, Key Row::*field) {
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].*field == k) return i;
    return 0;
}

}  // namespace

const char* scaleText(ScaleStep s) { return kScales[indexOf(kScales, s, &ScaleRow::step)].text; }
double scaleOf(ScaleStep s) { return kScales[indexOf(kScales, s, &ScaleRow::step)].scale; }
// Quarter is row 3 of 4: (3 + 1) % 4 is 0, so the cycle returns to Full.
ScaleStep nextBrushSize(ScaleStep s) {
    return kScales[(indexOf(kScales, s, &ScaleRow::step) + 1) % std::size(kScales)].step;
}

const char* physicsTypeText(PhysicsType t) { return kPhysics[indexOf(kPhysics, t, &PhysicsRow::type)].text; }
MarkerKind markerOf(PhysicsType t) { return kPhysics[indexOf(kPhysics, t, &PhysicsRow::type)].marker; }
PhysicsType nextPhysicsType(PhysicsType t) {
    return kPhysics[(indexOf(kPhysics, t, &PhysicsRow::type) + 1) % std::size(kPhysics)].type;
}

}  // namespace game
