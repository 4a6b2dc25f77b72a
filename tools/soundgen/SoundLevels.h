#pragma once
// How loud every sound of the game is, by what it is. The game plays music and effects
// at one channel volume, so the balance between them lives in the files: the generator
// brings each file to its category's target and the sound test checks the written files
// against the same rows. Header-only, so the test needs nothing else of the generator.
//
//   const soundgen::LevelRow* row = soundgen::levelFor("SFX/battle_hit1.wav");
//   row->target;      // -11.5 LUFS on its loudest 100 ms
//   row->tolerance;   // a written file may lie 1.5 LU either side
//
// Loudness is K-weighted (see Loudness.h), measured on the mono file. Loops are heard
// as a whole, so they are held to their gated loudness; an effect is heard as its
// loudest moment, so it is held to its loudest 100 ms.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/core/sound/SoundFiles.h"

namespace soundgen {

enum class Category {
    Music,      // songs
    Ambience,   // weather, fire, cave air, the quake rumble: loops under or beside the songs
    Swing,      // weapon swings and thrown things, on the press of attack
    Hit,        // blows landing, blocks, taking damage
    HeavyHit,   // critical blows, smashes, hammers, a shield slammed
    Boss,       // a boss transforming, a boss slime landing
    Explosion,  // blasts, shockwaves, a holy judgement: the loudest effects
    Spell,      // fire, ice, lightning and other casts
    Voice,      // shouts, growls, wails, the faerie's call
    Death,      // monsters dying
    Jingle,     // buffs, cures, potions, level-ups, fanfares
    Interface,  // menu beeps, text blips, coins, pick-ups
    Foley,      // footsteps, grass, a fall, the fishing line
    Silence,    // the one file that is meant to be silent
};

enum class Measure { Gated, Loudest100, None };

struct LevelRow {
    Category category;
    const char* name;
    Measure measure;
    double target;     // LUFS
    double tolerance;  // LU either side of the target a written file may lie
    double peakCeilingDb = -1.0;
    // Loops only: the loudest 100 ms may not pass this, so a bird or a drum never
    // stands out of a loop above the effects.
    double loudest100CeilingLufs = 0;
    // Swings only: the sound is at its loudest this soon after it starts.
    double peakWithinMs = 0;
};

// Music sits at -18 LUFS (loud enough for a phone's speaker at half volume, with room
// above it for the effects); every effect is placed against it.
inline constexpr LevelRow kLevelRows[] = {
    {Category::Music, "music", Measure::Gated, -18, 1, -1, -14},
    {Category::Ambience, "ambience", Measure::Gated, -18, 1, -1, -14},
    {Category::Swing, "swing", Measure::Loudest100, -12.5, 1, -1, 0, 40},
    {Category::Hit, "hit", Measure::Loudest100, -11.5, 1.5},
    {Category::HeavyHit, "heavy hit", Measure::Loudest100, -10, 1},
    {Category::Boss, "boss", Measure::Loudest100, -9.5, 1},
    {Category::Explosion, "explosion", Measure::Loudest100, -8, 1},
    {Category::Spell, "spell", Measure::Loudest100, -12, 1.5},
    {Category::Voice, "voice", Measure::Loudest100, -13, 1.5},
    {Category::Death, "death", Measure::Loudest100, -12, 1.5},
    {Category::Jingle, "jingle", Measure::Loudest100, -13, 1.5},
    {Category::Interface, "interface", Measure::Loudest100, -15, 1.5},
    {Category::Foley, "foley", Measure::Loudest100, -15.5, 1.5},
    {Category::Silence, "silence", Measure::None, 0, 0},
};

struct FileCategory {
    std::string_view file;
    Category category;
};

inline constexpr FileCategory kFileCategories[] = {
    {"BGM/boss2.mp3", Category::Music},
    {"BGM/boss3.mp3", Category::Music},
    {"BGM/bossfloor.mp3", Category::Music},
    {"BGM/bossintro.mp3", Category::Music},
    {"BGM/camp.mp3", Category::Music},
    {"BGM/dark1.mp3", Category::Music},
    {"BGM/dungeon2.mp3", Category::Music},
    {"BGM/dungeon3.mp3", Category::Music},
    {"BGM/dungeon5.mp3", Category::Music},
    {"BGM/dungeon6.mp3", Category::Music},
    {"BGM/fish.mp3", Category::Music},
    {"BGM/item.mp3", Category::Music},
    {"BGM/quest2.mp3", Category::Music},
    {"BGM/race.mp3", Category::Music},
    {"BGM/store.mp3", Category::Music},
    {"BGM/zuro1.mp3", Category::Music},

    {"BGM/cave.mp3", Category::Ambience},
    {"BGM/fire.wav", Category::Ambience},
    {"BGM/forest.mp3", Category::Ambience},
    {"BGM/rain.mp3", Category::Ambience},
    {"BGM/windy.wav", Category::Ambience},
    {"BGM/windy2.mp3", Category::Ambience},
    {"SFX/quake.wav", Category::Ambience},

    {"SFX/weapon_flimsy.wav", Category::Swing},
    {"SFX/weapon_flimsy2.wav", Category::Swing},
    {"SFX/weapon_light.wav", Category::Swing},
    {"SFX/weapon_light2.wav", Category::Swing},
    {"SFX/weapon_axe.wav", Category::Swing},
    {"SFX/weapon_axe2.wav", Category::Swing},
    {"SFX/weapon_sharp.wav", Category::Swing},
    {"SFX/weapon_debuff.wav", Category::Swing},
    {"SFX/weapon_staff.wav", Category::Swing},
    {"SFX/weapon_staff2.wav", Category::Swing},
    {"SFX/weapon_staff3.wav", Category::Swing},
    {"SFX/weapon_ice.wav", Category::Swing},
    {"SFX/weapon_poison.wav", Category::Swing},
    {"SFX/castrod.wav", Category::Swing},
    {"SFX/skill_toss.wav", Category::Swing},
    {"SFX/throw2.wav", Category::Swing},
    {"SFX/dash.wav", Category::Swing},
    {"SFX/spin.wav", Category::Swing},

    {"SFX/battle_hit1.wav", Category::Hit},
    {"SFX/battle_punch.wav", Category::Hit},
    {"SFX/hitfloor.wav", Category::Hit},
    {"SFX/battle_block.wav", Category::Hit},
    {"SFX/battle_block1.wav", Category::Hit},
    {"SFX/battle_block2.wav", Category::Hit},
    {"SFX/battle_block3.wav", Category::Hit},
    {"SFX/battle_block4.wav", Category::Hit},
    {"SFX/battle_block5.wav", Category::Hit},
    {"SFX/battle_block6.wav", Category::Hit},
    {"SFX/battle_takedmg.wav", Category::Hit},
    {"SFX/battle_takedmg2.wav", Category::Hit},
    {"SFX/evis.wav", Category::Hit},
    {"SFX/skill_thrust.wav", Category::Hit},
    {"SFX/hardslash.wav", Category::Hit},

    {"SFX/battle_crit1.wav", Category::HeavyHit},
    {"SFX/smash.wav", Category::HeavyHit},
    {"SFX/hammer.wav", Category::HeavyHit},
    {"SFX/shieldslam.wav", Category::HeavyHit},

    {"SFX/boss_slimejump.wav", Category::Boss},
    {"SFX/transform.wav", Category::Boss},
    {"SFX/xform.wav", Category::Boss},
    {"SFX/xform2.wav", Category::Boss},

    {"SFX/splode.wav", Category::Explosion},
    {"SFX/splode1.wav", Category::Explosion},
    {"SFX/splode2.wav", Category::Explosion},
    {"SFX/splode3.wav", Category::Explosion},
    {"SFX/impulse.wav", Category::Explosion},
    {"SFX/spell_watersplode.wav", Category::Explosion},
    {"SFX/skill_judgement.wav", Category::Explosion},

    {"SFX/fire.wav", Category::Spell},
    {"SFX/fire2.wav", Category::Spell},
    {"SFX/fire3.wav", Category::Spell},
    {"SFX/fire4.wav", Category::Spell},
    {"SFX/zap1.wav", Category::Spell},
    {"SFX/feedback.wav", Category::Spell},
    {"SFX/spell_frost.wav", Category::Spell},
    {"SFX/spell_frostcast.wav", Category::Spell},
    {"SFX/icelance.wav", Category::Spell},
    {"SFX/flash.wav", Category::Spell},
    {"SFX/lflash.wav", Category::Spell},
    {"SFX/spell_charge.wav", Category::Spell},
    {"SFX/spell_charge2.wav", Category::Spell},
    {"SFX/charge.wav", Category::Spell},
    {"SFX/teleport.wav", Category::Spell},
    {"SFX/spell_fadein.wav", Category::Spell},
    {"SFX/spell_stealth.wav", Category::Spell},
    {"SFX/curse.wav", Category::Spell},
    {"SFX/break.wav", Category::Spell},
    {"SFX/jiggle.wav", Category::Spell},

    {"SFX/skill_shout1.wav", Category::Voice},
    {"SFX/rage.wav", Category::Voice},
    {"SFX/banshee1.wav", Category::Voice},
    {"SFX/banshee2.wav", Category::Voice},
    {"SFX/fyell.wav", Category::Voice},

    {"SFX/battle_die1.wav", Category::Death},
    {"SFX/battle_die2.wav", Category::Death},
    {"SFX/monster_diecute1.wav", Category::Death},
    {"SFX/cutedie.wav", Category::Death},
    {"SFX/monster_die2.wav", Category::Death},
    {"SFX/battle_batdie.wav", Category::Death},

    {"SFX/levelup.wav", Category::Jingle},
    {"SFX/bossclear.wav", Category::Jingle},
    {"SFX/over.wav", Category::Jingle},
    {"SFX/item_heal.wav", Category::Jingle},
    {"SFX/cure.wav", Category::Jingle},
    {"SFX/antidote.wav", Category::Jingle},
    {"SFX/sleep.wav", Category::Jingle},
    {"SFX/poison.wav", Category::Jingle},
    {"SFX/eyedrop.wav", Category::Jingle},
    {"SFX/speed.wav", Category::Jingle},
    {"SFX/spell_speed.wav", Category::Jingle},
    {"SFX/item_return.wav", Category::Jingle},
    {"SFX/fae.wav", Category::Jingle},
    {"SFX/caught.wav", Category::Jingle},
    {"SFX/skill_judge.wav", Category::Jingle},

    {"SFX/sys_beep.wav", Category::Interface},
    {"SFX/sys_equip.wav", Category::Interface},
    {"SFX/sys_remove.wav", Category::Interface},
    {"SFX/error.wav", Category::Interface},
    {"SFX/gold.wav", Category::Interface},
    {"SFX/loot.wav", Category::Interface},
    {"SFX/lootequip.wav", Category::Interface},
    {"SFX/click.wav", Category::Interface},
    {"SFX/text.wav", Category::Interface},
    {"SFX/snap.mp3", Category::Interface},

    {"SFX/char_walk.wav", Category::Foley},
    {"SFX/grass.wav", Category::Foley},
    {"SFX/stairs.wav", Category::Foley},
    {"SFX/jump.wav", Category::Foley},
    {"SFX/fall.wav", Category::Foley},
    {"SFX/plop.wav", Category::Foley},
    {"SFX/pull.wav", Category::Foley},

    {"SFX/silence.wav", Category::Silence},
};

inline const LevelRow& levelRow(Category c) {
    for (const auto& row : kLevelRows)
        if (row.category == c) return row;
    return kLevelRows[0];  // unreachable: every category has a row
}

inline std::optional<Category> categoryOf(std::string_view file) {
    for (const auto& f : kFileCategories)
        if (f.file == file) return f.category;
    return std::nullopt;
}

// The row a file is held to, or null for a file the table does not know.
inline const LevelRow* levelFor(std::string_view file) {
    const auto c = categoryOf(file);
    return c ? &levelRow(*c) : nullptr;
}

inline bool isLoop(Category c) { return c == Category::Music || c == Category::Ambience; }

// Every file the game plays, from its sound tables and its scenes: what the generator
// writes, and what this table must cover.
inline std::set<std::string> everySoundFile() {
    std::set<std::string> names;
    for (const auto& row : game::kSoundTableRows) names.insert(row.file);
    for (const auto& row : game::kSystemSoundRows) names.insert(row.file);
    for (const char* f : game::kSceneSoundFiles) names.insert(f);
    return names;
}

}  // namespace soundgen
