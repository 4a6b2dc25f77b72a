// The league shop page: fourteen cards that hand the tapped offer to the game
// scene's purchase prompt, and the points label that prompt updates.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/camp/LeagueShop.h"
#include "game/camp/Quest.h"
#include "game/camp/QuestModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"

namespace game {
namespace {

constexpr float kPointsX = static_cast<float>(W) - 165, kPointsY = 48;
// The reward's picture is drawn within this square of its card.
constexpr float kPicBox = 72;

}  // namespace

void Quest::LoadShop() {
    LeagueModule& m = League();
    ServiceScreen& s = m.screen;
    if (!s.shown()) return;
    s.clean();
    m.ScreenDepth = LeagueDepth::Page;
    m.PointsLabel = serviceText(s.ListLayer(), PointsLabelText(PlayerData), 14, kPointsX, kPointsY);
    m.PointsLabel->setName("points label");
    if (s.TitleText()) s.TitleText()->setText("Ruvevezur Uzediz Shop");

    const std::vector<LeagueShopItem> offer = LeagueShopItems();
    auto strip = s.strip(offer.size());
    for (std::size_t i = 0; i < offer.size(); ++i) {
        const LeagueShopItem& item = offer[i];
        const float x = s.cardX(i), y = ServiceScreen::kFaceY;
        const float half = ServiceScreen::kCardSize / 2;
        auto face = s.card(strip, i, true);
        face->setName(item.Name);
        auto pic = engine::Image::create(strip->content(), item.Pic);
        fitInto(pic, kPicBox);
        pic->setPosition(x, y);
        s.cardText(strip, item.Name, 14, x, y - half - 12);
        s.cardText(strip, formatNumber(item.Cost) + " Adventure Points", 14, x, y + half + 14);
        s.listScope() += face->addTapListener([item](engine::TapEvent&) {
            // The game scene's prompt weighs the price against the points.
            if (GameBoardPtr gb = League().gameBoard("BuyShopItem")) {
                gb->ShopItemToBuy = item;
                gb->BuyShopItem = true;
            }
            return true;
        });
    }
}

void Quest::UpdatePoints() {
    LeagueModule& m = League();
    if (!m.PointsLabel || m.PointsLabel->removed()) return;
    m.PointsLabel->setText(PointsLabelText(PlayerData));
}

}  // namespace game
