/*
 * Appends the animation tables for monsters, skill effects, ambient objects, characters and other
 * effects to a caller's list. Each table ties a group and a base string to its named frame ranges,
 * which refer to frames by number, counting from 1. A range is given as first frame, frame count,
 * time and loop count, where 0 repeats without end. The small helpers only assemble these lists,
 * so nothing is kept between calls.
 */
#include "game/anim/SetDefinitions.h"

namespace game::anim {
namespace {

// Two loops over one range: "Ready" (standing or moving left) and "Ready2" (moving right).
std::vector<SpriteSequence> loops(int first, int last, int timeMs = 500) {
    // seq() wants a count, not a last frame, hence the + 1: loops(1, 3) asks for 3 frames.
    return {seq("Ready", first, last - first + 1, timeMs, 0),
            seq("Ready2", first, last - first + 1, timeMs, 0)};
}

// Both lists are taken by value, so the caller's are untouched. The additions go last: loops(1, 3)
// with an "Attack" yields Ready, Ready2, Attack.
std::vector<SpriteSequence> with(std::vector<SpriteSequence> v, std::vector<SpriteSequence> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

void addMonsters(std::vector<SetDefinition>& out) {
    auto add = [&](const char* base, std::vector<SpriteSequence> s) {
        out.push_back({SetGroup::Monster, base, base, std::move(s)});
    };
    add("monster_slime", loops(1, 2));
    // Here the two directions have frames of their own, 1 to 2 and 3 to 4, so loops() does not
    // fit.
    add("monster_bigslime", {seq("Ready", 1, 2, 500, 0), seq("Ready2", 3, 2, 500, 0)});
    add("monster_slime_cold", loops(1, 2));
    add("monster_slime_frost", {seq("Ready", 1, 2, 500, 0), seq("Ready2", 3, 2, 500, 0)});
    // The attack starts right after the loop's three frames and covers 4 to 8.
    add("monster_elemental_frost", with(loops(1, 3), {seq("Attack", 4, 5, 500, 1)}));
    add("monster_imp", loops(1, 2));
    add("monster_imp_mage", loops(1, 2));
    add("monster_skeleton", with(loops(1, 2), {seq("Bone", 3, 5, 700, 1)}));
    add("monster_skeleton_knight", with(loops(1, 2), {seq("Attack", 3, 3, 500, 1)}));
    add("monster_skeleton_mage", loops(1, 2));
    add("monster_spider", loops(1, 2));
    add("monster_spider_widow", loops(1, 2));
    add("monster_bat", {seq("Ready", 1, 2, 200, 0), seq("Ready2", 3, 2, 200, 0)});
    add("monster_orc", loops(1, 2));
    add("monster_orc_mage", loops(1, 2));
    add("monster_orc_priest", loops(1, 2));
    add("monster_homalice", loops(1, 2));
    add("monster_guardian", loops(1, 2));
    add("monster_flyskull", loops(1, 3));
    add("monster_redeye", loops(1, 4));
    add("monster_muncher", loops(1, 3));
    // "Surprise" and "Hurt" share frames 3 and 4; the first plays once, the second repeats.
    add("monster_dovuz", {seq("Ready", 1, 1, 500, 0), seq("Cast", 2, 1, 500, 0),
                          seq("Surprise", 3, 2, 500, 1), seq("Hurt", 3, 2, 500, 0)});
    add("monster_rasteslime", {seq("Ready", 1, 5, 500, 0), seq("Cast", 6, 4, 500, 1)});
    // The ranges are not listed in frame order: Cast3 holds 5 to 8, Cast 9 to 10, Cast2 11 to 14
    // and Yawn 15 to 18. Check them all before moving one.
    add("monster_krystal", {seq("Ready", 1, 1, 500, 0), seq("Cast", 9, 2, 200, 1),
                            seq("Cast2", 11, 4, 500, 0), seq("Cast3", 5, 4, 500, 0),
                            seq("Yawn", 15, 4, 600, 0)});
    // The teleport's way back plays the transformation backwards.
    SpriteSequence reverse;
    reverse.name = "Reverse";
    // Counts down over the same twelve frames that "Transform1" plays upwards (27 + 12 - 1 = 38).
    // The frames are listed one by one because the run descends; if that range changes, this loop
    // must follow.
    for (int f = 38; f >= 27; --f) reverse.frames.push_back(f);
    reverse.time = 500;
    reverse.loopCount = 1;
    reverse.loopDirection = engine::LoopDirection::Bounce;
    // "Transform2" loops over 36 to 38, the closing frames of "Transform1", so the pose carries on
    // from where that one stops.
    add("monster_zuro", {seq("WalkDown", 1, 4, 700, 0), seq("Ready", 1, 1, 700, 0),
                         seq("Cast", 5, 5, 500, 0), seq("Attack", 10, 5, 500, 1),
                         seq("Cast2", 15, 12, 1000, 1), seq("Transform1", 27, 12, 900, 1), reverse,
                         seq("Transform2", 36, 3, 200, 0)});
}

void addSkillEffects(std::vector<SetDefinition>& out) {
    auto add = [&](const char* base, std::vector<SpriteSequence> s) {
        out.push_back({SetGroup::SkillEffect, base, base, std::move(s)});
    };
    add("fx_slash", {seq("Ready", 1, 3, 400, 1)});
    add("skill_thrust", {seq("Ready", 1, 3, 400, 1)});
    add("skill_heal", {seq("Ready", 1, 4, 400, 1)});
    add("skill_holy", {seq("Ready", 1, 4, 400, 1)});
    add("skill_divinejudgement", {seq("Ready", 1, 11, 800, 1)});
    add("skill_bs", {seq("Ready", 1, 10, 1200, 1)});
    // Both debuffs reuse parts of the 13-frame "Ready" run: frames 1 to 4 and 9 to 13.
    add("skill_rage", {seq("Ready", 1, 13, 1300, 1), seq("Debuff", 1, 4, 300, 1),
                       seq("Debuff2", 9, 5, 400, 1)});
    add("skill_wail", {seq("Ready", 1, 5, 800, 1)});
    add("skill_cross", {seq("Ready", 1, 7, 700, 1)});
    add("skill_ww", {seq("Ready", 1, 4, 300, 1)});
    add("skill_nova", {seq("Ready", 1, 4, 400, 1)});
    add("skill_icelance", {seq("Ready", 1, 3, 400, 0)});
    add("skill_evis", {seq("Ready", 1, 5, 500, 1)});
    add("skill_fc", {seq("Ready", 1, 4, 500, 0)});
    // Frames 1 to 3 repeat until another sequence is chosen; "Splode" then has 4 to 7 and plays
    // once.
    add("skill_fball", {seq("Ready", 1, 3, 500, 0), seq("Splode", 4, 4, 800, 1)});
    // A loop count of 2 plays the run twice, unlike the single pass of most skills here.
    add("skill_wave", {seq("Ready", 1, 7, 400, 2)});
    add("skill_corp", {seq("Ready", 1, 4, 400, 2)});
    add("skill_slow", {seq("Ready", 1, 6, 700, 1)});
    add("skill_feedback", {seq("Ready", 1, 5, 600, 1)});
    add("skill_leap", {seq("Ready", 1, 4, 600, 1)});
    add("skill_greaterheal", {seq("Ready", 1, 7, 400, 1)});
    add("skill_smash", {seq("Ready", 1, 4, 300, 1)});
    add("skill_blast2", {seq("Ready", 1, 5, 250, 1)});
    add("skill_lightning", {seq("Ready", 1, 4, 250, 1)});
}

void addAmbient(std::vector<SetDefinition>& out) {
    // The two strings differ here, whereas the other groups pass one string for both, so their
    // order matters.
    out.push_back({SetGroup::Ambient, "fx_campfire", "campfire", {seq("Ready", 1, 4, 400, 0)}});
    out.push_back({SetGroup::Ambient, "fx_grass", "grass", {seq("Ready", 1, 4, 400, 1)}});
}

void addCharacters(std::vector<SetDefinition>& out) {
    auto add = [&](const char* base, std::vector<SpriteSequence> s) {
        out.push_back({SetGroup::Character, base, base, std::move(s)});
    };
    // Uses the walk layout that the armor sets are built from, so the frame numbers of both stay
    // in step.
    add("raredav", walkSequences());
    add("enchanter", {seq("WalkDown", 1, 4, 700, 0)});
    add("emi", {seq("WalkDown", 1, 1, 700, 0), seq("WalkRight", 2, 1, 700, 0)});
    add("skin_tiny", walkSequences());
    // The walks take frames 1 to 16, so the extras begin at 17. "Cast" (24 to 26) and "Pull" (26
    // to 27) share frame 26.
    add("skin_dud", with(walkSequences(),
                         {seq("Jump", 17, 7, 900, 0), seq("Cast", 24, 3, 200, 1),
                          seq("Pull", 26, 2, 400, 2), seq("Ready Wind", 28, 3, 700, 0),
                          seq("Fish Wind", 31, 3, 700, 0)}));
}

void addEffects(std::vector<SetDefinition>& out) {
    auto add = [&](const char* base, std::vector<SpriteSequence> s) {
        out.push_back({SetGroup::Effect, base, base, std::move(s)});
    };
    // One set holds both colours, told apart by sequence name: frames 1 to 4 and 5 to 8.
    add("splode", {seq("Green", 1, 4, 700, 1), seq("Orange", 5, 4, 700, 1)});
    add("fx_hit", {seq("Ready", 1, 3, 200, 1)});
    add("fx_faerie", {seq("Ready", 1, 6, 400, 0)});
    add("break", {seq("Ready", 1, 5, 400, 1)});
    add("fx_gsplode", {seq("Ready", 1, 4, 400, 1)});
    add("fx_icespike", {seq("Ready", 1, 7, 600, 1)});
    add("fx_splash", {seq("Ready", 1, 4, 400, 1)});
    add("fx_permafrost", {seq("Ready", 1, 10, 700, 1)});
}

}  // namespace

// Only appends, so entries already in the list stay; calling it twice on one list would add every
// set twice.
void addCreatureSets(std::vector<SetDefinition>& out) {
    addMonsters(out);
    addSkillEffects(out);
    addAmbient(out);
    addCharacters(out);
    addEffects(out);
}

}  // namespace game::anim
