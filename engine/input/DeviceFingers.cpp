/*
 * Turns key, button and stick changes into queued touches. An arrow or the stick updates its
 * device's one thumb, which is then placed anew on the pad, while a press puts down a finger of
 * its own at the first control that has a place. Each finger's last position is remembered, so its
 * end is reported there even if the control has moved or gone. Ids are taken when a finger goes
 * down and given back once its end is queued.
 */
#include "engine/input/DeviceFingers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

DeviceBinding arrowOf(PadArrow a) { return {a, {}}; }
DeviceBinding pressOf(std::vector<Control> controls) { return {std::nullopt, std::move(controls)}; }

struct KeyRow {
    const char* name;  // SDL's key name, lower case
    DeviceBinding binding;
};

// Built on the first call and searched row by row. Keys that share a control, such as escape and
// m, still count as separate presses, so holding both puts two fingers on it.
const std::vector<KeyRow>& keyTable() {
    static const std::vector<KeyRow> rows = {
        {"up", arrowOf(PadArrow::Up)},
        {"w", arrowOf(PadArrow::Up)},
        {"down", arrowOf(PadArrow::Down)},
        {"s", arrowOf(PadArrow::Down)},
        {"left", arrowOf(PadArrow::Left)},
        {"a", arrowOf(PadArrow::Left)},
        {"right", arrowOf(PadArrow::Right)},
        {"d", arrowOf(PadArrow::Right)},
        {"j", pressOf({Control::Attack})},
        {"k", pressOf({Control::Block})},
        {"l", pressOf({Control::Dash})},
        {"u", pressOf({Control::Skill1})},
        {"i", pressOf({Control::Skill2})},
        {"o", pressOf({Control::Skill3})},
        {"p", pressOf({Control::QuickUse})},
        {"escape", pressOf({Control::Menu})},
        {"m", pressOf({Control::Menu})},
        {"space", pressOf({Control::ReadOn})},
        {"return", pressOf({Control::ReadOn})},
        {"keypad enter", pressOf({Control::ReadOn})},
    };
    return rows;
}

const char* padButtonName(PadButton b) {
    switch (b) {
        case PadButton::A: return "a";
        case PadButton::B: return "b";
        case PadButton::X: return "x";
        case PadButton::Y: return "y";
        case PadButton::Back: return "back";
        case PadButton::Start: return "start";
        case PadButton::LeftShoulder: return "leftshoulder";
        case PadButton::RightShoulder: return "rightshoulder";
        case PadButton::DpadUp: return "dpup";
        case PadButton::DpadDown: return "dpdown";
        case PadButton::DpadLeft: return "dpleft";
        case PadButton::DpadRight: return "dpright";
    }
    return "";
}

Point unitOf(PadArrow a) {
    switch (a) {
        case PadArrow::Up: return {0, -1};
        case PadArrow::Down: return {0, 1};
        case PadArrow::Left: return {-1, 0};
        case PadArrow::Right: return {1, 0};
    }
    return {0, 0};
}

bool horizontal(PadArrow a) { return a == PadArrow::Left || a == PadArrow::Right; }

}  // namespace

std::optional<DeviceBinding> keyBinding(std::string_view keyName) {
    const std::string name = lowered(keyName);
    for (const auto& row : keyTable())
        if (name == row.name) return row.binding;
    return std::nullopt;
}

std::optional<DeviceBinding> padBinding(PadButton button) {
    switch (button) {
        // A reads a dialogue on while one is up, and attacks otherwise.
        case PadButton::A: return pressOf({Control::ReadOn, Control::Attack});
        case PadButton::B: return pressOf({Control::Block});
        case PadButton::X: return pressOf({Control::Skill1});
        case PadButton::Y: return pressOf({Control::Skill2});
        case PadButton::RightShoulder: return pressOf({Control::Skill3});
        case PadButton::LeftShoulder: return pressOf({Control::QuickUse});
        case PadButton::Start: return pressOf({Control::Menu});
        case PadButton::DpadUp: return arrowOf(PadArrow::Up);
        case PadButton::DpadDown: return arrowOf(PadArrow::Down);
        case PadButton::DpadLeft: return arrowOf(PadArrow::Left);
        case PadButton::DpadRight: return arrowOf(PadArrow::Right);
        case PadButton::Back: return std::nullopt;
    }
    return std::nullopt;
}

// The name is lowered for the press key too, so a press of "J" is lifted by a release of "j".
bool DeviceFingers::key(std::string_view keyName, bool down) {
    auto b = keyBinding(keyName);
    if (!b) return false;
    if (b->arrow)
        arrow(kKeyboard, *b->arrow, down);
    else
        press({kKeyboard, lowered(keyName)}, *b, down);
    return true;
}

void DeviceFingers::padButton(int pad, PadButton button, bool down) {
    auto b = padBinding(button);
    if (!b) return;
    if (b->arrow)
        arrow(pad, *b->arrow, down);
    else
        press({pad, padButtonName(button)}, *b, down);
}

void DeviceFingers::padStick(int pad, float x, float y) {
    Thumb& t = thumbs_[pad];
    // A stick at (0.2, 0.2) has length 0.28 and is dropped, so the thumb falls back to arrows
    // still held or lifts. This also keeps the length that moveThumb divides by above zero.
    if (std::hypot(x, y) < kStickDeadZone)
        t.stick.reset();
    else
        t.stick = Point{x, y};
    moveThumb(t);
}

// A release is looked up by key alone and ends the touch at the remembered place, without asking
// where the control is now. A press that found no control leaves nothing in presses_, so its
// release does nothing.
void DeviceFingers::press(const PressKey& key, const DeviceBinding& b, bool down) {
    auto held = presses_.find(key);
    if (!down) {
        if (held == presses_.end()) return;
        touch_.queue(TouchPhase::Ended, held->second.id, held->second.at.x, held->second.at.y);
        freeId(held->second.id);
        presses_.erase(held);
        return;
    }
    if (held != presses_.end()) return;  // already down
    for (Control c : b.controls) {
        auto at = points_.centre(c);
        if (!at) continue;
        const int id = takeId();
        touch_.queue(TouchPhase::Began, id, at->x, at->y);
        presses_[key] = {id, *at};
        return;
    }
}

void DeviceFingers::arrow(int device, PadArrow a, bool down) {
    Thumb& t = thumbs_[device];
    // Erasing first keeps each arrow in the list once and moves a repeated one to the end. With
    // Left then Up held, letting go of Up leaves Left as the latest, and the thumb slides back to
    // it.
    std::erase(t.held, a);
    if (down) t.held.push_back(a);
    moveThumb(t);
}

// Works out where the thumb belongs, the stick outranking held arrows, then queues what takes it
// there from t.id and t.at: down, moved, lifted or nothing. It runs only on input, so a pad that
// is placed, moved or ended meanwhile counts from the device's next change.
void DeviceFingers::moveThumb(Thumb& t) {
    auto pad = points_.pad();
    std::optional<Point> target;
    if (pad) {
        Point dir{0, 0};
        if (t.stick) {
            const Point s = *t.stick;
            if (pad->diagonals) {
                const float len = std::hypot(s.x, s.y);
                dir = {s.x / len, s.y / len};
            } else {
                // Without diagonals the longer axis wins and a tie goes to the horizontal: (0.5,
                // -0.4) becomes right, and so does (0.5, 0.5).
                dir = std::fabs(s.x) >= std::fabs(s.y) ? Point{s.x < 0 ? -1.f : 1.f, 0}
                                                         : Point{0, s.y < 0 ? -1.f : 1.f};
            }
        } else if (!t.held.empty()) {
            const PadArrow latest = t.held.back();
            dir = unitOf(latest);
            if (pad->diagonals) {
                // The latest arrow of the other axis joins it: a thumb between the two.
                for (auto it = t.held.rbegin(); it != t.held.rend(); ++it) {
                    // An arrow on the latest one's axis is passed over, so Left then Right gives
                    // plain right.
                    if (horizontal(*it) == horizontal(latest)) continue;
                    const Point other = unitOf(*it);
                    // The factor is 1 over the square root of 2, which keeps a diagonal at the
                    // same reach. Up then Right on a pad at (60, 220) with reach 60 aims at about
                    // (102.4, 177.6).
                    dir = {(dir.x + other.x) * 0.70710678f, (dir.y + other.y) * 0.70710678f};
                    break;
                }
            }
        }
        if (dir.x != 0 || dir.y != 0) target = Point{pad->centre.x + dir.x * pad->reach, pad->centre.y + dir.y * pad->reach};
        if (target && t.id < 0) {
            // Down at the pad's centre, then onto the arrow: a pad that is drawn
            // where the thumb lands is drawn at its place, and a locked one sees
            // the thumb slide onto the arrow.
            t.id = takeId();
            touch_.queue(TouchPhase::Began, t.id, pad->centre.x, pad->centre.y);
            t.at = pad->centre;
        }
    }
    if (!target) {
        if (t.id >= 0) {
            touch_.queue(TouchPhase::Ended, t.id, t.at.x, t.at.y);
            freeId(t.id);
            t.id = -1;
        }
        return;
    }
    if (target->x != t.at.x || target->y != t.at.y) {
        t.at = *target;
        touch_.queue(TouchPhase::Moved, t.id, t.at.x, t.at.y);
    }
}

// Dropping the whole thumb forgets its held arrows and stick too, so a key still down brings no
// finger back until it is reported down again.
void DeviceFingers::cancelDevice(int device) {
    if (auto t = thumbs_.find(device); t != thumbs_.end()) {
        if (t->second.id >= 0) {
            touch_.queue(TouchPhase::Cancelled, t->second.id, t->second.at.x, t->second.at.y);
            freeId(t->second.id);
        }
        thumbs_.erase(t);
    }
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (it->first.first != device) {
            ++it;
            continue;
        }
        touch_.queue(TouchPhase::Cancelled, it->second.id, it->second.at.x, it->second.at.y);
        freeId(it->second.id);
        it = presses_.erase(it);
    }
}

void DeviceFingers::padGone(int pad) { cancelDevice(pad); }

void DeviceFingers::cancelAll() {
    // The devices are listed first because cancelDevice erases from both maps. One listed twice
    // does no harm: the second call finds nothing left.
    std::vector<int> devices;
    for (const auto& [d, t] : thumbs_) devices.push_back(d);
    for (const auto& [k, p] : presses_) devices.push_back(k.first);
    for (int d : devices) cancelDevice(d);
}

void DeviceFingers::clear() {
    thumbs_.clear();
    presses_.clear();
    ids_.clear();
}

std::size_t DeviceFingers::fingersDown() const { return ids_.size(); }

// Gives the lowest id from kFirstId that is not held: with 1000 and 1002 down it returns 1001. A
// freed id can be reused at once, since its end is queued ahead of the new Began.
int DeviceFingers::takeId() {
    int id = kFirstId;
    while (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) ++id;
    ids_.push_back(id);
    return id;
}

void DeviceFingers::freeId(int id) { std::erase(ids_, id); }

}  // namespace engine
