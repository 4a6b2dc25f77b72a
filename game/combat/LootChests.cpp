// Chests and grass struck by the hero, and the gem prompt of a locked chest.
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/HitObjects.h"
#include "game/combat/ItemKind.h"
#include "game/combat/LootFloor.h"
#include "game/core/FieldDomain.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/floor/Floor.h"
#include "game/floor/MapPiece.h"

namespace game {
namespace {

constexpr const char* kGemQuestion = "Would you like to use a gem to open this locked chest?";

void play(const engine::SoundPtr& s) {
    if (s) engine::Audio::get().play(s);
}

// Counts only the start of a contact, so a box resting on a chest strikes it once. A body whose
// owner is not a HitObject opens nothing, and neither do the shield boxes.
bool opensLoot(const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return false;
    const auto box = e.otherOwner<HitObject>();
    if (!box) return false;
    switch (box->Type) {
        case HitObjectType::Melee:
        case HitObjectType::Ranged:
        case HitObjectType::Skill: return true;
        case HitObjectType::ShieldBlock:
        case HitObjectType::ShieldSlam: return false;
    }
    return false;
}

bool isLootPiece(const MapPiece& p) {
    switch (p.kind) {
        case PieceKind::Grass:
        case PieceKind::CommonChest:
        case PieceKind::RareChest:
        case PieceKind::OneTimeChest: return p.LootType.has_value();
        default: return false;
    }
}

}  // namespace

// Needs the pieces to have their bodies already: one without a body is skipped here and gets no
// listener later unless this runs again. A second run would add a second listener to each piece.
void LootFloor::watchLootPieces() {
    for (const MapPiecePtr& piece : floor_.pieces().all()) {
        if (!piece || !isLootPiece(*piece)) continue;
        const auto obj = piece->object.lock();
        const engine::BodyPtr body = obj ? engine::Body::of(*obj) : nullptr;
        if (!body) continue;
        // The piece is held weakly, so a listener does not keep it alive. The subscription sits in
        // scope_, because the callback uses `this`.
        scope_ += body->addCollisionListener([this, weak = std::weak_ptr<MapPiece>(piece)](const engine::CollisionEvent& e) {
            if (!opensLoot(e)) return;
            // The reaction removes bodies and display objects, so it runs after the contact
            // callback has returned. The piece may be gone by then, which is why it is locked
            // inside the delayed call.
            later(kChestReactionMs, [this, weak] {
                if (auto p = weak.lock()) LootCollision(p);
            });
        });
    }
}

// Reads g.record without a test, so callers check it first. With the level, equipment reads "You
// receive a +3 Saber"; a plain item never shows one.
std::string LootFloor::grantLine(const Grant& g, bool withLevel) const {
    const ItemRecord& r = *g.record;
    if (withLevel && isEquipmentKind(itemKind(r.Type)))
        return "You receive a +" + formatNumber(r.level()) + " " + r.display(CL);
    return "You receive a " + r.display(CL);
}

void LootFloor::LootCollision(const std::shared_ptr<MapPiece>& piece) {
    if (!piece->LootType) return;
    // A tuft is cut once: two strikes in one step leave one handful of coins.
    if (*piece->LootType == LootKind::Grass) {
        if (!piece->Looted) cutGrass(*piece);
        return;
    }
    // Opened already, or its prompt is up: the strike finds nothing to do.
    if (piece->Looted || piece->Active) return;
    // Tested before anything is marked or paid: the chest stays unlooted, its gem unspent, and it
    // can be struck again once there is room. Grass is dealt with above, so a full inventory does
    // not stop its coins.
    if (!HasFreeEntry(PlayerData)) {
        floor_.layers().uiGroup->mode = "Action";
        queueLine("Inventory is full");
        return;
    }
    switch (*piece->LootType) {
        case LootKind::Random:
            if (!piece->Locked) {
                openRandomChest(piece);
            } else if (PlayerData.Gems > 0) {
                openChestPrompt(piece);
            } else {
                // Looted and Active both stay false here, so the hero can come back with a gem.
                play(systemSound.Error);
                queueLine("Requires x1 Gem to open.");
            }
            return;
        case LootKind::OneTime: openOneTimeChest(piece); return;
        case LootKind::Grass:
        case LootKind::Other: return;
    }
}

// Marks the tuft first, which is what makes LootCollision ignore a second strike already waiting.
// Only the body goes; the display object stays in place to play its "Ready" sequence.
void LootFloor::cutGrass(MapPiece& grass) {
    grass.Looted = true;
    const auto obj = grass.object.lock();
    if (!obj) return;
    floor_.physics().removeBody(*obj);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(obj)) {
        sprite->setSequence("Ready");
        sprite->play();
    }
    play(systemSound.Grass);
    const long long n = floor_.random().random(0, 3);
    for (long long i = 0; i < n; ++i) makeCoin(floor_.layers().WorldFront, obj->x(), obj->y());
    // One sound for the whole handful, and none when the draw gave 0 coins.
    if (n > 0) later(kLootSoundMs, [] { play(systemSound.Loot); });
}

void LootFloor::showOpened(const std::shared_ptr<MapPiece>& chest, const std::string& image) {
    const auto obj = chest->object.lock();
    if (!obj) return;
    // The position is read before the closed chest is removed, since the opened picture takes its
    // place. That picture gets a static body of its own.
    const float x = obj->x(), y = obj->y();
    obj->removeSelf();
    auto open = engine::Image::create(floor_.layers().WorldTiles, image);
    open->setName("OpenChest");
    open->setPosition(x, y);
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    if (!floor_.physics().addBody(open, def)) engine::Log::line("no body for the opened chest " + chest->Name);
}

void LootFloor::openRandomChest(const std::shared_ptr<MapPiece>& chest) {
    play(systemSound.LootEquip);
    // Set before the grant and whatever its outcome, so a chest whose item yields no record is
    // still used up.
    chest->Looted = true;
    const Grant g = GrantItem(PlayerData, Compendium, chest->LootItem,
                              {Banking::Unbanked, ChestRolls(false, WorldState)}, floor_.random());
    if (g.record) {
        // The floating line is for equipment that became a new record; the queued line below
        // appears for every grant with a record.
        if (g.outcome == Grant::Outcome::NewRecord && isEquipmentKind(itemKind(g.record->Type)))
            if (auto line = pickUpLine(g)) ItemLooted(line->first, line->second);
        // The text is built now and carried by value, so the delayed call does not depend on the
        // granted record still being there.
        later(kGrantLineMs, [this, line = grantLine(g, true)] { queueLine(line); });
    }
    floor_.layers().uiGroup->mode = "Action";
    showOpened(chest, chest->ChestType == "2" ? "GFX/chest2open.png" : "GFX/chestopen.png");
}

void LootFloor::openOneTimeChest(const std::shared_ptr<MapPiece>& chest) {
    play(systemSound.LootEquip);
    chest->Looted = true;
    // What the database does not know is not granted and not written back: the
    // chest is open for this visit only.
    if (Compendium.findItem(chest->LootItem)) {
        // No level rolls are passed, so the piece comes as the database has it, and its line
        // leaves the level out.
        const Grant g = GrantItem(PlayerData, Compendium, chest->LootItem, {Banking::AsDatabase},
                                  floor_.random());
        if (g.record) later(kGrantLineMs, [this, line = grantLine(g, false)] { queueLine(line); });
        // The item reaches the hero's file before the chest is recorded open, so no
        // end of the run between the two loses it; an item that could not be saved
        // leaves the chest to open again another time.
        if (saveTableNow(PlayerData, "PlayerData.json")) floor_.host().SaveMap(chest->Name);
        else engine::Log::line("the chest " + chest->Name + " stays closed on file: its item could not be saved");
    } else {
        engine::Log::line("the chest " + chest->Name + " holds " + chest->LootItem + ", which no item is");
    }
    showOpened(chest, "GFX/chestopen.png");
}

void LootFloor::openChestPrompt(const std::shared_ptr<MapPiece>& chest) {
    // While Active is set, LootCollision turns further strikes on this chest away, so the prompt
    // cannot be opened twice. Every way of answering has to clear it again.
    chest->Active = true;
    promptChest_ = chest;
    auto& ui = floor_.layers().uiGroup;
    // Its two lines stand a little higher than one would, clear of "x 1 Gem".
    prompt_.show(ui, {kGemQuestion, -75, 85}, PlayerData.Gems, [this] { answerChestPrompt(true); },
                 [this] { answerChestPrompt(false); });
    floor_.state().PromptWidgets = {prompt_.group()};
    // The mode stays "Pause" until closeChestPrompt puts "Action" back.
    ui->mode = "Pause";
}

// Takes down only the prompt and its traces in the floor state. The chest's Active flag and
// promptChest_ are left to the caller.
void LootFloor::closeChestPrompt() {
    prompt_.remove();
    floor_.state().PromptWidgets.clear();
    floor_.layers().uiGroup->mode = "Action";
}

void LootFloor::answerChestPrompt(bool yes) {
    const std::shared_ptr<MapPiece> chest = promptChest_.lock();
    // A repeated answer finds the prompt already removed and ends here, so one prompt cannot cost
    // two gems.
    if (!prompt_.shown() || !chest) return;
    // The gems are counted again at the answer, and a yes without one is treated as a no. The
    // chest stays locked and unlooted, and clearing Active lets the next strike ask again.
    if (!yes || PlayerData.Gems <= 0) {
        chest->Active = false;
        promptChest_.reset();
        closeChestPrompt();
        return;
    }
    // The gem is paid before the grant. With Looted set below, a later strike cannot charge for
    // the same chest.
    PlayerData.Gems = addMoney(PlayerData.Gems, -1);
    chest->Locked = false;
    chest->Active = false;
    play(systemSound.LootEquip);
    chest->Looted = true;
    // Paid for with a gem: safe at once, and never in the run bag.
    const Grant g = GrantItem(PlayerData, Compendium, chest->LootItem, {Banking::Banked, ChestRolls(true, WorldState)},
                              floor_.random());
    if (g.record) {
        if (isEquipmentKind(itemKind(g.record->Type))) {
            if (auto line = pickUpLine(g)) ItemLooted(line->first, line->second);
            saveTable(PlayerData, "PlayerData.json");
        }
        later(kGrantLineMs, [this, line = grantLine(g, true)] { queueLine(line); });
    }
    showOpened(chest, chest->ChestType == "1" ? "GFX/chestopen.png" : "GFX/chest2open.png");
    promptChest_.reset();
    closeChestPrompt();
}

}  // namespace game
