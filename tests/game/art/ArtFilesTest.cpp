// Every image the game loads is in the built resources, at the size its users expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "game/anim/LookLists.h"
#include "game/data/FrameRoles.h"
#include "game/data/SheetDescriptor.h"
#include "tools/artgen/StaticImageList.h"

namespace {

const std::string kResources = DC_DEFAULT_RESOURCE_DIR;

struct Size { int w = -1, h = -1; };

// Width and height from a PNG's header; (-1, -1) when the file is missing or no PNG.
Size pngSize(const std::string& resourcePath) {
    std::ifstream in(kResources + "/" + resourcePath, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, head)) return {};
    auto be = [&](int at) { return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]); };
    return {be(16), be(20)};
}

}  // namespace

TEST(ArtFiles, EveryFixedImageExistsAtItsSize) {
    for (const auto& e : artgen::kStaticImages) {
        Size s = pngSize(e.path);
        EXPECT_EQ(s.w, e.width) << e.path;
        EXPECT_EQ(s.h, e.height) << e.path;
    }
}

TEST(ArtFiles, EveryArmorIconAndItemPictureExists) {
    std::set<std::string> paths;
    for (const auto& row : game::armorIconRows()) paths.insert(row.base);
    EXPECT_EQ(paths.size(), 71u);
    EXPECT_TRUE(paths.count("GFX/Items/armor_treasurehunter.png"));

    std::ifstream in(kResources + "/content/items.json");
    ASSERT_TRUE(in) << "the item database is not in the resources";
    nlohmann::json items = nlohmann::json::parse(in);
    size_t pics = 0;
    for (const auto& it : items)
        if (it.contains("Pic") && it["Pic"].is_string()) paths.insert(it["Pic"].get<std::string>()), ++pics;
    EXPECT_GT(pics, 0u);

    for (const auto& p : paths) {
        Size s = pngSize(p);
        EXPECT_GT(s.w, 0) << p << " is missing";
        EXPECT_GT(s.h, 0) << p;
    }
}

// Every picture an item names, by its field: an inventory icon, or the shot of a
// ranged weapon, whose picture is also its hit box, so it must be one shot's size
// and not a sheet of many. A new field naming a picture must say what it is for.
TEST(ArtFiles, EveryImageAnItemNamesExistsAtASizeForItsUse) {
    struct Use {
        int least, most;
    };
    const std::map<std::string, Use> uses = {{"Pic", {32, 32}}, {"Projectile", {8, 32}}};
    std::ifstream in(kResources + "/content/items.json");
    ASSERT_TRUE(in) << "the item database is not in the resources";
    const nlohmann::json items = nlohmann::json::parse(in);
    std::map<std::string, int> named;
    for (const auto& it : items) {
        ASSERT_TRUE(it.is_object());
        for (const auto& [field, value] : it.items()) {
            if (!value.is_string() || value.get<std::string>().find(".png") == std::string::npos) continue;
            const std::string path = value.get<std::string>();
            const std::string who = it.value("Name", "?") + "'s " + field + " " + path;
            const auto use = uses.find(field);
            if (use == uses.end()) {
                ADD_FAILURE() << who << ": a picture of no known use";
                continue;
            }
            ++named[field];
            const Size sz = pngSize(path);
            EXPECT_GT(sz.w, 0) << who << " is not among the built resources";
            if (sz.w <= 0) continue;
            EXPECT_GE(std::min(sz.w, sz.h), use->second.least) << who << " is " << sz.w << " x " << sz.h;
            EXPECT_LE(std::max(sz.w, sz.h), use->second.most) << who << " is " << sz.w << " x " << sz.h;
        }
        if (it.value("AType", "") == "Ranged") {
            EXPECT_TRUE(it.contains("Projectile")) << it.value("Name", "?");
        }
    }
    EXPECT_GT(named["Pic"], 0);
    EXPECT_GT(named["Projectile"], 0);
}

TEST(ArtFiles, EverySheetImageHasItsDescriptorsSizeAndArtInEveryRectangle) {
    for (const std::string& name : game::DATA::allNames()) {
        const game::SheetDescriptor* d = game::DATA::load(name);
        ASSERT_NE(d, nullptr) << name;
        Size s = pngSize(d->imagePath());
        ASSERT_EQ(s.w, d->sheet.sheetContentWidth) << d->imagePath();
        ASSERT_EQ(s.h, d->sheet.sheetContentHeight) << d->imagePath();

        // A rectangle with nothing drawn in it would show an invisible sprite.
        engine::Pixels px;
        ASSERT_TRUE(engine::TextureCache::loadPixels(kResources + "/" + d->imagePath(), px)) << name;
        const game::SheetLayout* layout = game::DATA::layout(name);
        ASSERT_NE(layout, nullptr) << name;
        for (size_t i = 0; i < d->sheet.frames.size(); ++i) {
            const game::SheetFrame& f = d->sheet.frames[i];
            if (layout->frames[i].empty || (f.width == 1 && f.height == 1)) continue;
            int opaque = 0;
            for (int y = f.y; y < f.y + f.height; ++y)
                for (int x = f.x; x < f.x + f.width; ++x) opaque += px.alphaAt(x, y) > 0;
            EXPECT_GT(opaque, f.width * f.height / 50) << name << " frame " << i + 1 << " is (nearly) empty";
        }
    }
}

TEST(ArtFiles, ImagesKeepTransparentPixelsClear) {
    // The gaps between packed rectangles stay empty, so a frame never picks up its
    // neighbour's pixels when the renderer filters.
    const game::SheetDescriptor* d = game::DATA::load("armor_chainmail");
    ASSERT_NE(d, nullptr);
    engine::Pixels px;
    ASSERT_TRUE(engine::TextureCache::loadPixels(kResources + "/" + d->imagePath(), px));
    std::vector<bool> inside(static_cast<size_t>(px.width * px.height), false);
    for (const auto& f : d->sheet.frames)
        for (int y = f.y; y < f.y + f.height; ++y)
            for (int x = f.x; x < f.x + f.width; ++x) inside[static_cast<size_t>(y * px.width + x)] = true;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (!inside[static_cast<size_t>(y * px.width + x)]) {
                ASSERT_EQ(px.alphaAt(x, y), 0) << x << "," << y;
            }
}

TEST(ArtFiles, NoTwoEquipmentLooksShareAPicture) {
    // Each look must be told apart in the menus: its first frame differs from every
    // other look's of the same family.
    for (const std::string prefix : {"armor_", "weapon_", "shield_"}) {
        std::map<std::vector<std::uint8_t>, std::string> seen;
        for (const std::string& name : game::DATA::allNames()) {
            if (name.rfind(prefix, 0) != 0) continue;
            const game::SheetDescriptor* d = game::DATA::load(name);
            engine::Pixels px;
            ASSERT_TRUE(engine::TextureCache::loadPixels(kResources + "/" + d->imagePath(), px)) << name;
            // The first frame with a picture (a hidden blade shows nothing until it swings).
            const game::SheetFrame* f = nullptr;
            for (const auto& fr : d->sheet.frames)
                if (fr.width > 1) { f = &fr; break; }
            ASSERT_NE(f, nullptr) << name;
            std::vector<std::uint8_t> key;
            for (int y = f->y; y < f->y + f->height; ++y)
                for (int x = f->x; x < f->x + f->width; ++x)
                    for (int k = 0; k < 4; ++k) key.push_back(px.rgba[(static_cast<size_t>(y) * px.width + x) * 4 + k]);
            auto [it, fresh] = seen.emplace(std::move(key), name);
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        }
    }
}

TEST(ArtFiles, EachRaceCourseHasSceneryOfItsOwn) {
    std::set<std::string> pictures;
    for (int k = 1; k <= 5; ++k) {
        const std::string path = "GFX/Race/backdrop" + std::to_string(k) + ".png";
        std::ifstream in(kResources + "/" + path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        pictures.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(pictures.size(), 5u) << "no two courses share a backdrop";
}
