/*
 * Walks a display tree depth first and has each CPU texture it finds build its drawing pixels
 * ahead of time.
 */
#include "engine/sprite/PrepareImages.h"

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/render/CpuTexture.h"
#include "engine/sprite/ImageSheet.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

void prepare(const std::shared_ptr<Texture>& t) {
    // A null texture, or one of another kind, fails the cast and is skipped.
    if (auto* cpu = dynamic_cast<const CpuTexture*>(t.get())) cpu->argb();
}

}  // namespace

void prepareImages(const DisplayObject& o) {
    if (auto* g = dynamic_cast<const Group*>(&o)) {
        for (const auto& c : g->children()) prepareImages(*c);
    } else if (auto* image = dynamic_cast<const Image*>(&o)) {
        prepare(image->texture());
    } else if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        // Asking for texture() also loads the sheet's image if nothing has yet.
        if (sprite->sheet()) prepare(sprite->sheet()->texture());
    } else if (auto* still = dynamic_cast<const SheetImage*>(&o)) {
        if (still->sheet()) prepare(still->sheet()->texture());
    }
}

}  // namespace engine
