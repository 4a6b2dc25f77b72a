/*
 * Holds the talk of a boss floor as lists of speaker and text, one function for each stage. A list
 * is built at its first call and handed out by const reference, so all callers read the same copy.
 * The order of the entries is the order of the talk, and the chime is an entry like the others.
 */
#include "game/levels/ZuroLines.h"

namespace game::zuro_lines {
namespace {

// Placed directly before a line of Violet's wherever it is used.
const BossLine kChime{"Violet", "SOUND"};

}  // namespace

const std::vector<BossLine>& sensed() {
    // Static, so the reference returned stays good until the program ends.
    static const std::vector<BossLine> l = {
        {"Violet", "Wait! I sense dark magic up ahead..."},
        {"Hero", "Dark magic at the top of a cursed tower? Who would have guessed."},
        {"Violet", "No, listen! There's holy power too. Both at once... that shouldn't be possible!"},
        {"Hero", "Are you sure your faerie senses aren't broken?"},
        {"Violet", "My powers are just fine, thank you very much!"},
        {"Violet", "Hmm... there's something else too. Keep your eyes open, dummy."},
        {"Hero", "Dummy?!"},
    };
    return l;
}

// Ends on the warning to dodge, so the strike from above has to follow it directly.
const std::vector<BossLine>& demon() {
    static const std::vector<BossLine> l = {
        {"Demon", "..."},
        {"Hero", "A demon! It isn't moving... it's just standing in our way."},
        {"Violet", "Dud! Something is coming from above!"},
        {"Hero", "Hey! Don't call me Dud!"},
        {"Violet", "No time! Dodge left, NOW!"},
    };
    return l;
}

// Speaks of the demon as gone already, so it must not be shown while the demon still stands.
const std::vector<BossLine>& struck() {
    static const std::vector<BossLine> l = {
        {"Hero", "Whoa! What was that?! The demon... it's gone!"},
        {"Violet", "That was holy power, and it's strong! Someone is coming!"},
    };
    return l;
}

const std::vector<BossLine>& descended() {
    static const std::vector<BossLine> l = {
        {"???", "So you finally show yourself. Every evil in this tower leads back to you."},
        {"Hero", "Me? Who are you? ...And who am I supposed to be?"},
        {"???", "Do not play the fool with me."},
        kChime,
        {"Violet", "He's telling the truth! He doesn't remember anything!"},
        {"???", "Lies will not save him, little faerie."},
        {"???", "This man is the lord of this tower."},
    };
    return l;
}

// The chimes count as entries, so a position in the list is not the number of lines shown: of the
// seventeen here, three are chimes and fourteen are spoken.
const std::vector<BossLine>& accused() {
    static const std::vector<BossLine> l = {
        {"Hero", "The lord of this tower? That can't be right."},
        {"Hero", "I woke up in a camp with no memories. I've only been climbing to find out who I am."},
        kChime,
        {"Violet", "It's true! He's fought monsters all the way up here. He's no lord of anything!"},
        {"???", "Then let me remind you."},
        {"???", "At the top of this tower you worked your experiments, night after night."},
        {"???", "Dark magic, twisted creatures... all of it born of your hands."},
        {"Hero", "Experiments? I... I don't remember any of that."},
        {"???", "You wove a robe steeped in your darkest curse and sent it to my leader as a gift."},
        kChime,
        {"Violet", "A cursed robe? But why would he do that?"},
        {"???", "The moment my leader put it on, the curse took hold. It has not let go since."},
        {"???", "I swore I would find the one who did it."},
        {"Hero", "Wait! Whatever happened, I'm not your enemy!"},
        kChime,
        {"Violet", "Please, just listen to us!"},
        {"???", "I am Zuro, warrior of the holy light. In its name I will purify you both!"},
    };
    return l;
}

// The only list with "Zuro" as a speaker, since the name is known by now.
const std::vector<BossLine>& closing() {
    static const std::vector<BossLine> l = {
        {"Zuro", "This isn't over. We will meet again... and next time I won't go easy on you!"},
        kChime,
        {"Violet", "He's innocent! Why won't anyone believe us?!"},
    };
    return l;
}

}  // namespace game::zuro_lines
