/*
 * Supplies the fishing dialogue as freshly built lists of spoken lines, leaving it to the caller
 * when to queue them. The invitation, outfit and dressed lines serve the camp talk in that order.
 * The tutorial takes two steps: tutorialLessonAt turns a phase into a lesson, if it has one, and
 * TutorialLessonLines turns the lesson into text. No state is kept, and lines about a reward or a
 * loss grant and take nothing themselves.
 */
#include "game/camp/FishingLines.h"

namespace game {
namespace {

const char* const kVero = "Vero";
const char* const kHero = "Hero";

}  // namespace

// The flag picks between two separate talks, and both lead to the same yes/no question in
// FishingInvitation.
std::vector<SpokenLine> VeroInvitation(bool seenTutorial) {
    if (!seenTutorial)
        return {{kVero,
                 "The rain has finally come! The fish around here are biting like crazy. Would you like to try "
                 "some fishing?"}};
    return {{kVero, "Hey Dud! Back for more fishing?"}, {kHero, "...My name is not Dud."}};
}

std::vector<SpokenLine> VeroOutfitLines() {
    return {{kVero, "Great! But first, you have to put this on."},
            {kHero, "...Wait, what?"},
            {kVero, "A great fisherman has to look the part!"},
            {kHero, "...Fine. If I have to."}};
}

std::vector<SpokenLine> VeroDressedLines() {
    return {{kVero, "That looks close enough! Alright Dud, let's get going!"}, {kHero, "...Dud?"}};
}

// Maps a phase to its lesson by exact match. The number 7 and the text "7" both give FishComing,
// while 6 or 7.5 gives nothing, which tells the caller that the step has no lines rather than that
// something failed. "waiting" is tested first because it is a word and not a number to parse.
std::optional<TutorialLesson> tutorialLessonAt(const NumberOrText& phase) {
    if (phase.isText() && phase.str() == "waiting") return TutorialLesson::Caught;
    // A step saved as the text "5" is still step 5; any other text is no step.
    std::optional<double> n = phase.number();
    // For a text phase the parsed value replaces whatever number() gave, so text that doesn't
    // parse ends at the next check.
    if (phase.isText()) n = parseNumber(phase.str());
    if (!n) return std::nullopt;
    if (*n == 1) return TutorialLesson::Basics;
    if (*n == 5) return TutorialLesson::Snapped;
    if (*n == 7) return TutorialLesson::FishComing;
    if (*n == 10) return TutorialLesson::Reeling;
    return std::nullopt;
}

std::vector<SpokenLine> TutorialLessonLines(TutorialLesson lesson) {
    // There is no default case, so a compiler can warn when a new lesson is added without lines.
    switch (lesson) {
        case TutorialLesson::Basics:
            return {{kVero, "Alright Dud, let's go over the basics."},
                    {kHero, "Could you please stop calling me that?"},
                    {kVero, "Fishing is a simple game of tap and swipe."},
                    {kVero, "Tap and hold anywhere to cast your line."},
                    {kVero, "The power indicator sets how strong your cast is. Let go when it looks just right!"}};
        case TutorialLesson::Snapped:
            return {{kVero, "Great job! You're a natural!"},
                    {kHero, "...Can you let go of my hand now?"},
                    {kVero, "Now for catching a fish. Here comes one now!"}};
        case TutorialLesson::FishComing:
            return {{kVero,
                     "Here, use my unbreakable line. Cast it, then pull the bait right up to the fish's mouth."}};
        // These lines state rules of the minigame, such as double cost for a wrong swipe and four
        // tries per trip; they are fixed text and don't follow a change to those rules.
        case TutorialLesson::Reeling:
            return {{kVero, "It took the bait! Now you have to reel it in."},
                    {kVero, "Arrows will appear on the screen. Swipe the way they point."},
                    {kVero, "They're timed, and the more valuable the catch, the less time you get."},
                    {kVero,
                     "Every correct swipe costs your line a little strength and reels the catch closer. A missed "
                     "or wrong swipe costs double!"},
                    {kVero, "Catch that fish to finish the tutorial."},
                    {kVero, "Every fishing trip gives you four tries at whatever is in the pond."},
                    {kVero, "You can do it, Dud!"}};
        case TutorialLesson::Caught:
            return {{kVero, "You did it! I knew you had it in you!"},
                    {kVero, "Looks like that fish was hooked on you. Get it? Hooked!"},
                    {kVero, "I'll keep the fish as payment. You can keep the outfit."},
                    {kVero, "I'm so proud of you, Dud!"},
                    {kHero, "Please stop touching me."},
                    {"", "You've unlocked the ''Dud'' skin."}};
    }
    // Reached only by a value outside the enum's names; the caller then gets an empty list.
    return {};
}

// The count is always written as x1, so a grant of more than one would need another line.
std::vector<SpokenLine> RewardedItemLines(const std::string& itemName) {
    return {{"", "You receive x1 " + itemName}};
}

std::vector<SpokenLine> FailedItemLines() {
    // The 500 is part of the text and doesn't follow the amount that is really taken or given.
    return {{"", "The chest spits 500g at you before magically imploding."}};
}

}  // namespace game
