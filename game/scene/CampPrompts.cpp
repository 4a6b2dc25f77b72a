// The yes/no questions the camp's services ask through the flag board (the league
// shop, a bag slot, enchanting, an item world, a stat reset) and the item world's
// end. A prompt does not pause play. Its dimmer swallows every touch while it is
// up; once an answer has acted the buttons take no more answers, so a second tap
// in the moment before it closes cannot pay twice. A refused payment plays the
// error sound and leaves the question up until "No".
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "game/camp/CampEvents.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/LeagueShop.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/scene/CampPromptRules.h"
#include "game/scene/GameScene.h"
#include "game/floor/PromptScreen.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

void savePlayer() {
    if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the player record could not be saved after a payment");
}

}  // namespace

void GameScene::answerCampPrompts() {
    auto& ui = *floor_.layers().uiGroup;
    // 10.
    if (ui.BuyShopItem) {
        ui.BuyShopItem = false;
        askLeagueShop();
    }
    // 11.
    if (ui.BuyBag) {
        ui.BuyBag = false;
        askCampPrompt("Pay Raredav x1 Gem for +1 inventory space?", true, [this] {
            PlayEffect(systemSound.Beep);
            if (!BuyBagSlot(PlayerData)) return CampAnswer{};
            savePlayer();
            Event.Activate(floor_.layers().uiGroup, 900);
            EquipCheck();
            return CampAnswer{true, 250};
        });
    }
    // 12.
    if (ui.EnchantPrompt) {
        ui.EnchantPrompt = false;
        askCampPrompt("Pay Enchanter x1 Gem to enchant this item? ", true,
                      [this, piece = ui.ToEnchant, stone = ui.StoneInUse] {
                          PlayEffect(systemSound.Beep);
                          if (EnchantPiece(PlayerData, piece, stone) != EnchantResult::Enchanted) return CampAnswer{};
                          savePlayer();
                          Event.services.EnchantGo(piece);
                          EquipCheck();
                          return CampAnswer{true, 1};
                      });
    }
    // 13.
    if (ui.ItemWorld) {
        ui.ItemWorld = false;
        askCampPrompt("Would you like to enter this Item World?", false, [this, piece = ui.ItemChosen] {
            PlayEffect(systemSound.Beep);
            if (!WornSlotOf(PlayerData, piece)) return CampAnswer{};
            ExitTarget target;
            target.item = piece;
            LeaveScene(ExitVariant::IntoItemWorld, std::move(target));
            return CampAnswer{true, 250};
        });
    }
    // 14.
    if (ui.ItemReset) {
        ui.ItemReset = false;
        askCampPrompt("Restore this item to level 1 and it's original state?", false, [this, piece = ui.ItemToReset] {
            PlayEffect(systemSound.Beep);
            if (ResetPiece(PlayerData, Compendium, piece, WorldState.WorldMapName == "map_camp.json") !=
                ResetResult::Reset)
                return CampAnswer{};
            PlayEffect(systemSound.Teleport);
            savePlayer();
            resetFlash();
            return CampAnswer{true, 250};
        });
    }
    // 15. Return is answered by step 17 of this same frame.
    if (ui.ItemUpgrade) {
        ui.ItemUpgrade = false;
        if (!LevelUpWorldItem(PlayerData, WorldState.WorldItem))
            engine::Log::line("the item world's piece is worn nowhere; no level is gained");
        PlayEffect(systemSound.Return);
        floor_.state().ItemCompleted = true;
        ui.Return = true;
    }
}

void GameScene::askLeagueShop() {
    auto& ui = *floor_.layers().uiGroup;
    if (!ui.ShopItemToBuy) {
        engine::Log::line("the league shop asked for a purchase without naming the reward");
        return;
    }
    const LeagueShopItem item = *ui.ShopItemToBuy;
    askCampPrompt(LeaguePurchasePrompt(item), false, [this, item] {
        // The rule takes the points only for a reward its offer holds.
        const LeaguePurchase r = BuyLeagueShopItem(PlayerData, Compendium, item, engine().random());
        if (!r.bought) return CampAnswer{};
        playCampSound(r.sound);
        Event.services.UpdatePoints();
        EquipCheck();
        return CampAnswer{true, 250};
    });
}

void GameScene::askCampPrompt(const std::string& question, bool showGems, std::function<CampAnswer()> yes) {
    // One question at a time: a new one takes the place of one still up.
    prompt_.close();
    const int serial = ++promptSerial_;
    promptSettled_ = false;
    auto& ui = floor_.layers().uiGroup;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    AddPromptDimmer(ui, prompt_, 0.95f);
    // Wrapped: a reward's long name put the league shop's question past both
    // edges of the screen.
    AddPromptText(ui, prompt_, question, w, h - 60, 18, kPromptQuestionWidth);
    AddPromptButton(ui, prompt_, "Yes", w - 80, h + 30, [this, serial, yes = std::move(yes)] {
        if (promptSettled_ || serial != promptSerial_) return;
        const CampAnswer a = yes();
        if (!a.acted) {
            PlayEffect(systemSound.Error);
            return;
        }
        closeCampPrompt(serial, a.closeAfterMs);
    });
    AddPromptButton(ui, prompt_, "No", w + 80, h + 30, [this, serial] {
        if (promptSettled_ || serial != promptSerial_) return;
        PlayEffect(systemSound.Beep);
        closeCampPrompt(serial, 250);
    });
    if (showGems) AddPromptText(ui, prompt_, formatNumber(PlayerData.Gems) + "  Gems Owned", w, h + 105, 12);
}

void GameScene::closeCampPrompt(int serial, double afterMs) {
    promptSettled_ = true;
    later(afterMs, false, [this, serial] {
        if (serial == promptSerial_) prompt_.close();
    });
}

void GameScene::resetFlash() {
    if (flash_) flash_->removeSelf();
    auto flash = engine::Rect::create(floor_.layers().uiGroup, static_cast<float>(W), static_cast<float>(H), 600, 600);
    flash->setFillColor({1, 1, 1, 1});
    flash->setAlpha(0);
    flash->setName("flash");
    flash_ = flash;
    engine::TransitionParams in;
    in.time = 250;
    in.alpha = 1.f;
    in.onComplete = [this, flash] {
        later(500, false, [this, flash] {
            engine::TransitionParams out;
            out.time = 250;
            out.alpha = 0.f;
            out.onComplete = [this, flash] {
                Event.services.StatMenu();
                EquipCheck();
                flash->removeSelf();
            };
            scope() += engine().transitions().to(flash, out);
        });
    };
    scope() += engine().transitions().to(flash, in);
}

void GameScene::ItemWorldWon(const engine::DisplayObjectPtr& target) {
    if (exitUnderway()) return;
    HideUI(HideMode::Hide);
    if (auto body = floor_.hero().Object ? floor_.hero().Object->body() : nullptr) body->setLinearVelocity(0, 0);
    PlayEffect(systemSound.LevelUp);
    if (target) {
        floor_.physics().removeBody(*target);
        target->removeSelf();
    }
    if (floor_.state().Item == target) floor_.state().Item.reset();
    // The line names the piece; once it is read the board's ItemUpgrade raises it.
    const ItemPtr& item = WorldState.WorldItem;
    const int code = !item                        ? 0
                     : item == PlayerData.Weapon ? 201
                     : item == PlayerData.Shield ? 202
                     : item == PlayerData.Armor  ? 203
                                                 : 0;
    if (code == 0) {
        engine::Log::line("the item world's exit was reached without a worn world item; the hero goes home");
        floor_.layers().uiGroup->Return = true;
        return;
    }
    Event.Activate(floor_.layers().uiGroup, code);
}

}  // namespace game
