/*
 * Checks packed sprite sheet data, first by rules that hold for each sheet and then by fixed
 * values for named ones. problemsOf turns one descriptor into a list of complaints, and the first
 * test runs it over the names from game::DATA::allNames(). The later tests load sheets by name and
 * pin their counts, cells, shared rectangles, frame names, paths, roles and image sizes. Frame
 * numbers in the tables and messages count from 1 while the frames vector counts from 0, which is
 * why lookups subtract 1. The tests only read the records, through const pointers, so they do not
 * depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "game/data/FrameRoles.h"
#include "game/data/SheetDescriptor.h"

using game::SheetDescriptor;
using game::SheetFrame;

namespace {

// v & (v - 1) clears the lowest set bit, so it is 0 only when a single bit was set: 64 & 63 is 0,
// but 96 & 95 is 64. Zero would pass that test too, so lo has to be at least 1.
bool powerOfTwoIn(int v, int lo, int hi) { return v >= lo && v <= hi && (v & (v - 1)) == 0; }

// The cell is the full picture before its blank border was cut off. A trimmed frame keeps that
// size in its source fields; an untrimmed one is its own cell. The optional is read only after
// trimmed() says yes.
int cellW(const SheetFrame& f) { return f.trimmed() ? *f.sourceWidth : f.width; }
int cellH(const SheetFrame& f) { return f.trimmed() ? *f.sourceHeight : f.height; }

// A 1 x 1 rectangle marks a frame with nothing to draw. It breaks the multiple-of-4 rule for real
// pictures, so problemsOf has to sort it out before it checks sizes.
bool isEmptyFrame(const SheetFrame& f) { return f.width == 1 && f.height == 1; }

// The source offsets are left out on purpose: two frames may draw the same pixels at different
// places in their cells and still count as one picture, as frames 4 and 6 of skill_bs do.
auto rectKey(const SheetFrame& f) { return std::make_tuple(f.x, f.y, f.width, f.height); }

// Every property a packed sheet must have, as a list of complaints.
std::vector<std::string> problemsOf(const SheetDescriptor& d) {
    std::vector<std::string> out;
    // Frame 0 in a message means the sheet as a whole, since real frames are numbered from 1.
    auto bad = [&](int frame, const std::string& what) {
        std::ostringstream s;
        s << d.name << " frame " << frame << ": " << what;
        out.push_back(s.str());
    };
    const auto& sh = d.getSheet();
    int W = sh.sheetContentWidth, H = sh.sheetContentHeight;
    if (!powerOfTwoIn(W, 16, 1024) || !powerOfTwoIn(H, 16, 1024)) bad(0, "image size not a power of two 16..1024");
    if (sh.frames.size() < 2 || sh.frames.size() > 42) bad(0, "frame count outside 2..42");
    if (d.frameIndex.size() != sh.frames.size()) bad(0, "frameIndex size differs from frame count");
    // A set drops duplicates, so n distinct positions with lowest 1 and highest n can only be
    // 1..n. With three frames, positions 1, 2, 2 leave a set of two and are reported.
    std::set<int> positions;
    for (const auto& [name, pos] : d.frameIndex) positions.insert(pos);
    if (positions.size() != sh.frames.size() || *positions.begin() != 1 ||
        *positions.rbegin() != static_cast<int>(sh.frames.size()))
        bad(0, "frameIndex positions are not exactly 1..n");

    // Maps each distinct rectangle to the number, from 1, of the first frame that used it.
    std::map<std::tuple<int, int, int, int>, int> firstWithRect;
    for (size_t i = 0; i < sh.frames.size(); ++i) {
        const SheetFrame& f = sh.frames[i];
        int n = static_cast<int>(i) + 1;
        // The four source fields belong together: a frame has all of them or none. A mix is
        // reported on its own, because trimmed() alone would not tell which field is absent.
        bool allSource = f.sourceX && f.sourceY && f.sourceWidth && f.sourceHeight;
        bool noSource = !f.sourceX && !f.sourceY && !f.sourceWidth && !f.sourceHeight;
        if (!allSource && !noSource) bad(n, "source fields come partly");
        if (f.width < 1 || f.height < 1) bad(n, "empty rectangle");
        // Both edges count. In an image 128 wide, a 32 px frame at x 94 ends at 126 and passes,
        // while one at x 96 ends at 128 and is reported.
        if (f.x < 2 || f.y < 2 || f.x + f.width > W - 2 || f.y + f.height > H - 2)
            bad(n, "rectangle not inside the image with a 2 px margin");
        if (isEmptyFrame(f)) {
            // trimmed() is tested first, so that a frame without source fields is reported before
            // its offsets are read.
            if (!f.trimmed() || *f.sourceX != 0 || *f.sourceY != 0) bad(n, "empty frame not at source 0,0");
        } else {
            // These grid rules apply to real pictures only. The rectangle's position needs to be
            // even, while its size and its offset in the cell go in steps of 4.
            if (f.width % 4 || f.height % 4) bad(n, "size not a multiple of 4");
            if (f.x % 2 || f.y % 2) bad(n, "position not even");
            if (f.trimmed()) {
                if (*f.sourceX % 4 || *f.sourceY % 4) bad(n, "source offset not a multiple of 4");
                // The offset plus the trimmed size must stay within the cell. A picture 32 wide at
                // offset 8 ends at 40, which fits a 50 px cell.
                if (*f.sourceX < 0 || *f.sourceY < 0 || *f.sourceX + f.width > *f.sourceWidth ||
                    *f.sourceY + f.height > *f.sourceHeight)
                    bad(n, "picture reaches outside its cell");
            }
        }
        // Rectangles either coincide (a repeated picture) or keep 2 px apart.
        auto key = rectKey(f);
        // A repeated rectangle was already compared when its first frame came by. Without this
        // skip it would be reported as too close to its own twin.
        if (firstWithRect.count(key)) continue;
        for (const auto& [k, m] : firstWithRect) {
            const SheetFrame& g = sh.frames[m - 1];
            // A gap along one axis is enough. A frame at x 2 with width 32 ends at 34, so a
            // neighbour at x 36 passes, while one at x 35 must be clear of it vertically instead.
            bool apart = f.x + f.width + 2 <= g.x || g.x + g.width + 2 <= f.x ||
                         f.y + f.height + 2 <= g.y || g.y + g.height + 2 <= f.y;
            if (!apart) bad(n, "rectangle closer than 2 px to frame " + std::to_string(m));
        }
        // Stored after the comparisons, so a frame never meets itself, and each pair of distinct
        // rectangles is compared once, by the later frame.
        firstWithRect[key] = n;
    }
    // One cell size per sheet; untrimmed frames are exactly that cell.
    std::set<std::pair<int, int>> cells;
    for (size_t i = 0; i < sh.frames.size(); ++i) {
        // Index 38 is frame 39, the one frame with a larger cell, 200 x 200 against 96 x 96.
        // FamiliesHaveTheirCountsAndCells pins that size, so the exception does not go unchecked.
        if (d.name == "monster_zuro" && i == 38) continue;
        cells.insert({cellW(sh.frames[i]), cellH(sh.frames[i])});
    }
    // A sheet without frames gives no cell at all and is reported here as well.
    if (cells.size() != 1) bad(0, "more than one cell size");
    return out;
}

// Takes a frame number from 1. at() throws for a number past the end, and also for 0, because -1
// becomes a huge unsigned index.
std::pair<int, int> cellOf(const SheetDescriptor& d, int frame) {
    const SheetFrame& f = d.getSheet().frames.at(frame - 1);
    return {cellW(f), cellH(f)};
}

}  // namespace

TEST(Descriptors, EveryDescriptorIsAValidPackedSheet) {
    const auto& names = game::DATA::allNames();
    ASSERT_EQ(names.size(), 251u);  // 249 loaded + 2 that nothing loads
    std::vector<std::string> problems;
    for (const std::string& n : names) {
        const SheetDescriptor* d = game::DATA::load(n);
        // An ASSERT, since the lines below read through the pointer. The name check after it makes
        // sure that the record found under a name carries the same name.
        ASSERT_NE(d, nullptr) << n;
        EXPECT_EQ(d->name, n);
        auto p = problemsOf(*d);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    // The complaints of all sheets are joined into one message, so a single run shows everything
    // that is broken instead of stopping at the first bad sheet.
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(Descriptors, FamiliesHaveTheirCountsAndCells) {
    std::map<std::string, int> perFamily;
    for (const std::string& n : game::DATA::allNames()) {
        const SheetDescriptor* d = game::DATA::load(n);
        int frames = static_cast<int>(d->getSheet().frames.size());
        // rfind with start 0 can only match at position 0, which makes it a starts-with test that
        // does not search the rest of the name.
        auto starts = [&](const char* p) { return n.rfind(p, 0) == 0; };
        if (starts("armor_")) {
            ++perFamily["armor"];
            int want = n == "armor_bday" ? 29 : n == "armor_boss1" ? 24 : 16;
            EXPECT_EQ(frames, want) << n;
            EXPECT_EQ(cellOf(*d, 1), std::make_pair(96, 96)) << n;
        } else if (starts("shield_")) {
            ++perFamily["shield"];
            EXPECT_EQ(frames, 4) << n;
            EXPECT_EQ(cellOf(*d, 1), std::make_pair(96, 96)) << n;
        } else if (starts("weapon_")) {
            ++perFamily["weapon"];
            EXPECT_EQ(frames, 8) << n;
            // Weapons get no fixed cell check here, but each frame has to be trimmed, the empty
            // ones included.
            for (const SheetFrame& f : d->getSheet().frames) EXPECT_TRUE(f.trimmed()) << n;
        } else if (starts("fish_")) {
            ++perFamily["fish"];
            EXPECT_EQ(frames, 3) << n;
            EXPECT_EQ(cellOf(*d, 1), std::make_pair(50, 50)) << n;
        }
    }
    // The loop checks only names that are present, so a sheet lost from the list would pass it
    // unseen. These totals catch that.
    EXPECT_EQ(perFamily["armor"], 72);
    EXPECT_EQ(perFamily["shield"], 30);
    EXPECT_EQ(perFamily["weapon"], 64);  // with weapon_iron
    EXPECT_EQ(perFamily["fish"], 18);

    struct Row {
        const char* name;
        int frames, cellW, cellH;
    };
    const Row rows[] = {
        {"monster_zuro", 39, 96, 96}, {"monster_rasteslime", 9, 250, 250},
        {"monster_krystal", 18, 96, 96}, {"monster_slime_cold", 2, 96, 96},
        {"skin_dud", 33, 96, 96}, {"raredav", 16, 96, 96}, {"emi", 2, 96, 96},
        {"skill_divinejudgement", 11, 300, 300}, {"skill_lightning", 4, 450, 96},
        {"skill_thrust", 3, 100, 100}, {"skill_rage", 13, 96, 96}, {"skill_wave", 9, 300, 300},
        {"campfire", 4, 150, 150}, {"grass", 5, 32, 32}, {"splode", 8, 96, 96},
        {"fx_splode", 2, 96, 96}, {"fx_splash", 4, 96, 96}, {"fx_water", 3, 616, 300},
        {"tess_1", 42, 32, 32},
    };
    for (const Row& r : rows) {
        const SheetDescriptor* d = game::DATA::load(r.name);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(static_cast<int>(d->getSheet().frames.size()), r.frames) << r.name;
        EXPECT_EQ(cellOf(*d, 1), std::make_pair(r.cellW, r.cellH)) << r.name;
    }
    // The table looks at the cell of frame 1 only, so the odd last frame needs a line of its own.
    EXPECT_EQ(cellOf(*game::DATA::load("monster_zuro"), 39), std::make_pair(200, 200));
}

TEST(Descriptors, RepeatedPicturesShareTheirRectangle) {
    struct Same {
        const char* name;
        std::vector<int> frames;
    };
    const Same groups[] = {
        {"armor_chainmail", {1, 3}}, {"armor_chainmail", {13, 15}}, {"armor_bday", {1, 20, 24, 29}},
        {"armor_bday", {26, 27}}, {"armor_bday", {25, 28}}, {"armor_boss1", {1, 17, 24}},
        {"monster_zuro", {1, 3, 10, 15, 26}}, {"monster_krystal", {1, 3, 5}},
        {"monster_rasteslime", {1, 5, 6}}, {"skin_dud", {17, 23, 28}}, {"skin_dud", {26, 31}},
        {"fx_permafrost", {6, 7}}, {"skill_bs", {8, 9, 10}}, {"weapon_coldsteel", {6, 7}},
        {"weapon_coldsteel", {2, 4}}, {"shield_blackshield", {2, 4}}, {"enchanter", {2, 4}},
    };
    for (const Same& g : groups) {
        const auto& fr = game::DATA::load(g.name)->getSheet().frames;
        for (int f : g.frames) {
            // Each frame is compared with the first of its group, which is enough to make the
            // whole group equal.
            EXPECT_EQ(rectKey(fr[f - 1]), rectKey(fr[g.frames[0] - 1])) << g.name << " " << f;
            // Compares the optionals themselves, so two untrimmed frames also count as equal.
            // sourceX is not compared.
            EXPECT_EQ(fr[f - 1].sourceY, fr[g.frames[0] - 1].sourceY) << g.name << " " << f;
        }
    }
    // Distinct pictures: boss1's third down frame, the left walk against the right.
    const auto& boss = game::DATA::load("armor_boss1")->getSheet().frames;
    EXPECT_NE(rectKey(boss[0]), rectKey(boss[2]));
    const auto& chain = game::DATA::load("armor_chainmail")->getSheet().frames;
    EXPECT_NE(rectKey(chain[4]), rectKey(chain[8]));
    // Mirroring swaps the blank space on the two sides. In a 96 px cell, a picture 40 wide at
    // offset 20 has 36 px to its right, so its mirror image starts at 36.
    EXPECT_EQ(*chain[8].sourceX, 96 - *chain[4].sourceX - chain[4].width);  // mirrored
    // skill_bs: frames 6 and 7 reuse 4's and 5's rectangles higher in the cell.
    const auto& bs = game::DATA::load("skill_bs")->getSheet().frames;
    EXPECT_EQ(rectKey(bs[5]), rectKey(bs[3]));
    EXPECT_EQ(rectKey(bs[6]), rectKey(bs[4]));
    // The rectangle is the same and only sourceY differs, by 8 px for the first pair and 4 px for
    // the second. The picture moves within its cell without being stored twice.
    EXPECT_EQ(*bs[3].sourceY - *bs[5].sourceY, 8);
    EXPECT_EQ(*bs[4].sourceY - *bs[6].sourceY, 4);
}

TEST(Descriptors, SpecialFramesAreAsTheGameExpects) {
    // Empty frames: four each, 1 x 1 at source 0,0, each with its own rectangle.
    for (auto [name, first] : {std::pair{"weapon_bolas", 5}, std::pair{"weapon_hiddenblade", 1}}) {
        const auto& fr = game::DATA::load(name)->getSheet().frames;
        std::set<std::pair<int, int>> spots;
        // first is a frame number from 1: weapon_bolas has its empty frames at 5 to 8,
        // weapon_hiddenblade at 1 to 4.
        for (int i = first; i < first + 4; ++i) {
            const SheetFrame& f = fr[i - 1];
            EXPECT_TRUE(isEmptyFrame(f)) << name << " " << i;
            EXPECT_EQ(*f.sourceX, 0);
            EXPECT_EQ(*f.sourceWidth, 96);
            spots.insert({f.x, f.y});
        }
        // Four different positions show that the empty frames were not merged into one shared
        // rectangle, unlike repeated pictures.
        EXPECT_EQ(spots.size(), 4u) << name;
    }
    const SheetFrame& adamand = game::DATA::load("shield_adamandshield")->getSheet().frames[0];
    // One trimmed frame pinned field by field: 20 x 16 pixels placed at 48,48, so it ends at 68
    // across and 64 down in its cell.
    EXPECT_EQ(std::make_tuple(adamand.width, adamand.height, *adamand.sourceX, *adamand.sourceY,
                              *adamand.sourceWidth),
              std::make_tuple(20, 16, 48, 48, 96));

    // Mixed sheets: untrimmed frames are exactly their cell.
    auto untrimmed = [](const char* name) {
        std::vector<int> out;
        const auto& fr = game::DATA::load(name)->getSheet().frames;
        for (size_t i = 0; i < fr.size(); ++i)
            if (!fr[i].trimmed()) out.push_back(static_cast<int>(i) + 1);
        return out;
    };
    EXPECT_EQ(untrimmed("grass"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(untrimmed("skill_fball"), (std::vector<int>{5, 6}));
    // 41 of the 42 tiles fill their cell. The one left over is frame 24, checked below.
    EXPECT_EQ(untrimmed("tess_1").size(), 41u);
    EXPECT_TRUE(untrimmed("armor_chainmail").empty());

    // The tile grid is a stored format.
    const SheetDescriptor* tiles = game::DATA::load("tess_1");
    const auto& t = tiles->getSheet().frames;
    EXPECT_EQ(std::make_pair(tiles->sheet.sheetContentWidth, tiles->sheet.sheetContentHeight),
              std::make_pair(256, 256));
    // Tiles sit 34 px apart, 32 for the tile and 2 for the gap, starting at 2: 2, 36, 70, 104,
    // 138, 172, 206. The numbering does not follow the positions, so these pairs have to be pinned
    // rather than computed.
    const std::tuple<int, int, int> cells[] = {{1, 138, 138}, {42, 2, 2}, {2, 206, 104}, {30, 206, 2},
                                               {13, 70, 206}, {5, 104, 206}, {24, 172, 138}};
    for (auto [n, x, y] : cells) EXPECT_EQ(std::make_pair(t[n - 1].x, t[n - 1].y), std::make_pair(x, y)) << n;
    // Frame 24 has lost its 4 blank rows at the top: offset 4 plus height 28 reaches the cell's
    // bottom at 32.
    EXPECT_EQ(std::make_tuple(t[23].height, *t[23].sourceY, *t[23].sourceHeight), std::make_tuple(28, 4, 32));
    // Names are matched as text, not as numbers, so "07" finds tile 7 and "7" finds nothing.
    EXPECT_EQ(tiles->getFrameIndex("24"), 24);
    EXPECT_EQ(tiles->getFrameIndex("07"), 7);
    EXPECT_EQ(tiles->getFrameIndex("7"), std::nullopt);
}

TEST(Descriptors, LoadingByNameSharesOneRecord) {
    const SheetDescriptor* a = game::DATA::load("fx_water");
    // The same pointer both times: a second load must not build another record. The next line
    // checks likewise that getSheet() refers to the member and not to a copy.
    EXPECT_EQ(a, game::DATA::load("fx_water"));
    EXPECT_EQ(&a->getSheet(), &a->sheet);
    // An unknown name and an empty one both give a null pointer, so callers with unchecked names
    // have to test the result.
    EXPECT_EQ(game::DATA::load("weapon_nothing"), nullptr);
    EXPECT_EQ(game::DATA::load(""), nullptr);
    EXPECT_EQ(a->imagePath(), "GFX/Fx/fx_water.png");
    // The folder does not always follow from the prefix: raredav and skin_dud share Npcs, while
    // campfire and break lie in Fx.
    const std::pair<const char*, const char*> paths[] = {
        {"armor_chainmail", "GFX/Armor/armor_chainmail.png"}, {"shield_wood", "GFX/Shield/shield_wood.png"},
        {"weapon_axe", "GFX/Weapon/weapon_axe.png"}, {"monster_slime", "GFX/Monster/monster_slime.png"},
        {"raredav", "GFX/Npcs/raredav.png"}, {"skin_dud", "GFX/Npcs/skin_dud.png"},
        {"campfire", "GFX/Fx/campfire.png"}, {"break", "GFX/Fx/break.png"},
        {"fish_redfin", "GFX/Fish/fish_redfin.png"}, {"tess_1", "GFX/Tiles/tess_1.png"}};
    for (auto [n, p] : paths) EXPECT_EQ(game::DATA::load(n)->imagePath(), p);

    // Frame names as the art tool gave them; lookups of names it lacks answer nothing.
    struct Name {
        const char* sheet;
        const char* frame;
        std::optional<int> at;
    };
    // A number inside a name is not a position: "Armor - 01- 39" of skin_dud is frame 33. Padding
    // differs between sheets too, "05" in break but "1" in fx_slash.
    const Name names[] = {{"break", "05", 5}, {"fx_hit", "hit3", 3}, {"fx_hit", "03", std::nullopt},
                          {"fx_slash", "1", 1}, {"fx_slash", "01", std::nullopt},
                          {"weapon_longsword", "01", 1}, {"armor_chainmail", "Armor - 01- 16", 16},
                          {"skin_dud", "Armor - 01- 39", 33}, {"monster_imp", "imp2", 2}};
    for (const Name& n : names) EXPECT_EQ(game::DATA::load(n.sheet)->getFrameIndex(n.frame), n.at) << n.sheet << " " << n.frame;
}

TEST(Descriptors, FrameRolesDescribeEveryFrame) {
    for (const std::string& n : game::DATA::allNames()) {
        const game::SheetLayout* l = game::DATA::layout(n);
        ASSERT_NE(l, nullptr) << n;
        // This must stop the test on a mismatch, because the loops below use one index for both
        // lists.
        ASSERT_EQ(l->frames.size(), game::DATA::load(n)->getSheet().frames.size()) << n;
        // Equal picture ids mean equal rectangles, and the other way round.
        const auto& fr = game::DATA::load(n)->getSheet().frames;
        // Compares each pair of frames once, 861 pairs for the 42 tiles. Testing the two
        // equalities against each other catches both a shared id on different rectangles and
        // different ids on a shared one.
        for (size_t i = 0; i < fr.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_EQ(l->frames[i].picture == l->frames[j].picture, rectKey(fr[i]) == rectKey(fr[j]))
                    << n << " frames " << j + 1 << ", " << i + 1;
    }
    const game::SheetLayout* chain = game::DATA::layout("armor_chainmail");
    EXPECT_EQ(chain->family, game::SheetFamily::Armor);
    EXPECT_EQ(chain->frames[5].label, "walk right 2");
    EXPECT_EQ(chain->frames[7].pose, 4);
    // The layout has to agree with the sheet, where frame 1 of this weapon is a 1 x 1 rectangle.
    EXPECT_EQ(game::DATA::layout("weapon_hiddenblade")->frames[0].empty, true);
    EXPECT_EQ(game::DATA::layout("tess_1")->frames[16].label.rfind("tile 17: ", 0), 0u);
    // One role per tile, matching the 42 frames of tess_1.
    EXPECT_EQ(game::tileRoles().size(), 42u);
}

TEST(Descriptors, SheetsHaveTheImageSizesTheyAreKnownBy) {
    struct Row {
        const char* name;
        int frames, cellW, cellH, imageW, imageH;
    };
    // Images can be far smaller than a cell because only trimmed pictures are stored. The 16 x 16
    // image of weapon_knife has 12 px inside its margins, room for two 4 px pictures and a gap
    // each way, so its eight frames must share rectangles or be empty.
    const Row rows[] = {
        // Skill effects.
        {"skill_blast2", 5, 96, 96, 128, 256}, {"skill_bs", 10, 96, 96, 128, 256},
        {"skill_corp", 4, 96, 96, 256, 256}, {"skill_cross", 7, 96, 96, 128, 256},
        {"skill_divinejudgement", 11, 300, 300, 512, 512}, {"skill_evis", 5, 96, 96, 128, 128},
        {"skill_fball", 7, 96, 96, 256, 512}, {"skill_fc", 4, 96, 96, 128, 128},
        {"skill_feedback", 5, 96, 96, 128, 128}, {"skill_greaterheal", 7, 96, 96, 128, 256},
        {"skill_heal", 4, 96, 96, 128, 64}, {"skill_holy", 4, 96, 96, 128, 128},
        {"skill_icelance", 3, 96, 96, 128, 128}, {"skill_leap", 4, 96, 96, 128, 256},
        {"skill_lightning", 4, 450, 96, 256, 256}, {"skill_nova", 4, 300, 300, 256, 512},
        {"skill_rage", 13, 96, 96, 256, 256}, {"skill_slow", 6, 96, 96, 256, 256},
        {"skill_smash", 4, 96, 96, 128, 256}, {"skill_thrust", 3, 100, 100, 64, 64},
        {"skill_wail", 5, 96, 96, 256, 128}, {"skill_wave", 9, 300, 300, 512, 1024},
        {"skill_ww", 4, 300, 300, 256, 512},
        // Combat and world effects.
        {"break", 5, 96, 96, 128, 128}, {"fx_faerie", 6, 96, 96, 64, 128},
        {"fx_gsplode", 4, 96, 96, 64, 128}, {"fx_hit", 3, 96, 96, 64, 64},
        {"fx_icespike", 7, 96, 96, 128, 128}, {"fx_permafrost", 10, 96, 96, 256, 256},
        {"fx_slash", 3, 96, 96, 32, 64}, {"fx_splode", 2, 96, 96, 128, 128},
        {"splode", 8, 96, 96, 256, 256},
        // Ambient, fish and water.
        {"campfire", 4, 150, 150, 128, 128}, {"grass", 5, 32, 32, 64, 128},
        {"fish_blackheadfish", 3, 50, 50, 64, 64}, {"fish_bluefin", 3, 50, 50, 64, 64},
        {"fish_bluesnapper", 3, 50, 50, 64, 64}, {"fish_greentail", 3, 50, 50, 128, 32},
        {"fx_water", 3, 616, 300, 1024, 1024},
        // Weapons and shields with a size of their own.
        {"weapon_knife", 8, 96, 96, 16, 16}, {"weapon_heavyaxe", 8, 96, 96, 64, 32},
        {"weapon_blackstaff", 8, 96, 96, 128, 128}, {"weapon_holystaff", 8, 96, 96, 128, 128},
        {"weapon_longsword", 8, 96, 96, 32, 32}, {"weapon_bolas", 8, 96, 96, 32, 32},
        {"weapon_hiddenblade", 8, 96, 96, 32, 32}, {"shield_kiteshield", 4, 96, 96, 16, 32},
        {"shield_blackshield", 4, 96, 96, 64, 64}, {"shield_shieldofdarkness", 4, 96, 96, 32, 128},
        {"shield_frostshield", 4, 96, 96, 64, 128},
        // Camp characters.
        {"raredav", 16, 96, 96, 128, 256}, {"enchanter", 4, 96, 96, 128, 256}, {"emi", 2, 96, 96, 64, 128},
        {"skin_tiny", 16, 96, 96, 128, 256}, {"skin_dud", 33, 96, 96, 256, 256},
    };
    for (const Row& r : rows) {
        const SheetDescriptor* d = game::DATA::load(r.name);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(static_cast<int>(d->getSheet().frames.size()), r.frames) << r.name;
        EXPECT_EQ(cellOf(*d, 1), std::make_pair(r.cellW, r.cellH)) << r.name;
        EXPECT_EQ(std::make_pair(d->sheet.sheetContentWidth, d->sheet.sheetContentHeight),
                  std::make_pair(r.imageW, r.imageH))
            << r.name;
    }
    // Every weapon image is at most 128 x 128; every shield image lies within 16 x 32 and 64 x 128.
    for (const std::string& n : game::DATA::allNames()) {
        const auto& sh = game::DATA::load(n)->getSheet();
        // These bounds cover the weapons and shields that have no row in the table above.
        if (n.rfind("weapon_", 0) == 0) {
            EXPECT_LE(sh.sheetContentWidth, 128) << n;
            EXPECT_LE(sh.sheetContentHeight, 128) << n;
        } else if (n.rfind("shield_", 0) == 0) {
            EXPECT_GE(sh.sheetContentWidth, 16) << n;
            EXPECT_GE(sh.sheetContentHeight, 32) << n;
            EXPECT_LE(sh.sheetContentWidth, 64) << n;
            EXPECT_LE(sh.sheetContentHeight, 128) << n;
        }
    }
    // Telling rows: the first bottle picture, the first fish picture.
    const SheetFrame& bottle = game::DATA::load("break")->getSheet().frames[0];
    // Size and offset together: 28 + 48 is 76 and 32 + 40 is 72, both inside the 96 px cell.
    EXPECT_EQ(std::make_tuple(bottle.width, bottle.height, *bottle.sourceX, *bottle.sourceY), std::make_tuple(48, 40, 28, 32));
    const SheetFrame& fin = game::DATA::load("fish_bluefin")->getSheet().frames[0];
    // This picture lies at 2,2, the first place the margin allows, and ends at 40 both ways in its
    // 50 px cell.
    EXPECT_EQ(std::make_tuple(fin.x, fin.y, fin.width, fin.height, *fin.sourceX, *fin.sourceY),
              std::make_tuple(2, 2, 32, 28, 8, 12));
}
