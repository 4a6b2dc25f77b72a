#pragma once
// Opaque gradient quads drawn offscreen from a prepared form: SDL's software
// renderer interpolates such a quad a pixel at a time into a window-sized scratch
// surface of its own and blits that, every frame. A quad that stands still (the
// same corners, colours and clip two draws running) is drawn once through SDL
// itself onto a clear surface, and from then on its pixels are put back from
// their runs (TexelRuns.h): the same pixels, since an opaque colour covers
// whatever is under it, for a fill per run.
//
//   PreparedGradients gradients;
//   if (!gradients.draw(target, quad, clip)) SDL_RenderGeometry(...);   // not prepared (yet)
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/FrameClear.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TexelRuns.h"

namespace engine {

class PreparedGradients {
public:
    // The quad's corners in window pixels (as SDL_RenderGeometry takes them, in
    // the order 0-1-2, 0-2-3), drawn within clip into target, the pixels of
    // surface; false when it has no prepared form: the caller draws it through SDL.
    // SDL blends a see-through gradient by drawing its colours unblended onto a
    // scratch surface and blitting that with blending: its prepared form is that
    // scratch, blitted by SDL, so only the interpolation is saved.
    bool draw(const BlitTarget& target, SDL_Surface* surface, const std::array<SDL_Vertex, 4>& quad,
              const SDL_Rect& clip);

private:
    struct Key {
        std::array<SDL_Vertex, 4> quad;
        SDL_Rect clip;
        int width, height;  // the target's
        bool operator==(const Key& o) const;
    };
    struct Prepared {
        Key key;
        int x = 0, y = 0, w = 0, h = 0;  // window rectangle of the pixels it covers
        std::vector<std::uint32_t> argb;
        TexelRuns runs;
        bool seeThrough = false;
    };
    static bool prepare(const BlitTarget& target, Prepared& p);
    static void blitSeeThrough(const BlitTarget& target, SDL_Surface* surface, const Prepared& p);

    std::vector<Prepared> kept_;  // newest last
    std::vector<Key> seenOnce_;   // drawn through SDL once; prepared if seen again
};

}  // namespace engine
