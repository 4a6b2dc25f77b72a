// Keys and gamepad controls as fingers on the on-screen controls: which control
// each stands for, where its finger goes down, moves and lifts, and how several
// held at once (and the mouse beside them) stay fingers of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/input/DeviceFingers.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Control;
using engine::PadButton;
using engine::TouchPhase;

struct Seen {
    TouchPhase phase;
    int id;
    float x, y;
};

constexpr engine::Point kPad{60, 220};
constexpr float kReach = 60;

class DeviceFingersTest : public dctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scope += eng().touch().addRuntimeTouchListener([this](engine::TouchEvent& e) {
            seen.push_back({e.phase, e.id, e.x, e.y});
            return false;
        });
        scope += eng().touch().addRuntimeTapListener([this](engine::TapEvent& t) {
            taps.push_back({t.x, t.y});
            return false;
        });
        scope += eng().controls().placePad(kPad, kReach);
        // Every control on a square of its own, 40 points apart.
        for (int i = 0; i < static_cast<int>(kControls.size()); ++i) {
            auto r = engine::Rect::create(stage(), 200 + 30.f * i, 40 + 20.f * i, 20, 20);
            buttons.push_back(r);
            scope += eng().controls().bind(kControls[i], r);
        }
    }
    engine::Point at(Control c) {
        for (std::size_t i = 0; i < kControls.size(); ++i)
            if (kControls[i] == c) return {buttons[i]->x(), buttons[i]->y()};
        return {-1, -1};
    }
    engine::DeviceFingers& fingers() { return eng().devices(); }
    // The events of one frame.
    std::vector<Seen> frame() {
        seen.clear();
        taps.clear();
        stepFrames(1);
        return seen;
    }

    static constexpr std::array<Control, 9> kControls = {Control::Attack, Control::Block,    Control::Dash,
                                                         Control::Skill1, Control::Skill2,   Control::Skill3,
                                                         Control::QuickUse, Control::Menu, Control::ReadOn};
    std::vector<std::shared_ptr<engine::Rect>> buttons;
    std::vector<Seen> seen;
    std::vector<engine::Point> taps;
};

void expectAt(const Seen& s, TouchPhase phase, engine::Point p) {
    EXPECT_EQ(s.phase, phase);
    EXPECT_NEAR(s.x, p.x, 1e-3);
    EXPECT_NEAR(s.y, p.y, 1e-3);
    EXPECT_GE(s.id, engine::DeviceFingers::kFirstId);
}

TEST_F(DeviceFingersTest, EachKeyPressesItsControlAndLiftsThereAsATap) {
    struct Row {
        const char* key;
        std::optional<Control> control;
        engine::Point arrow;  // for the pad's keys: the arrow's offset
    };
    const std::vector<Row> table = {
        {"Up", {}, {0, -1}},     {"W", {}, {0, -1}},      {"Down", {}, {0, 1}},
        {"S", {}, {0, 1}},       {"Left", {}, {-1, 0}},   {"a", {}, {-1, 0}},
        {"Right", {}, {1, 0}},   {"D", {}, {1, 0}},       {"J", Control::Attack, {}},
        {"K", Control::Block, {}}, {"L", Control::Dash, {}}, {"U", Control::Skill1, {}},
        {"I", Control::Skill2, {}}, {"O", Control::Skill3, {}}, {"P", Control::QuickUse, {}},
        {"Escape", Control::Menu, {}}, {"M", Control::Menu, {}}, {"Space", Control::ReadOn, {}},
        {"Return", Control::ReadOn, {}}, {"Keypad Enter", Control::ReadOn, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(fingers().key(row.key, true));
        auto down = frame();
        const engine::Point lift = row.control ? at(*row.control)
                                               : engine::Point{kPad.x + row.arrow.x * kReach, kPad.y + row.arrow.y * kReach};
        if (row.control) {
            ASSERT_EQ(down.size(), 1u);
            expectAt(down[0], TouchPhase::Began, lift);
        } else {
            // Down at the pad's centre, slid onto the arrow in the same frame.
            ASSERT_EQ(down.size(), 2u);
            expectAt(down[0], TouchPhase::Began, kPad);
            expectAt(down[1], TouchPhase::Moved, lift);
            EXPECT_EQ(down[1].id, down[0].id);
        }
        EXPECT_EQ(fingers().fingersDown(), 1u);
        fingers().key(row.key, true);  // the system's repeat: nothing more
        EXPECT_TRUE(frame().empty());
        fingers().key(row.key, false);
        auto up = frame();
        ASSERT_EQ(up.size(), 1u);
        expectAt(up[0], TouchPhase::Ended, lift);
        EXPECT_EQ(up[0].id, down[0].id);
        EXPECT_EQ(fingers().fingersDown(), 0u);
        // Lifted soon and where it went down: a tap (the pad's thumb moved away).
        EXPECT_EQ(taps.size(), row.control ? 1u : 0u);
    }
    EXPECT_FALSE(fingers().key("F13", true));
    EXPECT_FALSE(fingers().key("Q", true));
    EXPECT_TRUE(frame().empty());
}

TEST_F(DeviceFingersTest, TwoArrowsHeldTheLaterWinsAndTheEarlierComesBack) {
    fingers().key("Left", true);
    frame();
    fingers().key("Up", true);
    auto both = frame();
    ASSERT_EQ(both.size(), 1u);
    expectAt(both[0], TouchPhase::Moved, {kPad.x, kPad.y - kReach});
    fingers().key("Up", false);
    auto back = frame();
    ASSERT_EQ(back.size(), 1u);
    expectAt(back[0], TouchPhase::Moved, {kPad.x - kReach, kPad.y});
    // The arrow keys and W A S D are one thumb, as two arrows are one pad.
    fingers().key("D", true);
    auto right = frame();
    ASSERT_EQ(right.size(), 1u);
    expectAt(right[0], TouchPhase::Moved, {kPad.x + kReach, kPad.y});
    EXPECT_EQ(fingers().fingersDown(), 1u);
    fingers().key("Left", false);
    EXPECT_EQ(frame().size(), 0u);  // D still holds the right arrow
    fingers().key("D", false);
    auto up = frame();
    ASSERT_EQ(up.size(), 1u);
    expectAt(up[0], TouchPhase::Ended, {kPad.x + kReach, kPad.y});
}

TEST_F(DeviceFingersTest, APadWithDiagonalsTakesTwoArrowsBetweenThem) {
    scope += eng().controls().placePad({100, 200}, 50, /*diagonals=*/true);  // the newer pad wins
    fingers().key("Down", true);
    fingers().key("Right", true);
    auto f = frame();
    ASSERT_EQ(f.size(), 3u);
    expectAt(f[0], TouchPhase::Began, {100, 200});
    const float d = 50 * 0.70710678f;
    expectAt(f[2], TouchPhase::Moved, {100 + d, 200 + d});
    fingers().key("Left", true);  // the latest horizontal arrow with the latest vertical one
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Moved, {100 - d, 200 + d});
}

TEST_F(DeviceFingersTest, KeysAndTheMouseAreDownTogetherAsFingersOfTheirOwn) {
    fingers().key("Left", true);
    fingers().key("J", true);
    touch(TouchPhase::Began, 400, 300, 0);  // the mouse
    fingers().key("K", true);
    auto f = frame();
    ASSERT_EQ(f.size(), 5u);
    std::vector<int> ids;
    for (const Seen& s : f)
        if (s.phase == TouchPhase::Began) ids.push_back(s.id);
    ASSERT_EQ(ids.size(), 4u);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every finger an id of its own";
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(fingers().fingersDown(), 3u);
    // J lifts while the others stay down; its id is free for the next key.
    fingers().key("J", false);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Ended, at(Control::Attack));
    touch(TouchPhase::Ended, 400, 300, 0);
    fingers().key("L", true);
    f = frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].id, 0);
    expectAt(f[1], TouchPhase::Began, at(Control::Dash));
}

TEST_F(DeviceFingersTest, ALostFocusCancelsEveryFingerAndTheirReleasesDoNothing) {
    fingers().key("Left", true);
    fingers().key("J", true);
    fingers().padButton(3, PadButton::B, true);
    fingers().padStick(3, 0, 0.9f);
    frame();
    EXPECT_EQ(fingers().fingersDown(), 4u);
    fingers().cancelAll();
    auto f = frame();
    ASSERT_EQ(f.size(), 4u);
    for (const Seen& s : f) EXPECT_EQ(s.phase, TouchPhase::Cancelled);
    EXPECT_EQ(fingers().fingersDown(), 0u);
    EXPECT_TRUE(taps.empty());
    fingers().key("J", false);
    fingers().key("Left", false);
    fingers().padButton(3, PadButton::B, false);
    EXPECT_TRUE(frame().empty());
    // Pressed again, the keys work as before.
    fingers().key("J", true);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Began, at(Control::Attack));
}

TEST_F(DeviceFingersTest, AControlHiddenOrGoneTakesNoKeyAndTheNewestBindingWins) {
    buttons[0]->setVisible(false);  // Attack
    fingers().key("J", true);
    EXPECT_TRUE(frame().empty());
    fingers().key("J", false);
    EXPECT_TRUE(frame().empty());
    buttons[0]->setHitTestable(true);  // hidden but touchable, as the HUD's Menu surface is
    fingers().key("J", true);
    fingers().key("J", false);
    EXPECT_EQ(frame().size(), 2u);

    // A screen over the HUD binds its own close button to Menu, then closes.
    auto group = engine::Group::create(stage());
    auto close = engine::Rect::create(group, 30, 290, 20, 20);
    {
        engine::Scope screen;
        screen += eng().controls().bind(Control::Menu, close);
        fingers().key("Escape", true);
        auto f = frame();
        ASSERT_EQ(f.size(), 1u);
        expectAt(f[0], TouchPhase::Began, {30, 290});
        fingers().key("Escape", false);
        frame();
        group->setVisible(false);  // a hidden group hides what it holds
        fingers().key("M", true);
        f = frame();
        ASSERT_EQ(f.size(), 1u);
        expectAt(f[0], TouchPhase::Began, at(Control::Menu));
        fingers().key("M", false);
        frame();
        group->setVisible(true);
    }
    fingers().key("Escape", true);
    auto f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Began, at(Control::Menu));
    fingers().key("Escape", false);
    frame();
    // A binding ends with its object.
    auto again = engine::Rect::create(stage(), 30, 290, 20, 20);
    engine::Subscription bound = eng().controls().bind(Control::Menu, again);
    again->removeSelf();
    EXPECT_FALSE(bound.active());
    fingers().key("Escape", true);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Began, at(Control::Menu));
}

TEST_F(DeviceFingersTest, GamepadButtonsAndTheStickPressTheirControls) {
    struct Row {
        PadButton button;
        std::optional<Control> control;
    };
    const std::vector<Row> table = {
        {PadButton::B, Control::Block},          {PadButton::X, Control::Skill1},
        {PadButton::Y, Control::Skill2},         {PadButton::RightShoulder, Control::Skill3},
        {PadButton::LeftShoulder, Control::QuickUse}, {PadButton::Start, Control::Menu},
        {PadButton::Back, std::nullopt},
    };
    for (const Row& row : table) {
        fingers().padButton(0, row.button, true);
        fingers().padButton(0, row.button, false);
        auto f = frame();
        if (!row.control) {
            EXPECT_TRUE(f.empty());
            continue;
        }
        ASSERT_EQ(f.size(), 2u);
        expectAt(f[0], TouchPhase::Began, at(*row.control));
        expectAt(f[1], TouchPhase::Ended, at(*row.control));
    }
    // A reads the dialogue on while its box stands, and attacks once it is gone.
    fingers().padButton(0, PadButton::A, true);
    auto f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Began, at(Control::ReadOn));
    fingers().padButton(0, PadButton::A, false);
    frame();
    buttons.back()->removeSelf();
    fingers().padButton(0, PadButton::A, true);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Began, at(Control::Attack));
    fingers().padButton(0, PadButton::A, false);
    frame();

    // The stick within its dead zone is no thumb; past it, the arrow it leans on most.
    fingers().padStick(0, 0.2f, -0.2f);
    EXPECT_TRUE(frame().empty());
    fingers().padStick(0, -0.8f, 0.5f);
    f = frame();
    ASSERT_EQ(f.size(), 2u);
    expectAt(f[1], TouchPhase::Moved, {kPad.x - kReach, kPad.y});
    fingers().padStick(0, 0.3f, 0.9f);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Moved, {kPad.x, kPad.y + kReach});
    // The D-pad of a second gamepad is a thumb of its own.
    fingers().padButton(1, PadButton::DpadUp, true);
    f = frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(fingers().fingersDown(), 2u);
    // Unplugged: its thumb is cancelled, the other gamepad's stays.
    fingers().padGone(0);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    expectAt(f[0], TouchPhase::Cancelled, {kPad.x, kPad.y + kReach});
    EXPECT_EQ(fingers().fingersDown(), 1u);
}

}  // namespace
