/*
 * Turns three ordered name lists into animation tables for armor, shields and weapons, appended to
 * the caller's list in that order. Items of a kind share one frame layout, and the few exceptions
 * are picked out by name while the tables are built. Position matters for weapons, whose ready
 * speed depends on their place in the list. The armor walk layout is also offered to other code
 * through walkSequences().
 */
#include "game/anim/SetDefinitions.h"

namespace game::anim {
namespace {

// The definitions come out in this order. Two entries, "armor_bday" and "armor_boss1", are matched
// by name in addEquipmentSets(), so renaming either here alone would silently drop its extra
// sequences.
const char* const kArmorOrder[] = {
    "armor_bday", "armor_greenleather", "armor_warrior", "armor_brown", "armor_oldrobe",
    "armor_leather", "armor_adventureclothes", "armor_apprenticesgarb", "armor_assistantsgarment",
    "armor_blackloincloth", "armor_blackrobe", "armor_bovine", "armor_bracersofwrath",
    "armor_burlapsack", "armor_chainmail", "armor_magicshirt", "armor_linenrobe", "armor_silkrobe",
    "armor_holyrobe", "armor_furrobe", "armor_leathercloak", "armor_leatherharness",
    "armor_paddedvest", "armor_orcishleather", "armor_roguearmor", "armor_soiledloincloth",
    "armor_loincloth", "armor_leatherpants", "armor_tribal", "armor_warpaint", "armor_musclebelt",
    "armor_warharness", "armor_woodarmor", "armor_paddedleather", "armor_rubberarmor",
    "armor_linencuirass", "armor_titanplate", "armor_bronzearmor", "armor_foironarmor",
    "armor_ironarmor", "armor_platemail", "armor_orcishbeads", "armor_rabbitsfoot",
    "armor_fourleafclover", "armor_boss1", "armor_bonearmor", "armor_blackchain",
    "armor_oraclerobe", "armor_calvexshat", "armor_armorofni", "armor_blackharness",
    "armor_nightstalker", "armor_safarioutfit", "armor_thunderplate", "armor_scalevest",
    "armor_loinclothofvara", "armor_arcanumrobe", "armor_adamandplatemail", "armor_vampirecape",
    "armor_mirrorarmor", "armor_flaremark", "armor_robeofdarkness", "armor_nushide",
    "armor_blackleather", "armor_bocoboarmor", "armor_metalslimearmor", "armor_darklordarmor",
    "armor_adventurearmor", "armor_robeofomens", "armor_quessalysangeljacket",
    "armor_sergeantsregalia", "armor_heroplate",
};

// Every shield gets the same single sequence, so adding one takes no more than a new name.
const char* const kShieldOrder[] = {
    "shield_wood", "shield_potlid", "shield_buckler", "shield_aspis", "shield_ironshield",
    "shield_escutcheon", "shield_fireshield", "shield_frostshield", "shield_goldshield",
    "shield_onyxshield", "shield_scutum", "shield_kiteshield", "shield_heatershield",
    "shield_titansbulwark", "shield_slimeshield", "shield_boneshield", "shield_blackshield",
    "shield_holyshield", "shield_bloodshield", "shield_thundershield", "shield_shieldofvara",
    "shield_cosmicshield", "shield_adamandshield", "shield_nusdisk", "shield_bocoboshield",
    "shield_shieldofdarkness", "shield_shieldoflight", "shield_metalslimeshield",
    "shield_darklordshield", "shield_heroshield",
};

// The first fifteen carry their weapon slower than the rest.
const char* const kWeaponOrder[] = {
    "weapon_flimsy", "weapon_wood", "weapon_firescepter", "weapon_heavysword", "weapon_heavyaxe",
    "weapon_axe", "weapon_longsword", "weapon_gladius", "weapon_saber", "weapon_blaze",
    "weapon_glacialblade", "weapon_swordoflight", "weapon_vorthelsaxe", "weapon_whiteblade",
    "weapon_ragethebloodletter",
    "weapon_swordofthespirit", "weapon_knife", "weapon_dagger", "weapon_kris",
    "weapon_hiddenblade", "weapon_fang", "weapon_stiletto", "weapon_spellblade",
    "weapon_magisend", "weapon_nightblade", "weapon_misericorde", "weapon_shiv", "weapon_staff",
    "weapon_magestaff", "weapon_holystaff", "weapon_ystranesstaff", "weapon_glacialscepter",
    "weapon_blackstaff", "weapon_femur", "weapon_slowstaff", "weapon_hastestaff",
    "weapon_firestorm", "weapon_poisonsword", "weapon_claymore", "weapon_protectionstave",
    "weapon_blackenedblade", "weapon_pellidorsstaff", "weapon_boneshiv", "weapon_goldenaxe",
    "weapon_blessedblade", "weapon_lightningedge", "weapon_thunderstaff", "weapon_piercinglight",
    "weapon_bolas", "weapon_volcanicshard", "weapon_frostsaber", "weapon_dualblade",
    "weapon_bustersword", "weapon_gravhammer", "weapon_thechickening", "weapon_metalslimesword",
    "weapon_darklordsblade", "weapon_coldsteel", "weapon_firesteel", "weapon_flashingsteel",
    "weapon_herosword", "weapon_herostave", "weapon_herodagger",
};
// Counts the leading entries of kWeaponOrder, up to and including "weapon_ragethebloodletter". A
// slow weapon added among them must raise this number, or the last of the group slips into the
// faster pace.
constexpr int kSlowReadyWeapons = 15;

// Four directions of four frames each fill 1 to 16: down from 1, right from 5, left from 9, up
// from 13. Extra sequences elsewhere start at 17 on that basis.
std::vector<SpriteSequence> walks() {
    return {seq("WalkDown", 1, 4, 700, 0), seq("WalkRight", 5, 4, 700, 0),
            seq("WalkLeft", 9, 4, 700, 0), seq("WalkUp", 13, 4, 700, 0)};
}

}  // namespace

// walks() has internal linkage, so this is the way in for other files; the character sets use it.
std::vector<SpriteSequence> walkSequences() { return walks(); }

void addEquipmentSets(std::vector<SetDefinition>& out) {
    for (const char* n : kArmorOrder) {
        SetDefinition d{SetGroup::Armor, n, n, walks()};
        // "GetUp" covers 17 to 23 and "Rub" repeats its last two frames, 22 and 23; "LookUp" goes
        // on with 24 to 27.
        if (d.base == "armor_bday") {
            d.sequences.push_back(seq("GetUp", 17, 7, 1000, 1));
            d.sequences.push_back(seq("Rub", 22, 2, 500, 0));
            d.sequences.push_back(seq("LookUp", 24, 4, 800, 1));
        }
        // Eight frames straight after the walks, 17 to 24, played once.
        if (d.base == "armor_boss1") d.sequences.push_back(seq("SetAbility", 17, 8, 900, 1));
        out.push_back(std::move(d));
    }
    for (const char* n : kShieldOrder) out.push_back({SetGroup::Shield, n, n, {seq("Ready", 1, 4, 500, 0)}});
    // Zero-based place in the weapon list, raised once per weapon inside the initializer below.
    int i = 0;
    for (const char* n : kWeaponOrder) {
        // Index 14 still gets 500 and index 15 is the first with 300. "Ready" must stay first and
        // "Attack" second, because the exception below replaces sequences[1] by position. Its
        // attack starts at 6 with 3 frames instead of 5 with 4, so both end on frame 8 and take
        // the same time.
        SetDefinition d{SetGroup::Weapon, n, n,
                        {seq("Ready", 1, 4, i++ < kSlowReadyWeapons ? 500 : 300, 0),
                         seq("Attack", 5, 4, 149, 1)}};
        // Its first swing frame is never shown.
        if (d.base == "weapon_firescepter") d.sequences[1] = seq("Attack", 6, 3, 149, 1);
        out.push_back(std::move(d));
    }
}

}  // namespace game::anim
