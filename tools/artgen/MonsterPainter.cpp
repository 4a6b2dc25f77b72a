#include <cmath>
#include <string>

#include "tools/artgen/CreaturePainters.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/MonsterKit.h"

namespace artgen {
namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Groups that play round and round: their last frame leads back to the first, so the
// motion is a cycle over the frames rather than a sweep from start to end.
bool loops(const std::string& g) {
    return g == "idle" || g == "move right" || g == "pulse" || g == "walk down" || g == "ready";
}

}  // namespace

void paintMonster(Canvas& c, Box box, const std::string& s, const std::string& group, int step, float t,
                  int groupSize, Box rest) {
    using namespace monster;
    if (rest.empty() || rest.w > box.w || rest.h > box.h || group == "large form") rest = box;
    // The resting figure keeps two rows free above it to rise into while it breathes.
    int spare = loops(group) && rest.h >= 20 ? 2 : 0;
    float w = rest.w - 2.f, h = rest.h - 2.f - spare;
    float cx = box.x + box.w / 2.f;
    Fig f{c, cx - w / 2, box.y + box.h - 1 - h, w, h, 0, 0, 0, 0, false, 0, 0, {}, 1};
    f.room = (box.w - 2 - w) / 2;
    f.rise = f.y0 - (box.y + 1);
    f.group = group;
    f.step = step;
    f.t = t;
    f.right = group == "move right";
    if (loops(group)) {
        float p = groupSize > 0 ? static_cast<float>(step - 1) / static_cast<float>(groupSize) : 0.f;
        f.breath = 0.5f - 0.5f * std::cos(p * kTau);
        f.sway = std::sin(p * kTau);
    }
    bool attack = group == "attack" || group.rfind("cast", 0) == 0 || group == "suck";
    if (attack) f.act = std::sin(std::min(1.f, t) * 3.14159f);
    if (group == "bone") f.act = t < 0.8f ? t * 1.25f : 0.f;
    // A figure moving right leans into it: keep its feet where they are and leave the
    // top room to tip over.
    float lean = f.right ? std::min(3.f, box.w * 0.08f) : 0.f;
    if (f.right && !has(s, "bat")) f.w -= lean;

    if (s == "monster_rasteslime") rasteslime(f);
    else if (s == "monster_zuro") zuro(f);
    else if (s == "monster_dovuz") dovuz(f);
    else if (s == "monster_krystal") krystal(f);
    else if (has(s, "slime")) slime(f, s);
    else if (has(s, "bat")) bat(f);
    else if (has(s, "elemental")) frostElemental(f);
    else if (has(s, "flyskull")) skullFlyer(f);
    else if (has(s, "guardian")) golem(f);
    else if (has(s, "homalice")) ghost(f);
    else if (has(s, "redeye")) floatingEye(f);
    else if (has(s, "muncher")) muncher(f);
    else if (has(s, "spider")) spider(f, has(s, "widow"));
    else if (has(s, "imp")) imp(f, has(s, "mage"));
    else if (has(s, "orc")) orc(f, s);
    else skeleton(f, s);
    if (f.right && !has(s, "bat")) leanRight(c, box, lean);
    c.outline();
    aura(f, s);
}

void paintMonsterFrame(Canvas& c, const FrameJob& job) {
    paintMonster(c, job.box, job.sheet, job.role->group, job.role->step, job.t(), job.groupSize, job.firstBox);
}

}  // namespace artgen
