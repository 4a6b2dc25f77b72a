// Chests and grass struck open by the hero's hit boxes: grass coins, common
// chests, locked chests and their gem prompt, one-time chests kept open through
// the map file and the documents folder.
#include <algorithm>

#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/GemPrompt.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/LootFloor.h"
#include "game/combat/RunBag.h"
#include "game/scene/OpenedChests.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Lays hit boxes over grass and chests on one prepared floor and checks what the strikes leave
// behind. A test enters the floor, picks an unlooted piece, strikes it and steps the physics, then
// reads the piece, the layers, PlayerData and the files on disk. The box maker belongs to one
// scene, so entering the floor drops it and the next strike makes another. The painted map is kept
// as JSON so that it can be put back or compared at the end.
class Chests : public SceneEntryFixture {
protected:
    static constexpr double kRow = 600;

    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();  // the rules' sounds land on the recorder
        MapFile m = room("map_a1_2", 6, 6);
        // Paints a plain front marker and lets the given setter turn it into grass or a one-time
        // chest before it joins the map.
        auto loot = [&](const std::string& name, double x, double y, const std::function<void(PhysicsRecord&)>& f) {
            PhysicsRecord r = paintedMarker(MarkerKind::Front, x, y, name);
            f(r);
            m.PhysicsLayer.push_back(r);
        };
        // The tufts stand 40 apart from x = 600 to 1040, while a strike's box is 12 wide and
        // reaches 6 to each side, so one strike cannot touch two tufts.
        for (int i = 0; i < 12; ++i) loot("grass_" + std::to_string(i), 600 + 40 * i, kRow, setGrassLoot);
        loot("fixed_staff", 600, kRow + 100, [](PhysicsRecord& r) { setOneTimeLoot(r, "Mage Staff"); });
        loot("fixed_potion", 640, kRow + 100, [](PhysicsRecord& r) { setOneTimeLoot(r, "Potion"); });
        // This name has no entry in the Compendium, so the chest can be opened but has nothing to
        // grant.
        loot("fixed_nothing", 680, kRow + 100, [](PhysicsRecord& r) { setOneTimeLoot(r, "Dragon Tooth Of Nowhere"); });
        // Sixty chests in four rows of fifteen: number 17 lands at x = 600 + 40 * 2 = 680 and y =
        // 800 + 40 * 1 = 840. The same marker yields common and rare chests, so there must be
        // enough of them for a test to find both.
        for (int i = 0; i < 60; ++i)
            m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Chest, 600 + 40 * (i % 15), kRow + 200 + 40 * (i / 15),
                                                   "chest_" + std::to_string(i)));
        writeMap(m);
        // Kept from before any visit, so later tests can restore the map or show that play did not
        // change it.
        original_ = mapJson(m);
    }
    // Builds the floor anew on each call. References to pieces and layers of an earlier floor must
    // not be used after it.
    GameScene& floor() {
        boxes_.reset();  // a maker serves one scene
        return enterTower(TowerId::Genesis, 0, "map_a1_2");
    }

    // A hero's hit box laid over (x, y) for the next physics step, made as the
    // hero's actions make theirs.
    std::shared_ptr<HitObject> strike(GameScene& s, float x, float y, HitObjectType type = HitObjectType::Melee) {
        // Made on the first strike of a scene, because it is bound to that scene's physics, layer
        // and scope.
        if (!boxes_) boxes_.emplace(eng(), s.physics(), s.layers().WorldFront, s.scope());
        HitBoxSpec spec;
        spec.fields.Type = type;
        spec.shape = HitBoxShape::box(12, 12);
        spec.at = {x, y};
        HitBoxPtr box = boxes_->make(spec);
        EXPECT_TRUE(box);
        return box;
    }
    // Strikes, lets the reaction run and takes the box away again.
    void strikeAndWait(GameScene& s, const MapPiece& p, HitObjectType type = HitObjectType::Melee) {
        auto obj = p.object.lock();
        ASSERT_TRUE(obj) << p.Name;
        auto box = strike(s, obj->x(), obj->y(), type);
        // Two frames cover the physics step that finds the contact and the reaction to it. The box
        // is then removed so that it cannot count as a second strike later.
        stepFrames(2);
        boxes_->remove(box);
        stepFrames(1);
    }
    // Returns the first piece of the kind that is not looted yet, so repeated calls move on to the
    // next one. An empty prefix matches any name; nullptr means none is left.
    std::shared_ptr<MapPiece> first(GameScene& s, PieceKind kind, const std::string& prefix = "") {
        for (const auto& p : s.pieces().all())
            if (p->kind == kind && p->Name.rfind(prefix, 0) == 0 && !p->Looted) return p;
        return nullptr;
    }
    // Compares positions exactly, which works because callers pass the coordinates read from the
    // chest that the image replaces.
    std::shared_ptr<engine::Image> imageAt(const engine::GroupPtr& layer, float x, float y, const std::string& path) {
        for (const auto& o : layer->children())
            if (auto img = std::dynamic_pointer_cast<engine::Image>(o);
                img && img->path() == path && img->x() == x && img->y() == y)
                return img;
        return nullptr;
    }
    // The newest line stands at the back of the queue; an empty queue gives an empty string, so a
    // missing line fails the comparison instead of crashing.
    std::string lastLine() const { return TypeText().Text.empty() ? std::string() : TypeText().Text.back().Text; }
    int plays(const std::string& path) {
        return static_cast<int>(std::count_if(recorder->plays().begin(), recorder->plays().end(),
                                              [&](const engine::PlayRecord& p) { return p.path.find(path) != std::string::npos; }));
    }
    // Adds separate potion entries until their number reaches Limit, which leaves no free slot.
    void fillInventory() {
        PlayerData.Inventory.clear();
        for (int i = 0; i < PlayerData.Limit; ++i) PlayerData.Inventory.push_back(Copy(*Compendium.findItem("Potion")));
    }

    std::optional<HitBoxes> boxes_;
    nlohmann::json original_;
};

TEST_F(Chests, ChestRollsByChestAndWorld) {
    WorldStateRecord w;
    EXPECT_EQ(ChestRolls(false, w).min, 1);
    EXPECT_EQ(ChestRolls(false, w).max, 2);
    // The last row has no tower and must fall back to the same 3..10 as Genesis.
    const std::pair<std::optional<TowerId>, std::pair<double, double>> rows[] = {
        {TowerId::Genesis, {3, 10}}, {TowerId::Reticent, {10, 20}}, {TowerId::Nightfall, {30, 50}}, {std::nullopt, {3, 10}}};
    for (const auto& [tower, want] : rows) {
        WorldStateRecord world;
        world.WorldisTower = tower.has_value();
        world.WorldTower = tower;
        EXPECT_EQ(ChestRolls(true, world).min, want.first);
        EXPECT_EQ(ChestRolls(true, world).max, want.second);
        EXPECT_EQ(ChestRolls(false, world).max, 2) << "a common chest rolls 1..2 in every world";
    }
    // A bounty is not a tower either, so its locked chests take the lowest range too.
    WorldStateRecord bounty;
    bounty.WorldisQuest = true;
    EXPECT_EQ(ChestRolls(true, bounty).min, 3);
}

TEST_F(Chests, GrassIsCutOnceByAStrikeAndLeavesUpToThreeCoins) {
    GameScene& s = floor();
    fillInventory();  // grass is cut whatever the bag holds
    int total = 0, emptyTufts = 0;
    for (int i = 0; i < 12; ++i) {
        auto grass = first(s, PieceKind::Grass);
        // Tufts cut in earlier passes are marked looted and skipped, so twelve passes cut twelve
        // different ones.
        ASSERT_TRUE(grass);
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(grass->object.lock());
        // Drops of earlier tufts are still on the floor, so the coins of this one are those past
        // this index.
        const std::size_t before = s.loot().drops().size();
        // Two strikes in one step cut it once.
        strike(s, sprite->x(), sprite->y());
        strike(s, sprite->x(), sprite->y(), HitObjectType::Skill);
        stepFrames(2);
        EXPECT_TRUE(grass->Looted);
        EXPECT_FALSE(engine::Body::of(*sprite)) << "a cut tuft no longer blocks";
        // The cut animation may be running or already over, depending on its length; in both cases
        // the sprite has left its resting first frame.
        EXPECT_TRUE(sprite->isPlaying() || sprite->frame() > 1);
        const int coins = static_cast<int>(s.loot().drops().size() - before);
        EXPECT_GE(coins, 0);
        EXPECT_LE(coins, 3);
        for (std::size_t d = before; d < s.loot().drops().size(); ++d) {
            EXPECT_EQ(s.loot().drops()[d]->Type, DropType::Gold);
            EXPECT_EQ(s.loot().drops()[d]->object->parent(), s.layers().WorldFront);
        }
        total += coins;
        if (coins == 0) ++emptyTufts;
        // The strikes above did not keep their pointers, so the boxes are taken away through the
        // maker's own list.
        for (const auto& b : boxes_->live()) boxes_->remove(b);
    }
    // Twenty-four strikes landed on twelve tufts, so twelve sounds show that the second strike of
    // a pair had no effect.
    EXPECT_EQ(plays("SFX/grass.wav"), 12);
    EXPECT_GT(total, 0);
    EXPECT_LT(emptyTufts, 12);
}

TEST_F(Chests, OnlyTheHerosStrikesOpenAChest) {
    GameScene& s = floor();
    auto chest = first(s, PieceKind::CommonChest);
    ASSERT_TRUE(chest);
    // Both shield boxes reach the chest just as a blow does, so it is their type that keeps it
    // closed.
    strikeAndWait(s, *chest, HitObjectType::ShieldBlock);
    strikeAndWait(s, *chest, HitObjectType::ShieldSlam);
    EXPECT_FALSE(chest->Looted);
    strikeAndWait(s, *chest, HitObjectType::Ranged);
    EXPECT_TRUE(chest->Looted);
}

TEST_F(Chests, ACommonChestWaitsForRoomThenGrantsItsItemAndShowsItselfOpen) {
    GameScene& s = floor();
    auto chest = first(s, PieceKind::CommonChest);
    ASSERT_TRUE(chest);
    // Held for the whole test: the chest is removed when it opens, and the last strike still needs
    // its position.
    const auto obj = chest->object.lock();
    const float x = obj->x(), y = obj->y();

    fillInventory();
    s.layers().uiGroup->mode = "Pause";
    strikeAndWait(s, *chest);
    EXPECT_FALSE(chest->Looted);
    EXPECT_FALSE(obj->removed());
    EXPECT_EQ(lastLine(), "Inventory is full");

    PlayerData.Inventory.pop_back();  // room for one
    // Emptied so that the amount in the bag below can come from this chest alone.
    PlayerData.Bag.clear();
    const std::size_t had = PlayerData.Inventory.size();
    strikeAndWait(s, *chest);
    EXPECT_TRUE(chest->Looted);
    EXPECT_TRUE(obj->removed());
    auto open = imageAt(s.layers().WorldTiles, x, y, "GFX/chestopen.png");
    // The closed chest is swapped for an image on the tile layer at the same spot, with a static
    // body so that the hero cannot walk through it.
    ASSERT_TRUE(open);
    EXPECT_TRUE(engine::Body::of(*open)) << "an open chest still blocks";
    EXPECT_EQ(engine::Body::of(*open)->type(), engine::BodyType::Static);
    EXPECT_GT(plays("SFX/lootequip.wav"), 0);

    const ItemRecord& entry = *Compendium.findItem(chest->LootItem);
    const bool piece = entry.isEquipment();
    // Equipment is appended as an entry of its own. Other items are looked up by name, because
    // they may join a stack that is already there, such as the potions that fill the inventory.
    const ItemPtr got = piece ? PlayerData.Inventory.back()
                              : *std::find_if(PlayerData.Inventory.begin(), PlayerData.Inventory.end(),
                                              [&](const ItemPtr& i) { return i->Name == entry.Name; });
    EXPECT_EQ(got->Name, entry.Name);
    if (piece) {
        EXPECT_EQ(PlayerData.Inventory.size(), had + 1);
        // Common loot is not banked yet; the "false" and the bag entry mark it as something a
        // death can take.
        EXPECT_EQ(got->Saved, "false");
        // The rolls are what was added to the entry's own level: a piece listed at level 1 and
        // received at level 3 had 2 rolls.
        const double rolls = got->level() - entry.level();
        EXPECT_GE(rolls, 1);
        EXPECT_LE(rolls, 2);
    }
    EXPECT_DOUBLE_EQ(bagAmount(PlayerData, entry.Name), 1);
    stepFrames(3);  // the line comes 50 ms after the grant
    EXPECT_EQ(lastLine(), piece ? "You receive a +" + formatNumber(got->level()) + " " + entry.display()
                                : "You receive a " + entry.display());

    // Opened once: later strikes find nothing.
    const std::size_t now = PlayerData.Inventory.size();
    strikeAndWait(s, *chest);
    EXPECT_EQ(PlayerData.Inventory.size(), now);
}

TEST_F(Chests, ALockedChestAsksForAGemAndGivesBankedLootOnYes) {
    GameScene& s = floor();
    auto chest = first(s, PieceKind::RareChest);
    ASSERT_TRUE(chest);
    PlayerData.Inventory.clear();
    auto& ui = *s.layers().uiGroup;

    // Without a gem there is no question at all, just the line and the error sound.
    PlayerData.Gems = 0;
    strikeAndWait(s, *chest);
    EXPECT_FALSE(s.loot().chestPromptOpen());
    EXPECT_EQ(lastLine(), "Requires x1 Gem to open.");
    EXPECT_GT(plays("SFX/error.wav"), 0);

    PlayerData.Gems = 1;
    TypeText().Text.clear();
    // Set to a known value, because the prompt switches the mode to "Pause" and must give the
    // earlier one back.
    ui.mode = "Action";
    strikeAndWait(s, *chest);
    ASSERT_TRUE(s.loot().chestPromptOpen());
    // The long question wraps inside the screen, clear of the prompt's other lines.
    const nlohmann::json frame = dctest::framedTexts(eng().drawnTexts());
    ASSERT_NE(frame.dump().find("open this locked chest?"), std::string::npos) << frame.dump();
    EXPECT_EQ(dctest::layoutFaults(frame), std::vector<std::string>{}) << frame.dump();
    EXPECT_TRUE(chest->Active);
    EXPECT_EQ(ui.mode, "Pause");
    EXPECT_EQ(s.state().PromptWidgets.size(), 1u);
    strikeAndWait(s, *chest);  // a strike while it asks does nothing
    EXPECT_TRUE(s.loot().chestPromptOpen());

    // Answered by a direct call here and by touch further down, so both ways into the answer are
    // covered.
    s.loot().answerChestPrompt(false);
    EXPECT_FALSE(s.loot().chestPromptOpen());
    EXPECT_FALSE(chest->Active);
    EXPECT_TRUE(chest->Locked);
    EXPECT_EQ(ui.mode, "Action");
    EXPECT_TRUE(s.state().PromptWidgets.empty());
    EXPECT_DOUBLE_EQ(PlayerData.Gems, 1);

    // "No" left the chest locked and inactive, which is what allows it to ask a second time.
    strikeAndWait(s, *chest);  // asks again
    ASSERT_TRUE(s.loot().chestPromptOpen());
    // Press and release fall in separate frames, as with a real finger.
    touch(engine::TouchPhase::Began, GemPrompt::kYesX, GemPrompt::kButtonY);
    stepFrames(1);
    touch(engine::TouchPhase::Ended, GemPrompt::kYesX, GemPrompt::kButtonY);
    stepFrames(1);
    EXPECT_FALSE(s.loot().chestPromptOpen());
    EXPECT_DOUBLE_EQ(PlayerData.Gems, 0);
    EXPECT_TRUE(chest->Looted);
    EXPECT_FALSE(chest->Locked);
    EXPECT_EQ(ui.mode, "Action");
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    const ItemPtr got = PlayerData.Inventory[0];
    EXPECT_EQ(got->Name, chest->LootItem);
    EXPECT_EQ(got->Saved, "true");
    const double rolls = got->level() - Compendium.findItem(got->Name)->level();
    EXPECT_GE(rolls, 3) << "a locked chest outside the later towers rolls 3..10";
    EXPECT_LE(rolls, 10);
    EXPECT_TRUE(PlayerData.Bag.empty()) << "paid loot never enters the bag";
    const nlohmann::json saved = docJson("PlayerData.json");
    ASSERT_EQ(saved["Inventory"].size(), 1u) << "banked at once, on file";
    EXPECT_EQ(saved["Inventory"][0]["Saved"], "true");
    stepFrames(3);
    EXPECT_EQ(lastLine(), "You receive a +" + formatNumber(got->level()) + " " + got->display());

    // A death does not take it.
    DropBag(PlayerData, Compendium);
    EXPECT_EQ(PlayerData.Inventory.size(), 1u);
}

TEST_F(Chests, AOneTimeChestOpensOnceForGoodAcrossEntriesAndLaunches) {
    {
        GameScene& s = floor();
        PlayerData.Inventory.clear();
        auto staff = first(s, PieceKind::OneTimeChest, "fixed_staff");
        auto potion = first(s, PieceKind::OneTimeChest, "fixed_potion");
        auto nothing = first(s, PieceKind::OneTimeChest, "fixed_nothing");
        ASSERT_TRUE(staff && potion && nothing);
        // The order matters: the staff becomes inventory entry 0 and the potion entry 1, as
        // checked below.
        for (const auto& c : {staff, potion, nothing}) strikeAndWait(s, *c);
        for (const auto& c : {staff, potion, nothing}) EXPECT_TRUE(c->Looted) << c->Name;
        ASSERT_EQ(PlayerData.Inventory.size(), 2u);
        const ItemRecord& base = *Compendium.findItem("Mage Staff");
        EXPECT_EQ(PlayerData.Inventory[0]->Name, "Mage Staff");
        EXPECT_EQ(PlayerData.Inventory[0]->level(), base.level()) << "no level rolls";
        EXPECT_EQ(PlayerData.Inventory[0]->Saved, base.Saved.value_or("true"));
        EXPECT_EQ(PlayerData.Inventory[1]->Name, "Potion");
        EXPECT_DOUBLE_EQ(bagAmount(PlayerData, "Potion"), 1);
        stepFrames(3);
        EXPECT_EQ(lastLine(), "You receive a " + Compendium.findItem("Potion")->display());
        // Shown open, the unknown one too, for this visit.
        int open = 0;
        for (const auto& o : s.layers().WorldTiles->children())
            if (auto img = std::dynamic_pointer_cast<engine::Image>(o); img && img->path() == "GFX/chestopen.png") ++open;
        EXPECT_EQ(open, 3);
        // A chest is recorded as open only when it granted something, so the unknown one is looted
        // for this visit but left out of the record.
        const std::set<std::string> recorded = OpenedChestsOf("map_a1_2");
        EXPECT_EQ(recorded, (std::set<std::string>{"fixed_staff", "fixed_potion"}));
    }
    // Looks a piece up by name among those whose object still exists. An empty result differs from
    // any kind, so a vanished chest fails the comparison.
    auto kindOf = [](GameScene& s, const std::string& name) {
        for (const auto& p : s.pieces().all())
            if (p->Name == name && !p->object.expired()) return std::optional<PieceKind>(p->kind);
        return std::optional<PieceKind>();
    };
    // Built again: the documents folder keeps them open.
    GameScene& again = floor();
    EXPECT_EQ(kindOf(again, "fixed_staff"), PieceKind::OpenedChest);
    EXPECT_EQ(kindOf(again, "fixed_potion"), PieceKind::OpenedChest);
    EXPECT_EQ(kindOf(again, "fixed_nothing"), PieceKind::OneTimeChest) << "nothing granted, nothing written back";

    // A later launch on a fresh copy of the map (a new build's resources): the
    // documents folder still keeps them open.
    writeMapJson("map_a1_2", original_);
    GameScene& later = floor();
    EXPECT_EQ(kindOf(later, "fixed_staff"), PieceKind::OpenedChest);
    EXPECT_EQ(kindOf(later, "fixed_potion"), PieceKind::OpenedChest);
}

// A strike killed after each change it makes to disk: a chest recorded open on
// file always finds its item in the hero's file.
TEST_F(Chests, AOneTimeChestIsRecordedOpenOnlyOnceItsItemIsSaved) {
    int changes = 0;
    // Each pass allows one more change on disk than the last and ends at the first pass without a
    // failure, so n then equals the number of changes an opening needs.
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " changes");
        // Forgets the earlier passes, or the chest would be built already open.
        std::filesystem::remove(docPath(kOpenedChestsFile));
        GameScene& s = floor();
        PlayerData.Inventory.clear();
        PlayerData.Bag.clear();
        // The empty inventory is saved before the limit is set, so this write is not counted and a
        // staff from an earlier pass cannot stay in the file.
        ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
        auto staff = first(s, PieceKind::OneTimeChest, "fixed_staff");
        ASSERT_TRUE(staff);
        eng().files().stopChangesAfter(n);
        engine::Log::clear();
        strikeAndWait(s, *staff);
        // A stopped change shows up as one of these two log messages; with neither, the opening
        // ran to its end.
        const bool finished = logCount("could not") == 0 && logCount("stays closed on file") == 0;
        // Lifts the limit again so that the next pass can prepare its files.
        eng().files().stopChangesAfter(-1);

        const nlohmann::json hero = docJson("PlayerData.json");
        bool held = false;
        for (const auto& it : hero["Inventory"]) held = held || it["Name"] == "Mage Staff";
        // The rule holds in one direction: an item saved while its chest is still closed on file
        // is allowed, a recorded chest without its item is not.
        if (OpenedChestsOf("map_a1_2").count("fixed_staff")) {
            EXPECT_TRUE(held) << "recorded open, item lost";
        }
        if (finished) {
            EXPECT_TRUE(held);
            EXPECT_EQ(OpenedChestsOf("map_a1_2"), std::set<std::string>{"fixed_staff"});
            changes = n;
            break;
        }
        // Ends the loop if an opening never finishes, which would otherwise repeat forever.
        ASSERT_LT(n, 10) << "a chest makes a handful of changes";
    }
    EXPECT_GE(changes, 2) << "the hero's file, then the record of opened chests";
    EXPECT_EQ(*loadMap("map_a1_2.json"), original_) << "the map file is never written";
}

}  // namespace
