// What the enchanter tells the hero on the first visit.
#include "game/camp/EnchantModule.h"

namespace game {

// Builds a new list on each call, so a caller may move it or change it without touching a later
// call's text. The order of the entries is the order of the talk, and several lines only make
// sense as replies to the entry just above, such as "Called by whom?". The rules told here, such
// as one gem for a fusion or a limit that grows with the tier, are plain text: a change to those
// rules has to be made here by hand as well.
std::vector<SpokenLine> EnchanterIntroLines() {
    const char* const E = kEnchanterTalk;
    // Spelled like kHero in FishingLines.cpp, which is local to that file and can't be used here,
    // so a new spelling has to go into both.
    const char* const Hero = "Hero";
    // One speaker may hold several entries in a row: the enchanter has six from "Not quite." up to
    // the fusing of a stone.
    return {
        {E, "Ah, a visitor! Few come this way without a reason. I am the enchanter of this camp."},
        {Hero, "An enchanter? Out here, at the edge of nowhere?"},
        {E, "Where else? The tower behind us hums with power, and power is my trade."},
        {Hero, "Where exactly is here, anyway?"},
        {E, "At the foot of the towers, far from any road. The tower rose from the ground one night, stone by stone, as if called."},
        {Hero, "Called by whom?"},
        {E, "That is what every adventurer in this camp would like to know. Your faerie may help you find out."},
        {Hero, "Violet? She mostly gets me lost."},
        {E, "Then you use her wrong. She can feel a floor's way out and lead you to it, like a compass."},
        {E, "But enough of the tower. Let me tell you what I can do for you."},
        {E, "I can attune a piece you wear to the tower. It grows a world of its own, as many floors deep as the piece's level."},
        {Hero, "A dungeon inside my sword?"},
        {E, "Inside it, yes. What you slay in there feeds its stats, and reaching the last floor raises its level."},
        {Hero, "Then I could make it as strong as I like!"},
        {E, "Not quite. Every piece has a limit, and that limit grows with its tier."},
        {E, "And should you regret what a piece became, I can restore it to its very first state."},
        {E, "Then there are skill stones. Disenchant a piece and I may draw a random stone out of it."},
        {E, "The higher the piece's level, the better the chance. The piece itself is lost either way."},
        {E, "A piece that already knows a skill always gives the stone of that skill."},
        {E, "For one gem I fuse a stone into a piece you wear, and it learns the stone's skill."},
        {Hero, "Gems? Where would I find gems?"},
        {E, "Merchants sell them, fishermen pull them out of the water now and then, and the league's shop trades them."},
        {E, "Bring me your gear and your gems, and I will see what can be done."},
        {E, "Until then, keep your faerie close."},
        {E, "Well? Will you make use of my services?"},
        {Hero, "Sure. I'll be back when I have something for you."},
        {E, "I will be waiting, young man."},
    };
}

}  // namespace game
