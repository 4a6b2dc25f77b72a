#pragma once
#include <cstdint>

namespace engine {

// What the engine tells the page it runs in, and asks of it.
//
//   BrowserPage::prepare();            // once, before the first frame
//   BrowserPage::frameDrawn(frame);    // after every frame shown
namespace BrowserPage {

// Browsers hold every sound until the player first touches the page; this lets the
// game's sound out at that first touch (or click, or key) and from then on.
void prepare();

// The page reads its figures (time to the first frame, pacing) from this; a page
// without the hook loses nothing.
void frameDrawn(std::uint64_t frame);

}  // namespace BrowserPage
}  // namespace engine
