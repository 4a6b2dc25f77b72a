#pragma once
// Every image the game loads that is not a sprite sheet, with its size. The item icons
// named by the item database and the armor icons are added to these by the art tool.

namespace artgen {

struct StaticEntry {
    const char* path;  // resource path, "GFX/..."
    int width, height;
};

inline constexpr StaticEntry kStaticImages[] = {
    // Map markers and world objects.
    {"GFX/front.png", 32, 32}, {"GFX/front2.png", 32, 32}, {"GFX/front3.png", 32, 32},
    {"GFX/back.png", 32, 32}, {"GFX/death.png", 32, 32}, {"GFX/grass.png", 32, 32},
    {"GFX/tile.png", 32, 32}, {"GFX/pstart.png", 32, 32},
    {"GFX/chest.png", 32, 32}, {"GFX/chest2.png", 32, 32}, {"GFX/chestopen.png", 32, 32},
    {"GFX/chest2open.png", 32, 32}, {"GFX/stairs.png", 48, 48}, {"GFX/entrance2.png", 64, 64},
    {"GFX/stash.png", 40, 32}, {"GFX/stashopen.png", 40, 32}, {"GFX/news.png", 36, 36},
    {"GFX/sign.png", 32, 32}, {"GFX/racerx.png", 32, 48}, {"GFX/boss.png", 128, 128},
    {"GFX/shadow.png", 640, 480}, {"GFX/shadowblind.png", 640, 480},
    {"GFX/gem.png", 16, 16}, {"GFX/skull2.png", 32, 32},
    // HUD and menus.
    {"GFX/icon_attack.png", 96, 96}, {"GFX/icon_shield.png", 96, 96}, {"GFX/icon_dash.png", 96, 96},
    {"GFX/icon_skill.png", 80, 80}, {"GFX/icon_back.png", 32, 32},
    {"GFX/dpadup.png", 96, 96}, {"GFX/dpaddown.png", 96, 96}, {"GFX/dpadleft.png", 96, 96},
    {"GFX/dpadright.png", 96, 96}, {"GFX/finger_2.png", 12, 12},
    {"GFX/infoback.png", 96, 96}, {"GFX/bounty2.png", 128, 128}, {"GFX/shop.png", 160, 160},
    {"GFX/om2.png", 512, 256}, {"GFX/status.png", 128, 32}, {"GFX/trash.png", 24, 24},
    {"GFX/itemworld.png", 48, 48}, {"GFX/disenchant.png", 48, 48}, {"GFX/reset.png", 48, 48},
    {"GFX/stat_str.png", 32, 32}, {"GFX/stat_agi.png", 32, 32}, {"GFX/stat_int.png", 32, 32},
    {"GFX/stat_def.png", 32, 32}, {"GFX/stat_luck.png", 32, 32}, {"GFX/stat_hp.png", 32, 32},
    // Menu icons and rewards.
    {"GFX/Items/achiev.png", 32, 32}, {"GFX/Items/status.png", 32, 32}, {"GFX/Items/item_equip.png", 32, 32},
    {"GFX/Items/item_shield.png", 32, 32}, {"GFX/Items/item_armor.png", 32, 32}, {"GFX/Items/item_opt.png", 32, 32},
    {"GFX/Items/item_pot.png", 32, 32}, {"GFX/Items/item_bagslot.png", 32, 32},
    {"GFX/Items/item_skillstone.png", 32, 32}, {"GFX/Items/gold.png", 12, 12}, {"GFX/Items/goldpile.png", 32, 32},
    {"GFX/Items/item_diamond.png", 32, 32},
    {"GFX/Items/weapon_coldsteel.png", 32, 32}, {"GFX/Items/weapon_firesteel.png", 32, 32},
    {"GFX/Items/weapon_flashingsteel.png", 32, 32}, {"GFX/Items/weapon_herodagger.png", 32, 32},
    {"GFX/Items/weapon_herostave.png", 32, 32}, {"GFX/Items/weapon_herosword.png", 32, 32},
    {"GFX/Items/shield_heroshield.png", 32, 32},
    // Shots, particles and props of skills and scenes.
    {"GFX/Fx/bone.png", 16, 16}, {"GFX/Fx/curse.png", 24, 24}, {"GFX/Fx/energy.png", 16, 16},
    {"GFX/Fx/fireball.png", 16, 16}, {"GFX/Fx/bolas.png", 20, 20},
    {"GFX/Fx/holy.png", 16, 16}, {"GFX/Fx/icewall.png", 64, 24}, {"GFX/Fx/impulse.png", 64, 64},
    {"GFX/Fx/protect.png", 48, 48}, {"GFX/Fx/sand.png", 128, 64}, {"GFX/Fx/shadow.png", 64, 32},
    {"GFX/Fx/skill_blast.png", 128, 480}, {"GFX/Fx/slimeball.png", 16, 16}, {"GFX/Fx/throwsword.png", 32, 32},
    {"GFX/Fx/vorthel.png", 32, 32}, {"GFX/Fish/bait.png", 8, 8},
    // The scenery behind each race course.
    {"GFX/Race/backdrop1.png", 480, 320}, {"GFX/Race/backdrop2.png", 480, 320}, {"GFX/Race/backdrop3.png", 480, 320},
    {"GFX/Race/backdrop4.png", 480, 320}, {"GFX/Race/backdrop5.png", 480, 320},
};

}  // namespace artgen
