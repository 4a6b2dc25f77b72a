// The camp's news board: the game's own release notes, read-only, in a panel that
// scrolls.
#include "engine/widgets/ScrollView.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"
#include "game/menu/NewsText.h"

namespace game {
namespace {

constexpr engine::Bounds kNewsPanel{118, 18, 474, 314};
constexpr float kTextWidth = 300, kTextLeft = 14, kFirstTop = 10;
// An empty line still takes a row, so paragraphs stand apart.
constexpr float kEmptyLine = 14;

}  // namespace

std::vector<std::string> NewsLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string rest = text;
    for (std::size_t cut; !rest.empty() && (cut = rest.find('\n')) != std::string::npos; rest.erase(0, cut + 1))
        lines.push_back(rest.substr(0, cut));
    return lines;
}

void MenuModule::News(const FlagBoardPtr& uiGroup) {
    if (!uiGroup || uiGroup->removed()) return;
    // 1. and 2.
    makeLayers(uiGroup, MenuScreen::News);
    uiGroup->mode = "Pause";
    playMenuSound(MenuSound::Beep);
    // 3.
    ModalBackdrop(BaseLayer, baseScope_);
    const PanelFrame p = MenuPanel(BaseLayer, "News", kNewsPanel);
    footButton("X", [this] {
        playMenuSound(MenuSound::Beep);
        MenuClose();
    });
    auto view = VerticalScroll(BaseLayer, p.inner, 10);
    view->setName("news");
    // 4. Each line a block of its own; a wrapped line pushes the next one down.
    float top = kFirstTop;
    for (const std::string& line : NewsLines(kNewsText)) {
        auto t = MenuText(view->content(), ExpandTabs(line), 12, kTextLeft, top, kTextWidth);
        top += line.empty() ? kEmptyLine : t->height();
    }
}

std::string ExpandTabs(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') out += "    ";
        else out += c;
    }
    return out;
}

}  // namespace game
