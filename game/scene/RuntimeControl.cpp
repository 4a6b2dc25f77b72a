// The game scene's per-frame loop. It runs first among the scene's frame steps,
// on every frame; only the ticking block looks at whether play runs, so the camera,
// the faerie and the worn pieces follow the hero through menus and dialogues too.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "game/combat/BuffChecks.h"
#include "game/combat/MonsterRoster.h"
#include "game/combat/HeroActions.h"
#include "game/combat/RunBag.h"
#include "game/combat/SkillCaster.h"
#include "game/core/dialogue/TypeText.h"
#include "game/floor/SpawnCells.h"
#include "engine/app/Engine.h"
#include "game/combat/PlayFrame.h"
#include "game/core/dpad/Dpad.h"
#include "game/combat/SkillCooldowns.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/scene/GameScene.h"
#include "game/scene/WeaponPlacement.h"

namespace game {
namespace {

void setLabel(const engine::DisplayObjectPtr& o, const std::string& s) {
    if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) t->setText(s);
}

// A dash or slam button with no cooldown under way: whole and unlabelled.
void showReady(const engine::DisplayObjectPtr& button, const engine::DisplayObjectPtr& label) {
    if (button) button->setAlpha(1);
    setLabel(label, "");
}

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kPoisonTextSize = 16, kPoisonTextAbove = 10, kPoisonTextRise = 10;
constexpr double kPoisonTextMs = 700;

}  // namespace

void GameScene::RuntimeControl() {
    const HeroFocusPtr hero = floor_.hero().Object;
    engine::Sprite* heroSprite = hero ? hero->sprite.get() : nullptr;
    auto& ui = *floor_.layers().uiGroup;
    // 1. The faerie shows the way to the stairs.
    if (PlayerData.Compass && hud_.Violet && heroSprite) {
        if (floor_.state().StairsPlaced && !floor_.state().ChangeScene && PlayerData.Hp > 0 && floor_.state().StairsX && floor_.state().StairsY) {
            floor_.layers().WorldSkill->insert(hud_.Violet);
            const double t = std::atan2(*floor_.state().StairsX - heroSprite->x(), *floor_.state().StairsY - heroSprite->y());
            hud_.Violet->setPosition(heroSprite->x() + static_cast<float>(50 * std::sin(t)),
                                     heroSprite->y() + static_cast<float>(50 * std::cos(t)));
        } else if (WorldState.WorldMapName == "map_camp.json" || WorldState.WorldMapName == "map_tower3_boss.json") {
            floor_.layers().WorldSkill->insert(hud_.Violet);
            hud_.Violet->setPosition(heroSprite->x(), heroSprite->y() - 40);
        }
    }
    // 2. The death sequence takes over once; the rest of this frame still runs.
    if (PlayerData.Hp <= 0 && !floor_.state().DeathHandled) {
        floor_.state().DeathHandled = true;
        runtimeStep_.cancel();
        CleanUpExit();
    }
    // 3. The camera, on every frame, so WorldX/WorldY always hold where a quake returns.
    if (hero) floor_.layers().World->snapTo(*hero);
    ui.WorldX = floor_.layers().World->x();
    ui.WorldY = floor_.layers().World->y();
    // 4. The worn pieces live in the hero's group.
    if (heroSprite) {
        auto group = heroSprite->parent();
        for (const auto& piece : {floor_.hero().ObjectWeapon, floor_.hero().ObjectShield})
            if (piece && group && piece->parent() != group) group->insert(piece);
    }
    // 5. A story scene's swing.
    if (ui.Atk == BoardAttack::Up) {
        ui.Atk = BoardAttack::None;
        heroActions_->ScriptedSwingUp();
    }
    // 6. and 7.
    PlaceWornPieces(floor_.hero(), PlayerData.Hp > 0);
    answerExitsAndUses();
    // 20.
    if (PlayFrame::of(ui.mode, ui.Return, floor_.state().ChangeScene).ticking()) tickingBlock();
    // 21. to 25.
    answerBoard();
    answerLateBoard();
    // 31.
    if (ui.NoShadow.value_or(false) && floor_.state().Shadow && floor_.state().Shadow->alpha() != 0.95f)
        floor_.state().Shadow->setAlpha(0.95f);
    // 36.
    if (ui.QuakeOn && !quaking_) Quake();
    // Gold counts the moment it is picked up, so it reaches the save file soon after.
    if (goldSaves_.due(PlayerData.Gold, engine().nowMs())) {
        if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the gold picked up could not be saved");
        goldSaves_.saved(PlayerData.Gold, engine().nowMs());
    }
    // Shots stand while play is paused and fly on with their own speed after it.
    heldShots_.frame(PlayFrame::of(ui.mode, ui.Return, floor_.state().ChangeScene).action(), floor_.layers());
    // 37.
    if (floor_.hero().ObjectWeapon && heroSprite && heroSprite->sequence() == "WalkDown")
        if (auto p = floor_.hero().ObjectWeapon->parent()) p->insert(floor_.hero().ObjectWeapon);
}

void GameScene::answerExitsAndUses() {
    auto& ui = *floor_.layers().uiGroup;
    // 8.
    if (ui.DmgFlash) {
        ui.DmgFlash = false;
        for (const auto& o : {engine::DisplayObjectPtr(floor_.hero().Object ? floor_.hero().Object->sprite : nullptr),
                              floor_.hero().ObjectShield, floor_.hero().ObjectWeapon})
            if (o) blink(o);
    }
    // 9.
    if (ui.StartRace) LeaveScene(ExitVariant::Race);
    // 10. to 15.
    answerCampPrompts();
    // 16.
    if (ui.GoneFishing) {
        ui.GoneFishing = false;
        LeaveScene(ExitVariant::Fishing);
    }
    // 17. The return stays set until the scene is gone; the spin starts once.
    if (ui.Return) LeaveScene(ExitVariant::ReturnToCamp);
    // 18.
    if (ui.SleepingBag) {
        ui.SleepingBag = false;
        LootBag(PlayerData);
        TypeText().Text.push_back({floor_.layers().uiGroup, "", "Didn't sleep well but you stored your items securely."});
    }
    // 19. A running speed buff is neither renewed nor lengthened.
    if (ui.MoveSpeed) {
        ui.MoveSpeed = false;
        if (!BuffCheck(PlayerData, "MoveSpeed")) PlayerData.Buffs.push_back({"MoveSpeed", 3000});
    }
}

void GameScene::blink(const engine::DisplayObjectPtr& o) {
    o->setAlpha(0);
    auto step = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> weakStep = step;
    *step = [this, o, weakStep](int i) {
        if (i >= 5) return;
        engine::TransitionParams p;
        p.time = 50;
        p.alpha = i % 2 == 0 ? 1.f : 0.f;
        p.onComplete = [weakStep, i] {
            if (auto s = weakStep.lock()) (*s)(i + 1);
        };
        scope() += engine().transitions().to(o, p);
    };
    blinks_.push_back(step);
    (*step)(0);
}

void GameScene::answerBoard() {
    auto& ui = *floor_.layers().uiGroup;
    // One-shot fields are cleared as they are answered, so a field set twice
    // before this runs is answered once.
    if (ui.reset && !ui.Return) {
        ui.reset = false;
        // Made anew rather than re-aimed: the menu may have changed "Dpad Locked",
        // and a walk held into the screen ends with it. A pad the hidden HUD took
        // away stays away until the HUD is shown.
        if (floor_.hero().Object && Dpad().listening())
            Dpad().Rebuild(engine(), floor_.hero().Object, floor_.layers().Viewport, floor_.layers().World, floor_.layers().uiGroup);
        else if (floor_.hero().Object)
            Dpad().FocusUpdate(floor_.hero().Object, floor_.layers().Viewport, floor_.layers().World, floor_.layers().uiGroup);
        SkillCheck();
    }
    if (ui.skillreset && !ui.Return) {
        ui.skillreset = false;
        SkillCheck();
    }
    // 23.
    if (ui.hide) {
        if (*ui.hide == "hide") HideUI(HideMode::Hide);
        else if (*ui.hide == "Violet") HideUI(HideMode::Violet);
        else if (*ui.hide == "show") HideUI(HideMode::Show);
        if (*ui.hide == "hide" || *ui.hide == "Violet" || *ui.hide == "show") ui.hide.reset();
    }
    // 24. The camp script has set the camp map; the tutorial ends at once.
    if (ui.changeMap) LeaveScene(ExitVariant::TutorialEnd);
    // 25.
    if (ui.checkequip) {
        ui.checkequip = false;
        EquipCheck();
    }
    // 26. Vero's talk waits for "continue".
    if (ui.FishingOutfit == FishingOutfitState::Requested) {
        ui.FishingOutfit = FishingOutfitState::Continue;
        DressForFishing();
    }
}

void GameScene::answerLateBoard() {
    auto& ui = *floor_.layers().uiGroup;
    const engine::Sprite* hero = floor_.hero().Object ? floor_.hero().Object->sprite.get() : nullptr;
    // 27. to 29. A boss script's shots and the boss itself join the fight.
    monsters_->adoptShots(ui.ProjectileFire, true);
    monsters_->adoptShots(ui.Projectile, false);
    if (ui.Summon) {
        ui.Summon = false;
        monsters_->adoptBoss(ui.SummonBoss);
    }
    // 30. A boss's drops, once.
    if (ui.LootDropped) loot_.spawnFromBoard();
    // 32.
    if (ui.SpawnRandom > 0) {
        floor_.state().TrapSpawnCount = ui.SpawnRandom;
        monsters_->startTrapEnemySpawn();
        ui.SpawnRandom = 0;
    }
    // 33. One attempt a frame: a free spawn cell within 80 px of the hero.
    if (ui.BossTeleport && hero) {
        const int n = floor_.layers().WorldTiles->numChildren();
        if (n > 0) {
            auto cell = floor_.layers().WorldTiles->child(static_cast<int>(engine().random().random(1, n)) - 1);
            if (cell && IsSpawnCell(floor_.pieces(), *cell) && std::abs(cell->x() - hero->x()) < 80 &&
                std::abs(cell->y() - hero->y()) < 80 && !SpawnBlocked(cell->x(), cell->y())) {
                ui.TeleX = cell->x();
                ui.TeleY = cell->y();
                ui.BossTeleport = false;
            }
        }
    }
    // 34.
    if (ui.CheckScreen) {
        ui.CheckScreen = false;
        skills_->removeTouchEater();
    }
    // 35. A boss's status ticks, its alpha left to its script.
    if (ui.DebuffCheck) {
        monsters_->debuffCheckFromBoard(ui.DebuffCheck);
        ui.DebuffCheck.reset();
    }
}

void GameScene::tickingBlock() {
    // 1. Without the speed buff the hero walks at the normal speed.
    if (PlayerData.MoveSpeed > 0.5 && !BuffCheck(PlayerData, "MoveSpeed")) PlayerData.MoveSpeed = 0.5;
    tickBuffs();
    tickDebuffs();
    // 4.
    setLabel(hud_.Status, hpText());
    // 5.
    heroActions_->TickCast();
    tickLocks();
    tickSkills();
    pulseShadow();
}

void GameScene::tickBuffs() {
    engine::Sprite* hero = floor_.hero().Object ? floor_.hero().Object->sprite.get() : nullptr;
    auto alphaAll = [&](float a) {
        if (hero) hero->setAlpha(a);
        if (floor_.hero().ObjectWeapon) floor_.hero().ObjectWeapon->setAlpha(a);
        if (floor_.hero().ObjectShield) floor_.hero().ObjectShield->setAlpha(a);
    };
    auto& buffs = PlayerData.Buffs;
    for (int i = static_cast<int>(buffs.size()) - 1; i >= 0; --i) {
        BuffRecord& b = buffs[static_cast<std::size_t>(i)];
        if (b.Duration > 0) {
            b.Duration -= 1;
            if (b.Name == "Stealth") {
                alphaAll(0.35f);
                floor_.hero().state.combat.Stealth = true;
            } else if (b.Name == "MoveSpeed") {
                if (hero) hero->setTint({1, 1, 0, 1});
                PlayerData.MoveSpeed = 0.8;
            } else if (b.Name == "Protect") {
                if (hero) hero->setTint({0.5f, 1, 0.5f, 1});
            } else if (b.Name == "Feedback") {
                if (hero) hero->setTint({1, 1.f / 255, 1, 1});
            }
            continue;
        }
        if (b.Name == "Stealth") {
            floor_.hero().state.combat.Stealth = false;
            // The body off and on again, so monsters already touching him see him anew.
            std::weak_ptr<HeroFocus> weak = floor_.hero().Object;
            later(1, false, [weak, this] {
                auto h = weak.lock();
                if (!h || !h->body()) return;
                h->body()->setActive(false);
                later(1, false, [weak] {
                    if (auto h2 = weak.lock(); h2 && h2->body()) h2->body()->setActive(true);
                });
            });
            alphaAll(1);
        } else if (b.Name == "MoveSpeed") {
            PlayerData.MoveSpeed = 0.5;
        }
        buffs.erase(buffs.begin() + i);
        if (hero) hero->setTint(kWhite);
    }
}

void GameScene::tickDebuffs() {
    engine::Sprite* hero = floor_.hero().Object ? floor_.hero().Object->sprite.get() : nullptr;
    auto& debuffs = PlayerData.Debuffs;
    auto newShadow = [&](const std::string& path) {
        if (floor_.state().Shadow) floor_.state().Shadow->removeSelf();
        floor_.state().Shadow = engine::Image::create(floor_.layers().World, path);
        floor_.state().Shadow->setName("Shadow");
    };
    auto skillsVisible = [&](bool v) {
        for (auto& b : hud_.Skill)
            if (b) b->setVisible(v);
    };
    for (int i = static_cast<int>(debuffs.size()) - 1; i >= 0; --i) {
        DebuffRecord& d = debuffs[static_cast<std::size_t>(i)];
        if (d.Duration > 0) {
            d.Duration -= 1;
            if (d.Name == "Poison") {
                PlayerData.Condition = "Poisoned";
                if (hero) hero->setTint({0, 1, 0, 1});
                d.Ticker += 1;
                if (d.Ticker >= d.TickerLimit) {
                    d.Ticker = 0;
                    PlayerData.Hp -= 1;
                    showPoisonTick(d);
                }
            } else if (d.Name == "Blind") {
                // The shadow is replaced once per debuff: Start marks it done.
                if (!d.extra.value("Start", false)) {
                    newShadow("GFX/shadowblind.png");
                    d.extra["Start"] = true;
                }
                PlayerData.Condition = "Blind";
                if (hero) hero->setTint({0.3f, 0.3f, 0.3f, 1});
            } else if (d.Name == "Silence") {
                PlayerData.Condition = "Silence";
                if (hero) hero->setTint({0, 0.3f, 1, 1});
                skillsVisible(false);
            }
            continue;
        }
        PlayerData.Condition = "Normal";
        if (hero) hero->setTint(kWhite);
        if (d.Name == "Blind") newShadow("GFX/shadow.png");
        if (d.Name == "Silence") skillsVisible(true);
        debuffs.erase(debuffs.begin() + i);
    }
}

// The tick is felt (the sound, the shake) and read (the poison's damage rising
// off the hero), so the player knows why the Hp falls with no monster near.
void GameScene::showPoisonTick(const DebuffRecord& poison) {
    monsters_->play(systemSound.Poison);
    floor_.layers().uiGroup->QuakeOn = true;
    std::weak_ptr<GameBoard> board = floor_.layers().uiGroup;
    later(50, false, [board] {
        if (auto b = board.lock()) b->QuakeOn = false;
    });
    const engine::Sprite* hero = floor_.hero().Object ? floor_.hero().Object->sprite.get() : nullptr;
    if (!hero) return;
    monsters_->risingText(floor_.layers().World, NumberOrText(poison.Dmg).str(), kPoisonTextSize, hero->x(),
                          hero->y() - kPoisonTextAbove, kPoisonTextRise, kPoisonTextMs);
}

void GameScene::tickLocks() {
    HeroState& h = floor_.hero().state;
    auto lock = [&](bool& active, int& timer, int cd, const engine::DisplayObjectPtr& button,
                    const engine::DisplayObjectPtr& label) {
        if (!active) return;
        timer += 1;
        if (button) button->setAlpha(0.25f);
        setLabel(label, std::to_string(cd - timer));
        if (timer >= cd) {
            timer = 0;
            active = false;
            showReady(button, label);
        }
    };
    // 6. and 7.
    lock(h.DashActive, h.DashTimer, h.DashCD, hud_.DashButton, hud_.DashTimer);
    lock(h.SlamActive, h.SlamTimer, h.SlamCD, hud_.BlockButton, hud_.BlockTimer);
    // 10. Reaching or passing the weapon's Speed ends the reload, so a Speed of 0
    // or a fraction cannot keep it going for ever.
    if (h.reload) {
        h.reloadTimer += 1;
        const double speed = PlayerData.Weapon && PlayerData.Weapon->Speed ? *PlayerData.Weapon->Speed : 0;
        if (h.reloadTimer >= speed) {
            h.reload = false;
            h.reloadTimer = 0;
        }
    }
}

void GameScene::showLocksReady() {
    showReady(hud_.DashButton, hud_.DashTimer);
    showReady(hud_.BlockButton, hud_.BlockTimer);
}

void GameScene::tickSkills() {
    const PlayFrame frame = PlayFrame::of(floor_.layers().uiGroup->mode, floor_.layers().uiGroup->Return, floor_.state().ChangeScene);
    TickSkillCooldowns(PlayerData, frame);
    for (int i = 0; i < 4; ++i) {
        if (!hud_.Skill[i] || !skillButtons_[i]) continue;
        const SkillButtonLook look = SkillButtonRecount(*skillButtons_[i], PlayerData);
        hud_.Skill[i]->setAlpha(static_cast<float>(look.alpha));
        setLabel(hud_.SkillTimer[i], look.label ? NumberOrText(*look.label).str() : "");
    }
}

void GameScene::pulseShadow() {
    if (!floor_.state().Shadow || !floor_.hero().Object || !floor_.hero().Object->sprite) return;
    auto& s = *floor_.state().Shadow;
    s.setPosition(floor_.hero().Object->sprite->x() - 5, floor_.hero().Object->sprite->y() + 5);
    s.setXScale(s.xScale() + shadowStep_);
    s.setAlpha(0.95f);
    if (s.xScale() >= 1.6f) shadowStep_ = -0.002f;
    else if (s.xScale() <= 1.3f) shadowStep_ = 0.002f;
}

}  // namespace game
