// The hero's hit boxes: sensors in the front layer whose contacts reach the box,
// gone after their time or when spent.
#include "engine/display/Image.h"
#include "game/floor/CampObject.h"
#include "game/combat/MonsterState.h"
#include "game/floor/MapPiece.h"
#include "tests/game/combat/HeroFixture.h"

namespace {

using namespace game;

// Makes boxes from specs through the fixture's maker and checks the display object, the physics
// body and the owner each one ties together. Contacts appear after a frame is stepped, so most
// tests place a listening body on the same spot, step, and read the collected events. The melee
// helper gives a 40 by 30 box that lives 50 ms unless told otherwise. The last test calls
// contactPartner on events built by hand, with no simulation at all.
class HitBoxesTest : public dctest::HeroFixture {
protected:
    HitBoxSpec melee(float x, float y, std::optional<double> lifeMs = 50) {
        HitBoxSpec s;
        s.fields.Type = HitObjectType::Melee;
        s.shape = HitBoxShape::box(40, 30);
        s.at = {x, y};
        s.lifeMs = lifeMs;
        return s;
    }
};

TEST_F(HitBoxesTest, ABoxIsAnInvisibleDynamicSensorInTheFrontLayerWhoseContactsReachIt) {
    std::vector<engine::CollisionEvent> seen;
    // The dummy shares the box's centre, so they overlap from the start and one step is enough for
    // the contact.
    dummy(500, 200, &seen);
    HitBoxSpec spec = melee(500, 200);
    spec.fields.SkillDmg = 2.5;
    spec.fields.Mute = true;
    HitBoxPtr box = boxes->make(spec);
    ASSERT_TRUE(box && box->object);
    EXPECT_EQ(box->object->parent().get(), front.get());
    EXPECT_FALSE(box->object->isVisible());
    EXPECT_FLOAT_EQ(box->object->x(), 500);
    // Being invisible doesn't shrink the box: its bounds still span the 40 units of width the spec
    // asked for.
    EXPECT_FLOAT_EQ(box->object->contentBounds().xMax - box->object->contentBounds().xMin, 40);
    auto body = engine::Body::of(*box->object);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(body->isSensor());
    EXPECT_TRUE(body->isFixedRotation());

    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    // The event leads back to the very record make returned, so the other side of a contact can
    // read the type, damage and mute flag set in the spec.
    auto reached = seen[0].otherOwner<HitObject>();
    ASSERT_EQ(reached, box);
    EXPECT_EQ(reached->Type, HitObjectType::Melee);
    EXPECT_EQ(reached->SkillDmg, 2.5);
    EXPECT_TRUE(reached->Mute);
}

TEST_F(HitBoxesTest, ABoxGoesAfterItsTimeAndItsPartnersHearTheEnd) {
    std::vector<engine::CollisionEvent> seen;
    dummy(500, 200, &seen);
    HitBoxPtr box = boxes->make(melee(500, 200, 50));
    stepFrames(2);  // 33 ms
    EXPECT_FALSE(box->object->removed());
    EXPECT_EQ(boxes->liveCount(), 1u);
    stepFrames(2);  // 67 ms
    EXPECT_TRUE(box->object->removed());
    EXPECT_EQ(boxes->liveCount(), 0u);
    // The dummy hears two events, the start of the overlap and its end, though neither body moved:
    // taking the box away is what ends the contact.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].phase, engine::CollisionPhase::Ended);
    // The end of its time is not a consumption: a pending hit still lands.
    EXPECT_FALSE(box->removed);
}

TEST_F(HitBoxesTest, ABoxWithoutATimeStaysUntilRemovedByItsMakerOrAnyone) {
    // An explicit nullopt is needed, since leaving the argument out would give the box the
    // helper's 50 ms.
    HitBoxPtr kept = boxes->make(melee(500, 200, std::nullopt));
    HitBoxPtr other = boxes->make(melee(600, 200, std::nullopt));
    stepFrames(120);
    EXPECT_EQ(boxes->liveCount(), 2u);
    // One box goes through its maker and the other through its display object, behind the maker's
    // back. The live count must drop for both, from 2 to 0.
    boxes->remove(kept);
    other->object->removeSelf();
    EXPECT_TRUE(kept->object->removed());
    EXPECT_EQ(boxes->liveCount(), 0u);
    boxes->remove(kept);  // twice is harmless
}

TEST_F(HitBoxesTest, AKinematicShieldBoxStillMeetsADynamicSensorShot) {
    auto shot = engine::Rect::create(front, 400, 200, 8, 8);
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    // The shot is dynamic while the block below is kinematic. Both are sensors, so the pair can
    // report a contact but neither pushes the other.
    def.fixtures = {engine::FixtureDef::box(8, 8).sensor()};
    auto shotBody = physics->addBody(shot, def);
    std::vector<engine::CollisionEvent> seen;
    scope += shotBody->addCollisionListener([&](const engine::CollisionEvent& e) { seen.push_back(e); });

    HitBoxSpec s;
    s.fields.Type = HitObjectType::ShieldBlock;
    s.shape = HitBoxShape::box(20, 8);
    s.at = {400, 200};
    s.body = engine::BodyType::Kinematic;
    HitBoxPtr block = boxes->make(s);
    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].otherOwner<HitObject>(), block);
}

TEST_F(HitBoxesTest, AShownLookCarriesTheBodyAtItsOwnSize) {
    auto look = engine::Rect::create(front, 0, 0, 12, 6);
    HitBoxSpec s;
    s.fields.Type = HitObjectType::Ranged;
    s.shape = HitBoxShape::ownSize();
    s.look = look;
    s.at = {450, 210};
    s.rotation = -90;
    // The look starts at the origin, unrotated. The maker moves and turns that same object and
    // hangs the body on it, so no second, hidden object is made and the look stays visible.
    HitBoxPtr shot = boxes->make(s);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->object, look);
    EXPECT_TRUE(look->isVisible());
    EXPECT_FLOAT_EQ(look->x(), 450);
    EXPECT_FLOAT_EQ(look->rotation(), -90);
    auto body = engine::Body::of(*look);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isSensor());
}

TEST_F(HitBoxesTest, ABoxRefusedByThePhysicsIsNotMade) {
    HitBoxSpec s = melee(500, 200);
    // A box of no width and height is what the physics turns down. The maker then returns null,
    // and neither its live count nor the layer may keep a trace of the attempt.
    s.shape = HitBoxShape::box(0, 0);
    EXPECT_FALSE(boxes->make(s));
    EXPECT_EQ(boxes->liveCount(), 0u);
    EXPECT_EQ(front->numChildren(), 1);  // the hero alone
}

TEST_F(HitBoxesTest, AContactPartnerIsNamedByItsOwnersType) {
    auto wallPiece = std::make_shared<MapPiece>();
    wallPiece->Type = "Wall";
    auto monster = std::make_shared<MonsterState>();
    auto enemyShot = std::make_shared<EnemyShot>();
    auto prop = std::make_shared<CampObject>(CampObjectType::Vero, nullptr);
    auto slam = std::make_shared<HitObject>();
    slam->Type = HitObjectType::ShieldSlam;
    struct Row {
        std::shared_ptr<engine::BodyOwner> owner;
        engine::BodyType type;
        std::string_view want;
        bool kinematic;
    };
    // The monster is listed twice with different body types: the name comes from the owner and the
    // kinematic flag from the body, independently. A body without an owner yields an empty name
    // instead of failing.
    const std::vector<Row> rows = {
        {wallPiece, engine::BodyType::Static, "Wall", false},
        {monster, engine::BodyType::Dynamic, "Enemy", false},
        {monster, engine::BodyType::Kinematic, "Enemy", true},
        {enemyShot, engine::BodyType::Dynamic, "Enemy Ranged", false},
        {prop, engine::BodyType::Static, "Vero", false},
        {slam, engine::BodyType::Kinematic, "Shield Slam", true},
        {nullptr, engine::BodyType::Static, "", false},
    };
    float x = 100;
    for (const Row& r : rows) {
        // The step of 40 happens before each use, so the 10-wide bodies stand apart at 140, 180
        // and so on up to 380.
        auto obj = engine::Rect::create(front, x += 40, 50, 10, 10);
        engine::BodyDef def;
        def.type = r.type;
        def.owner = r.owner;
        def.fixtures = {engine::FixtureDef::box(10, 10)};
        engine::CollisionEvent e;
        e.otherBody = physics->addBody(obj, def);
        e.other = obj;
        const ShotPartner p = contactPartner(e, hero->body().get());
        EXPECT_EQ(p.type, r.want) << r.want;
        EXPECT_EQ(p.kinematic, r.kinematic) << r.want;
        EXPECT_FALSE(p.hero);
    }
    engine::CollisionEvent onHero;
    // Only the body is set here, with no display object, so the hero is recognised by comparing
    // this body with the one passed in.
    onHero.otherBody = hero->body();
    EXPECT_TRUE(contactPartner(onHero, hero->body().get()).hero);
}

}  // namespace
