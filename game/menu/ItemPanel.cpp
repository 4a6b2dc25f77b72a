/*
 * Draws a record's panel from the texts and colours that PanelLines works out. DrawItemPanel sets
 * up the frame, the optional trash icon, the foot strip and the scrolling area, then fills the
 * scrolling content through plainLines or gearLines. Both put the picture in the top left corner,
 * let headBeside place the head lines next to it, and run the other lines down the panel with a
 * LineWriter. The returned view holds the foot's bounds, from which addButton places the caller's
 * buttons.
 */
#include "game/menu/ItemPanel.h"

#include <algorithm>

#include "game/core/GameState.h"
#include "game/menu/LookPreview.h"

namespace game {
namespace {

constexpr float kLineSize = 12, kNameSize = 14, kButtonSize = 14;
constexpr float kGap = 3;
// Left edge of the head lines: the frame's width and a gap of 6, so 62 for a 56-point frame.
constexpr float kBesideFrame = kLookFrameSize + 6;

// Lays the panel's lines top to bottom in the scrolling content.
class LineWriter {
public:
    LineWriter(engine::GroupPtr content, float width) : content_(std::move(content)), width_(width) {}

    float y() const { return y_; }
    void moveTo(float y) { y_ = y; }

    // Moves on by the text's measured height plus the gap, so a text that wraps pushes down what
    // follows instead of being overdrawn.
    std::shared_ptr<engine::Text> line(const std::string& text, float size = kLineSize) {
        auto t = MenuText(content_, text, size, 0, y_, width_);
        y_ += t->height() + kGap;
        return t;
    }
    // The label, then its value as a text of its own, so only the value takes the colour.
    void value(const PanelValue& v) {
        auto value = MenuValueText(content_, v.label, v.value, v.colour, kLineSize, 0, y_, width_);
        value->setName(v.label);
        y_ += value->height() + kGap;
    }

private:
    engine::GroupPtr content_;
    float width_;
    float y_ = 0;
};

// Beside the frame image: two head lines; the lines below start under whichever is lower.
float headBeside(const engine::GroupPtr& content, float width, const std::string& first, float firstSize,
                 const std::string& second) {
    // Keeps the wrapping width at 1 or more when the panel is no wider than the frame and its gap.
    const float wrap = std::max(1.f, width - kBesideFrame);
    auto a = MenuText(content, first, firstSize, kBesideFrame, 4, wrap);
    float bottom = 4 + a->height();
    if (!second.empty()) {
        auto b = MenuText(content, second, kLineSize, kBesideFrame, bottom + 2, wrap);
        bottom += 2 + b->height();
    }
    // With a 56-point frame, head lines ending at 40 give 60, just under the frame; head lines
    // ending at 70 give 74, just under the text.
    return std::max(kLookFrameSize, bottom) + 4;
}

// The writer starts below the head lines, and lines that are skipped do not move it, so an absent
// flavor or tier line leaves no hole.
void gearLines(const GearLines& g, ItemKind kind, const ItemRecord& shown, const ItemPanelStyle& style,
               const engine::GroupPtr& content, float width, ItemPanelView& view) {
    view.look = LookOnFrame(content, kind, shown.Skin.value_or(""), kLookFrameSize / 2, kLookFrameSize / 2);
    LineWriter w(content, width);
    w.moveTo(headBeside(content, width, g.level, kLineSize, g.name));
    if (!g.flavor.empty()) w.line(g.flavor);
    if (style.tierLines) w.line(g.tier);
    for (const PanelValue& v : g.figures) w.value(v);
    if (style.tierLines) w.line(g.statTotal);
    for (const PanelValue& v : g.stats) w.value(v);
    for (const std::string& s : g.skill) w.line(s);
}

bool hasStat(const ItemRecord& piece, const std::string& stat) {
    if (piece.Stats)
        for (const StatRecord& s : *piece.Stats)
            if (s.Stat == stat) return true;
    return false;
}

// The stat lines stand in the order of the shown piece's stats, one each.
void dropUnsharedStats(GearLines& g, const ItemRecord& shown, const ItemRecord& reference) {
    // Line i of g.stats belongs to stat i of the shown piece, so this must run before the lines
    // are reordered or filtered otherwise. The caller tests shown.Stats first, as it is
    // dereferenced here. A piece with Str and Agi beside a worn one with Str alone keeps just the
    // Str line.
    std::vector<PanelValue> kept;
    for (std::size_t i = 0; i < g.stats.size() && i < shown.Stats->size(); ++i)
        if (hasStat(reference, (*shown.Stats)[i].Stat)) kept.push_back(g.stats[i]);
    g.stats = std::move(kept);
}

void plainLines(const PlainLines& p, const engine::GroupPtr& content, float width) {
    auto frame = engine::Image::create(content, "GFX/infoback.png", kLookFrameSize, kLookFrameSize);
    // Anchored by its top left corner, the frame covers the content's origin, which puts the
    // picture's centre half a frame size in from both edges.
    frame->setAnchor(0, 0);
    if (!p.pic.empty()) {
        auto pic = engine::Image::create(content, p.pic);
        pic->setPosition(kLookFrameSize / 2, kLookFrameSize / 2);
    }
    LineWriter w(content, width);
    w.moveTo(headBeside(content, width, p.name, kNameSize, ""));
    if (!p.flavor.empty()) w.line(p.flavor);
    if (!p.desc.empty()) w.line(p.desc);
}

}  // namespace

std::shared_ptr<engine::Sprite> LookOnFrame(const engine::GroupPtr& parent, ItemKind kind, const std::string& skin,
                                            float x, float y, float size) {
    auto frame = engine::Image::create(parent, "GFX/infoback.png", size, size);
    frame->setPosition(x, y);
    // The frame is already drawn at this point, so an unknown skin still leaves it in place and
    // the null result only says that there is no look on it.
    const std::optional<LookPreview> preview = LookPreviewFor(kind, skin);
    if (!preview) return nullptr;
    auto s = makeSprite(parent, *preview->set);
    // The sequence has to be set before the fit below, which is measured on the sheet frame the
    // sprite shows at that moment.
    s->setSequence(preview->sequence);
    s->play();
    // Every look fills the frame alike: a knife is drawn larger, a staff smaller.
    const LookFit fit = s->sheet() ? FitLookInFrame(s->sheet()->frame(s->sheetFrame()), size) : LookFit{};
    s->setScale(fit.scale, fit.scale);
    s->setPosition(x + fit.dx, y + fit.dy);
    return s;
}

// In a foot 200 wide, Left is centred at 50 and Right at 150, each 94 wide, with 6 between them;
// Whole is 194 wide. The height is the foot's less 6, so 26 for the default foot of 32.
std::shared_ptr<engine::RoundedRect> ItemPanelView::addButton(const std::string& label, FootPlace where) const {
    const float w = foot.xMax - foot.xMin, h = foot.yMax - foot.yMin;
    const float cy = foot.yMin + h / 2, bh = std::max(10.f, h - 6);
    switch (where) {
        case FootPlace::Left: return MenuButton(frame.group, label, foot.xMin + w / 4, cy, w / 2 - 6, bh, kButtonSize);
        case FootPlace::Right:
            return MenuButton(frame.group, label, foot.xMin + 3 * w / 4, cy, w / 2 - 6, bh, kButtonSize);
        case FootPlace::Whole: break;
    }
    return MenuButton(frame.group, label, foot.xMin + w / 2, cy, w - 6, bh, kButtonSize);
}

ItemPanelView DrawItemPanel(const engine::GroupPtr& layer, const ItemRecord& shown, const ItemRecord* reference,
                            const ItemPanelStyle& style) {
    ItemPanelView view;
    constexpr float kTrashSize = 18;
    view.frame = MenuPanel(layer, style.title, style.area, style.trash ? kTrashSize + 6 : 0);
    const engine::Bounds& in = view.frame.inner;
    if (style.trash) {
        view.trash = engine::Image::create(view.frame.group, "GFX/trash.png", kTrashSize, kTrashSize);
        const float titleRight = view.frame.title->x() + view.frame.title->measuredWidth() / 2;
        // The icon starts 4 to the right of the title text. Its centre stays at least 12 inside
        // the area's right edge, so a long title cannot push it out of the panel.
        view.trash->setPosition(std::min(titleRight + 4 + kTrashSize / 2, style.area.xMax - 12), style.area.yMin);
        view.trash->setName("trash");
    }
    view.foot = {in.xMin, in.yMax - style.footHeight, in.xMax, in.yMax};

    // The scrolling area ends where the foot begins, but keeps a height of at least 10 even if the
    // foot takes up the whole inside.
    view.scroll = VerticalScroll(view.frame.group, {in.xMin, in.yMin, in.xMax, std::max(in.yMin + 10, view.foot.yMin)});
    const engine::GroupPtr& content = view.scroll->content();
    // Leave the scroll bar its own strip.
    const float width = view.scroll->width() - 6;

    ItemPanelLines lines = PanelLines(shown, reference, Compendium, CL);
    // Filtering comes before drawing, because the height of each line depends on those above it.
    if (style.sharedStatsOnly && reference && lines.gear && shown.Stats) dropUnsharedStats(*lines.gear, shown, *reference);
    if (lines.plain) plainLines(*lines.plain, content, width);
    else if (lines.gear) gearLines(*lines.gear, lines.kind, shown, style, content, width, view);
    else engine::Image::create(content, "GFX/infoback.png", kLookFrameSize, kLookFrameSize)->setAnchor(0, 0);
    return view;
}

}  // namespace game
