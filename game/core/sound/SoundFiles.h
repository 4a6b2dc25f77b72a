/*
 * Holds the keyed sounds as two macro lists and expands them into constexpr arrays of plain
 * strings. Each list applies the macro it is given to every row, so another includer can expand
 * the same rows into something else and stay in step with the arrays here. DC_ROW does this below
 * and makes the key's text from its identifier. The scene files have no key, so they stand in a
 * plain array. Some files occur in both lists, such as SFX/fire.wav, so code that wants each file
 * once has to drop repeats.
 */
#pragma once
// Every sound file the game plays, in one place: the sound tables load their rows from
// here and the build's sound generator writes a file for each name. This header stays
// free of engine types so the generator can include it alone.
#include <array>

// soundTable: key, Name, file. Several names and files differ from the key on purpose
// ("Block1" plays battle_block2.wav and "Block2" battle_block1.wav).
#define DC_SOUND_TABLE(X)                                           \
    X(Weapon_Flimsy, "Flimsy", "SFX/weapon_flimsy.wav")             \
    X(Weapon_Flimsy2, "Flimsy2", "SFX/weapon_flimsy2.wav")          \
    X(Weapon_Light, "Light", "SFX/weapon_light.wav")                \
    X(Weapon_Light2, "Light2", "SFX/weapon_light2.wav")             \
    X(Weapon_Axe, "Axe", "SFX/weapon_axe.wav")                      \
    X(Weapon_Axe2, "Axe2", "SFX/weapon_axe2.wav")                   \
    X(Weapon_Sharp, "Sharp", "SFX/weapon_sharp.wav")                \
    X(Weapon_Debuff, "Debuff", "SFX/weapon_debuff.wav")             \
    X(Battle_Hit1, "Hit1", "SFX/battle_hit1.wav")                   \
    X(Battle_Block1, "Block1", "SFX/battle_block2.wav")             \
    X(Battle_Block2, "Block2", "SFX/battle_block1.wav")             \
    X(Battle_Block3, "Block3", "SFX/battle_block3.wav")             \
    X(Battle_Block4, "Block4", "SFX/battle_block4.wav")             \
    X(Battle_Block5, "Block5", "SFX/battle_block5.wav")             \
    X(Battle_Block6, "Block6", "SFX/battle_block6.wav")             \
    X(Weapon_Staff, "Staff", "SFX/weapon_staff.wav")                \
    X(Weapon_Staff2, "Staff2", "SFX/weapon_staff2.wav")             \
    X(Weapon_Staff3, "Staff3", "SFX/weapon_staff3.wav")             \
    X(Ice, "Ice", "SFX/weapon_ice.wav")                             \
    X(Fire, "Fire", "SFX/fire.wav")                                 \
    X(Fire2, "Fire2", "SFX/fire2.wav")                              \
    X(Fire3, "Fire3", "SFX/fire3.wav")                              \
    X(Zap, "Zap", "SFX/zap1.wav")                                   \
    X(Rage, "Rage", "SFX/rage.wav")                                 \
    X(PoisonSword, "Psword", "SFX/weapon_poison.wav")               \
    X(Weapon_Heal, "Heal", "SFX/castrod.wav")

// systemSound: key, file.
#define DC_SYSTEM_SOUND(X)                          \
    X(Speed, "SFX/speed.wav")                       \
    X(Sleep, "SFX/sleep.wav")                       \
    X(Cure, "SFX/cure.wav")                         \
    X(Eyedrop, "SFX/eyedrop.wav")                   \
    X(Poison, "SFX/poison.wav")                     \
    X(Antidote, "SFX/antidote.wav")                 \
    X(Dash, "SFX/dash.wav")                         \
    X(Walk, "SFX/char_walk.wav")                    \
    X(Damaged, "SFX/battle_takedmg.wav")            \
    X(Damaged2, "SFX/battle_takedmg2.wav")          \
    X(Monster_Defeat, "SFX/battle_die2.wav")        \
    X(Monster_Defeat2, "SFX/monster_diecute1.wav")  \
    X(Crit1, "SFX/battle_crit1.wav")                \
    X(Beep, "SFX/sys_beep.wav")                     \
    X(Equip, "SFX/sys_equip.wav")                   \
    X(Remove, "SFX/sys_remove.wav")                 \
    X(Block, "SFX/battle_block.wav")                \
    X(Block2, "SFX/battle_block2.wav")              \
    X(Punch, "SFX/battle_punch.wav")                \
    X(Potion, "SFX/item_heal.wav")                  \
    X(Error, "SFX/error.wav")                       \
    X(Gold, "SFX/gold.wav")                         \
    X(Loot, "SFX/loot.wav")                         \
    X(LootEquip, "SFX/lootequip.wav")               \
    X(Click, "SFX/click.wav")                       \
    X(Snap, "SFX/snap.mp3")                         \
    X(Grass, "SFX/grass.wav")                       \
    X(Stairs, "SFX/stairs.wav")                     \
    X(Return, "SFX/item_return.wav")                \
    X(Fire, "SFX/fire.wav")                         \
    X(Fire4, "SFX/fire4.wav")                       \
    X(Splode1, "SFX/splode1.wav")                   \
    X(Splode2, "SFX/splode2.wav")                   \
    X(Splode3, "SFX/splode3.wav")                   \
    X(FrostCast, "SFX/spell_frostcast.wav")         \
    X(Frost, "SFX/spell_frost.wav")                 \
    X(Hit, "SFX/battle_hit1.wav")                   \
    X(Fall, "SFX/fall.wav")                         \
    X(Floor, "SFX/hitfloor.wav")                    \
    X(Text, "SFX/text.wav")                         \
    X(Thrust, "SFX/skill_thrust.wav")               \
    X(CuteDie, "SFX/cutedie.wav")                   \
    X(Die, "SFX/battle_die1.wav")                   \
    X(Teleport, "SFX/teleport.wav")                 \
    X(TeleportIn, "SFX/spell_fadein.wav")           \
    X(SpellCharge, "SFX/spell_charge.wav")          \
    X(SpellWave, "SFX/spell_watersplode.wav")       \
    X(SlimeJump, "SFX/boss_slimejump.wav")          \
    X(Clear, "SFX/bossclear.wav")                   \
    X(SpellCharge2, "SFX/spell_charge2.wav")        \
    X(SpellSpeed, "SFX/spell_speed.wav")            \
    X(Flash, "SFX/flash.wav")                       \
    X(Transform, "SFX/transform.wav")               \
    X(Jiggle, "SFX/jiggle.wav")                     \
    X(Stealth, "SFX/spell_stealth.wav")             \
    X(Jump, "SFX/jump.wav")                         \
    X(ShieldSlam, "SFX/shieldslam.wav")             \
    X(BatDie, "SFX/battle_batdie.wav")              \
    X(Toss, "SFX/skill_toss.wav")                   \
    X(Judgement, "SFX/skill_judgement.wav")         \
    X(Judge, "SFX/skill_judge.wav")                 \
    X(Shout1, "SFX/skill_shout1.wav")               \
    X(Banshee1, "SFX/banshee1.wav")                 \
    X(Banshee2, "SFX/banshee2.wav")                 \
    X(Xform, "SFX/xform.wav")                       \
    X(Xform2, "SFX/xform2.wav")                     \
    X(Icelance, "SFX/icelance.wav")                 \
    X(Evis, "SFX/evis.wav")                         \
    X(Charge, "SFX/charge.wav")                     \
    X(Curse, "SFX/curse.wav")                       \
    X(Over, "SFX/over.wav")                         \
    X(Break, "SFX/break.wav")                       \
    X(Fae, "SFX/fae.wav")                           \
    X(CastRod, "SFX/castrod.wav")                   \
    X(Plop, "SFX/plop.wav")                         \
    X(Caught, "SFX/caught.wav")                     \
    X(Pull, "SFX/pull.wav")                         \
    X(MonsterDie2, "SFX/monster_die2.wav")          \
    X(Violet, "SFX/fyell.wav")                      \
    X(LevelUp, "SFX/levelup.wav")                   \
    X(HardSlash, "SFX/hardslash.wav")               \
    X(Throw2, "SFX/throw2.wav")                     \
    X(Feedback, "SFX/feedback.wav")                 \
    X(Spin, "SFX/spin.wav")                         \
    X(Smash, "SFX/smash.wav")                       \
    X(Hammer, "SFX/hammer.wav")                     \
    X(Silence, "SFX/silence.wav")                   \
    X(Impulse, "SFX/impulse.wav")                   \
    X(Splode, "SFX/splode.wav")                     \
    X(LFlash, "SFX/lflash.wav")

namespace game {

// One row of DC_SOUND_TABLE. It holds pointers to string literals, so it owns nothing and can be
// built at compile time. The field order must match the braces in DC_ROW: all three fields have
// the same type, and a swap would compile without a complaint.
struct SoundTableRow {
    // The identifier of the row as text, Weapon_Flimsy giving "Weapon_Flimsy". It is unique within
    // this table and has no quotes in the list, so it must stay a valid identifier.
    const char* key;
    // Written out in each row, not derived from the key: PoisonSword has "Psword" and Weapon_Heal
    // has "Heal". Code that looks a sound up must know which of the two texts it holds.
    const char* name;
    // The path with its folder and extension. It cannot be worked out from the key: Weapon_Heal
    // plays SFX/castrod.wav, the file that the system sound CastRod uses too.
    const char* file;
};

// One row of DC_SYSTEM_SOUND, which has no separate name. The key Fire stands in both tables, so a
// key alone does not tell which table it belongs to.
struct SystemSoundRow {
    // The same word by which code reads the sound: the row Text is systemSound.Text in the
    // dialogue box. Renaming a key therefore reaches beyond this list.
    const char* key;
    // The extension belongs to the path and must not be assumed: Snap is an .mp3 among .wav files.
    const char* file;
};

// Turns X(Ice, "Ice", "SFX/weapon_ice.wav") into SoundTableRow{"Ice", "Ice", "SFX/weapon_ice.wav"}
// and a comma. The comma parts the rows, and the one left after the last row is allowed in a
// braced list.
#define DC_ROW(key, name, file) SoundTableRow{#key, name, file},
// The array takes its length and order from the list, so a new row needs no count changed. Being
// inline, it is one shared array for all the sources that include this header.
inline constexpr SoundTableRow kSoundTableRows[] = {DC_SOUND_TABLE(DC_ROW)};
#undef DC_ROW

// The system rows have two arguments, not three, so DC_ROW is defined again. The #undef before it
// is needed, as a macro may not be redefined with a different body.
#define DC_ROW(key, file) SystemSoundRow{#key, file},
// Built like the table above. In the list, each row but the last ends in a backslash; a row added
// after LFlash needs one put on LFlash's line, or the macro would end there and the new row would
// stand outside it.
inline constexpr SystemSoundRow kSystemSoundRows[] = {DC_SYSTEM_SOUND(DC_ROW)};
#undef DC_ROW

// The files the scenes and level scripts load themselves and play on the music
// channels: the music and ambience loops, and the quake rumble one boss floor loops.
inline constexpr const char* kSceneSoundFiles[] = {
    "BGM/boss2.mp3",     "BGM/boss3.mp3",    "BGM/bossfloor.mp3", "BGM/bossintro.mp3",
    "BGM/camp.mp3",      "BGM/cave.mp3",     "BGM/dark1.mp3",     "BGM/dungeon2.mp3",
    "BGM/dungeon3.mp3",  "BGM/dungeon5.mp3", "BGM/dungeon6.mp3",  "BGM/fire.wav",
    "BGM/fish.mp3",      "BGM/forest.mp3",   "BGM/item.mp3",      "BGM/quest2.mp3",
    "BGM/race.mp3",      "BGM/rain.mp3",     "BGM/store.mp3",     "BGM/windy.wav",
    "BGM/windy2.mp3",    "BGM/zuro1.mp3",    "SFX/quake.wav",
};

}  // namespace game
