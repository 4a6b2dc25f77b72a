// Each save file mangled a few hundred ways (a fixed seed, so every run tries the
// same ones), each way given to the real executable in a folder of its own:
// wrong kinds of value at every field, cuts, flipped bytes, deep nesting, special
// files in the file's place, broken settings lines. Every start must end by itself
// (a start still running at the time limit is killed and fails), keep the hero's
// data in the live file or in a kept copy, and log every mend it made.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/JsonText.h"
#include "tests/game/startup/StartUpRunFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kBaseDay = "2026-03-10T09:00:00";
const char* const kNextDay = "2026-03-11T09:00:00";

// The same draws on every standard library: the engine is specified, the
// distributions are not, so the draws are taken by hand.
class Draws {
public:
    explicit Draws(unsigned long long seed) : rng_(seed) {}
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(rng_() % n) : 0; }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <class T>
    const T& of(const std::vector<T>& v) { return v[below(v.size())]; }

private:
    std::mt19937_64 rng_;
};

// One mangled start: what goes into the file's place, and what to expect of it.
struct FuzzCase {
    std::string what;
    std::optional<std::string> text;                 // the bytes written, when they are bytes
    std::function<void(const fs::path&)> special;    // otherwise: makes what stands in the file's place
    fs::file_type keptType = fs::file_type::regular;  // what a kept copy of a special entry is
    std::string date = kNextDay;
    bool relaunch = false;
};

// The JSON values a field may wrongly hold, as raw text.
const std::vector<std::string>& wrongValues() {
    static const std::vector<std::string> v = {
        "null", "true", "false", "0", "-1", "12.5", "1e300", "-0", "123456789012345678901234567890",
        "\"12\"", "\"true\"", "\"\"", "\"\\u0000\"", "\"\\ud800\"", "\"\xce\xa9\"", "\"\xff\"", "[]",
        "[1,\"a\",null]", "{}", "{\"k\":[1,{\"m\":2}]}", "1e999", "\"" + std::string(5000, 'x') + "\"",
    };
    return v;
}

std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Every place of a JSON document, as pointers.
void places(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (!at.empty()) out.push_back(at);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) places(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) places(j[i], at / i, out);
    }
}

// How deep a decoded value goes, without recursing (a mangled value may be deep).
int depthOf(const json& j) {
    int deepest = 0;
    std::vector<std::pair<const json*, int>> todo = {{&j, 0}};
    while (!todo.empty()) {
        auto [v, d] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, d + 1);
        for (const auto& e : *v) todo.push_back({&e, d + 1});
    }
    return deepest;
}

std::vector<std::function<void(const fs::path&)>> specialMakers(std::vector<std::pair<std::string, fs::file_type>>& what) {
    what = {{"a FIFO", fs::file_type::fifo},
            {"a link to /dev/zero", fs::file_type::symlink},
            {"a link to /dev/urandom", fs::file_type::symlink},
            {"a directory", fs::file_type::directory},
            {"a link loop", fs::file_type::symlink},
            {"a link to nothing", fs::file_type::symlink},
            {"a sparse file past the size cap", fs::file_type::regular}};
    return {
        [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
        [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
        [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); },
        [](const fs::path& p) { fs::create_directories(p / "inside"); },
        [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
        [](const fs::path& p) { fs::create_symlink("nowhere", p); },
        [](const fs::path& p) {
            std::ofstream(p).close();
            fs::resize_file(p, (std::size_t{64} << 20) + 1);
        },
    };
}

// Cuts, flipped bytes and inserted garbage: what a torn write or a bad disk leaves.
std::string damagedBytes(const std::string& text, Draws& d, std::string& what) {
    std::string t = text;
    switch (d.below(4)) {
        case 0:
            t.resize(d.below(t.size()));
            what = "cut at " + std::to_string(t.size());
            break;
        case 1: {
            const std::size_t n = 1 + d.below(8);
            for (std::size_t i = 0; i < n && !t.empty(); ++i) t[d.below(t.size())] = static_cast<char>(d.below(256));
            what = std::to_string(n) + " bytes flipped";
            break;
        }
        case 2: {
            std::string junk;
            for (std::size_t i = 0, n = 1 + d.below(40); i < n; ++i) junk += static_cast<char>(d.below(256));
            t.insert(d.below(t.size() + 1), junk);
            what = "garbage inserted";
            break;
        }
        default: {
            // A byte that is no UTF-8 inside a text.
            std::size_t q = t.find('"', d.below(t.size()));
            if (q != std::string::npos && q + 1 < t.size()) t.insert(q + 1, "\xc3\x28");
            what = "bad UTF-8 in a text";
            break;
        }
    }
    return t;
}

std::vector<FuzzCase> jsonCases(const std::string& file, const std::string& text, unsigned long long seed,
                                std::size_t count) {
    Draws d(seed);
    const json doc = json::parse(text);
    std::vector<json::json_pointer> all;
    places(doc, json::json_pointer(), all);
    std::vector<FuzzCase> out;

    // The first hundred cases between them give every field a wrong kind of
    // value; the rest mix wrong values, damaged bytes, renamed fields and whole
    // files of the wrong kind at random.
    constexpr std::size_t kCovering = 100;
    std::vector<json::json_pointer> shuffled = all;
    for (std::size_t i = shuffled.size(); i > 1; --i) std::swap(shuffled[i - 1], shuffled[d.below(i)]);
    const std::size_t perCase = (shuffled.size() + kCovering - 1) / kCovering;
    for (std::size_t i = 0; out.size() < count; ++i) {
        FuzzCase c;
        const bool covering = i < kCovering;
        const std::size_t kind = covering ? 0 : d.below(10);
        if (kind <= 4) {
            std::vector<json::json_pointer> at;
            if (covering) {
                for (std::size_t k = i * perCase; k < std::min(shuffled.size(), (i + 1) * perCase); ++k)
                    at.push_back(shuffled[k]);
            } else {
                for (std::size_t k = 0, n = 1 + d.below(3); k < n; ++k) at.push_back(d.of(all));
            }
            json j = doc;
            std::vector<std::string> values;
            c.what = "wrong values at";
            for (const auto& p : at) {
                if (!j.contains(p)) continue;  // a field inside one already replaced
                j[p] = "@fuzz" + std::to_string(values.size()) + "@";
                values.push_back(d.chance(3) ? nested(d.of(std::vector<std::size_t>{30, 63, 65, 200, 3000}))
                                             : d.of(wrongValues()));
                c.what += " " + p.to_string() + "=" + values.back().substr(0, 20);
            }
            std::string t = j.dump();
            for (std::size_t k = 0; k < values.size(); ++k) {
                const std::string mark = "\"@fuzz" + std::to_string(k) + "@\"";
                const auto pos = t.find(mark);
                if (pos != std::string::npos) t.replace(pos, mark.size(), values[k]);
            }
            c.text = t;
        } else if (kind <= 7) {
            c.text = damagedBytes(text, d, c.what);
        } else if (kind == 8) {
            json j = doc;
            const auto at = d.of(all);
            // A field renamed: missing where it was, unknown under its new name.
            if (!at.parent_pointer().empty() && j.at(at.parent_pointer()).is_object()) {
                json& parent = j.at(at.parent_pointer());
                parent["x" + at.back()] = parent[at.back()];
                parent.erase(at.back());
            }
            c.what = "renamed " + at.to_string();
            c.text = j.dump();
        } else {
            const std::vector<std::string> whole = {"", "null", "5", "\"text\"", "[]", "{}", "[{}]", nested(100000),
                                                    text + text, text.substr(0, text.size() / 2)};
            c.text = d.of(whole);
            c.what = "the whole file as " + c.text->substr(0, 20);
        }
        out.push_back(c);
    }
    // Special files in the file's place.
    std::vector<std::pair<std::string, fs::file_type>> what;
    auto makers = specialMakers(what);
    for (std::size_t k = 0; k < makers.size(); ++k) {
        FuzzCase c;
        c.what = file + " as " + what[k].first;
        c.special = makers[k];
        c.keptType = what[k].second;
        out.push_back(c);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].date = d.chance(25) ? kBaseDay : kNextDay;
        out[i].relaunch = d.chance(25);
    }
    return out;
}

// The settings file as key=value lines.
std::vector<FuzzCase> settingsCases(const std::string& text, unsigned long long seed, std::size_t count) {
    Draws d(seed);
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    const std::vector<std::string> numericKeys = {"Game Volume", "PrevDay", "PrevMonth", "PrevYear", "TimesPlayed"};
    const std::vector<std::string> badNumbers = {"nan", "-nan", "inf", "-inf", "1e999", "lots", "", "-5", "1e308",
                                                 "5e-324", "0x10", " 7 ", "1,5", "٣"};
    const std::vector<std::string> badLines = {"x", "=", "==", "=x", "no equals sign", std::string(100000, 'k'),
                                               std::string("nul\0byte", 8), "Game Volume", "FirstTimeSetup",
                                               "\r", "key=value=more", "\xff\xfe=\xff"};
    auto join = [](const std::vector<std::string>& ls, const std::string& end) {
        std::string s;
        for (const auto& l : ls) s += l + end;
        return s;
    };
    // The lines with `key`'s value replaced by `value`.
    auto withValue = [](std::vector<std::string> ls, const std::string& key, const std::string& value) {
        for (auto& l : ls)
            if (l.rfind(key + "=", 0) == 0) l = key + "=" + value;
        return ls;
    };
    std::vector<FuzzCase> out;
    while (out.size() < count) {
        FuzzCase c;
        std::vector<std::string> ls = lines;
        switch (d.below(7)) {
            case 0: {
                const std::string& key = d.of(numericKeys);
                const std::string& v = d.of(badNumbers);
                c.what = key + "=" + v;
                c.text = join(withValue(ls, key, v), "\n");
                break;
            }
            case 1:
            case 2:
                for (std::size_t i = 0, n = 1 + d.below(4); i < n; ++i)
                    ls.insert(ls.begin() + static_cast<long>(d.below(ls.size() + 1)), d.of(badLines));
                c.what = "bad lines";
                c.text = join(ls, d.chance(20) ? "\r\n" : "\n");
                break;
            case 3: {
                const std::size_t i = d.below(ls.size());
                c.what = "without the line " + ls[i];
                ls.erase(ls.begin() + i);
                c.text = join(ls, "\n");
                break;
            }
            case 4: {
                const std::vector<std::string> values = {"true", "TRUE", "", "maybe", "false=true"};
                const std::string key = d.chance(50) ? "FirstTimeSetup" : "Intro Seen";
                const std::string& v = d.of(values);
                c.what = key + "=" + v;
                c.text = join(withValue(ls, key, v), "\n");
                break;
            }
            default:
                c.text = damagedBytes(text, d, c.what);
                break;
        }
        out.push_back(c);
    }
    std::vector<std::pair<std::string, fs::file_type>> what;
    auto makers = specialMakers(what);
    for (std::size_t k = 0; k < makers.size(); ++k) {
        FuzzCase c;
        c.what = "defaults as " + what[k].first;
        c.special = makers[k];
        c.keptType = what[k].second;
        out.push_back(c);
    }
    FuzzCase garbage;
    garbage.what = "ten thousand lines of garbage";
    garbage.text = "";
    for (int i = 0; i < 10000; ++i) *garbage.text += "garbage " + std::to_string(i) + "\n";
    out.push_back(garbage);
    for (auto& c : out) {
        c.date = d.chance(25) ? kBaseDay : kNextDay;
        c.relaunch = d.chance(25);
    }
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The entries beside a file that keep what it held ("<name>.damaged", ".repaired"...).
std::vector<fs::path> keptCopies(const fs::path& docs, const std::string& name) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().filename().string().rfind(name + ".", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool hasLine(const std::string& output, const std::string& start) {
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

// A setting read as a number: blanks around one decimal number, and finite.
bool isFiniteNumber(const std::string& v) {
    const auto b = v.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    const std::string core = v.substr(b, v.find_last_not_of(" \t\r\n") - b + 1);
    char* end = nullptr;
    const double x = std::strtod(core.c_str(), &end);
    return end == core.c_str() + core.size() && std::isfinite(x);
}

class SaveFuzz : public dctest::StartUpRun, public ::testing::WithParamInterface<const char*> {
protected:
    // A hero with progress of his own, saved as the game writes him.
    void makeBaseline() {
        auto r = launch(kBaseDay);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        json hero = readJson("PlayerData.json");
        hero["Name"] = "Sentinel";
        hero["Gold"] = 4242;
        hero["Gems"] = 7;
        hero["Inventory"] = json::array({{{"Name", "Potion"}, {"Type", "Item"}, {"Amount", 3}}, readJson("RaredavInventory.json")[10]});
        hero["Stash"] = json::array({readJson("RaredavInventory.json")[11]});
        hero["Race"][0]["Completed"] = "true";
        hero["Bounties"] = json::array({{{"Name", "Hungry Skeleton"}, {"Points", 2}, {"Floors", 10}, {"RewardAmount", 4000},
                                         {"Level", 2}, {"Monster", "Skeleton"}, {"Accepted", true}, {"Completed", false}}});
        write("PlayerData.json", hero.dump());
        setSetting("Intro Seen", "true");
        // Once more, so every file is in the form the game itself writes.
        r = launch(kBaseDay);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        hero_ = readJson("PlayerData.json");
        ASSERT_EQ(hero_["Gold"], 4242);
    }

    // Answers whether the start logged a mend or damage of the file.
    bool checkCase(const std::string& file, const FuzzCase& c, const fs::path& dir,
                   const dctest::GameProcessResult& r) {
        SCOPED_TRACE(file + ": " + c.what);
        EXPECT_TRUE(r.exitedWith(0)) << r.describe();
        if (!r.exitedWith(0)) return false;
        const std::string& out = r.output;
        const bool isJson = file != "defaults";
        const std::string* text = c.text ? &*c.text : nullptr;

        // Was the file damaged as a whole?
        bool damaged = !text;
        if (isJson && text) {
            json j = json::parse(*text, nullptr, false);
            const bool wantArray = file == "RaredavInventory.json";
            damaged = j.is_discarded() || depthOf(j) > game::kMaxJsonDepth ||
                      (wantArray ? !j.is_array() : !j.is_object());
        }
        if (damaged) {
            EXPECT_TRUE(hasLine(out, file + " is damaged; kept it as " + file + ".damaged")) << out;
        }
        // What the file held survives: live, or in a kept copy.
        const auto kept = keptCopies(dir, file);
        if (!text) {
            EXPECT_EQ(kept.size(), 1u);
            if (!kept.empty()) {
                EXPECT_EQ(fs::symlink_status(kept.front()).type(), c.keptType);
            }
        } else if (file == "PlayerData.json") {
            const json live = json::parse(readFile(dir / file), nullptr, false);
            const json was = json::parse(*text, nullptr, false);
            bool survives = !damaged && live == was;
            for (const auto& k : kept) survives = survives || readFile(k) == *text;
            EXPECT_TRUE(survives) << "the hero's data is nowhere any more\n" << out;
            if (!damaged && live != was) {
                EXPECT_TRUE(hasLine(out, "PlayerData.json: ")) << "a mend that nothing logged\n" << out;
            }
        } else if (isJson && !damaged) {
            // Notes about the file's fields come with a copy of it as it was.
            if (hasLine(out, file + ": ")) {
                bool copied = false;
                for (const auto& k : kept) copied = copied || readFile(k) == *text;
                EXPECT_TRUE(copied) << out;
            }
            if (file == "EditorSettings.json") {
                EXPECT_EQ(readFile(dir / file), *text) << "a whole file nobody mended stays as it was";
            }
        } else if (isJson) {
            bool copied = false;
            for (const auto& k : kept) copied = copied || readFile(k) == *text;
            EXPECT_TRUE(copied);
        }
        // The hero is untouched by what happened to the other files.
        if (file != "PlayerData.json") {
            EXPECT_EQ(json::parse(readFile(dir / "PlayerData.json"), nullptr, false), hero_) << out;
        }
        // Settings: every line that holds no setting, and every number that is none.
        if (file == "defaults" && text) {
            // Lines end in LF, CRLF or a lone CR.
            std::vector<std::string> lines;
            for (std::size_t pos = 0; pos < text->size();) {
                const std::size_t end = text->find_first_of("\r\n", pos);
                lines.push_back(text->substr(pos, end == std::string::npos ? std::string::npos : end - pos));
                if (end == std::string::npos) break;
                pos = end + ((*text)[end] == '\r' && end + 1 < text->size() && (*text)[end + 1] == '\n' ? 2 : 1);
            }
            int lineNo = 0, reported = 0;
            std::map<std::string, std::string> values;
            for (const std::string& l : lines) {
                ++lineNo;
                const auto eq = l.find('=');
                if (l.size() <= 1 || eq == std::string::npos) {
                    values.erase(l);
                    if (!l.empty() && ++reported <= 20) {
                        EXPECT_TRUE(hasLine(out, "defaults: line " + std::to_string(lineNo) + " holds no setting"))
                            << lineNo << "\n" << out;
                    }
                    continue;
                }
                values[l.substr(0, eq)] = l.substr(eq + 1);
            }
            for (const char* key : {"Game Volume", "PrevDay", "PrevMonth", "PrevYear", "TimesPlayed"}) {
                auto it = values.find(key);
                if (it != values.end() && !isFiniteNumber(it->second)) {
                    EXPECT_TRUE(hasLine(out, std::string("defaults: ") + key + " holds")) << key << "\n" << out;
                }
            }
        }
        // Whatever came in, every save file is whole afterwards.
        for (const char* f : {"defaults", "PlayerData.json", "RaredavInventory.json", "EditorSettings.json"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / f))) << f;
        EXPECT_TRUE(json::parse(readFile(dir / "PlayerData.json"), nullptr, false).is_object());
        EXPECT_TRUE(json::parse(readFile(dir / "RaredavInventory.json"), nullptr, false).is_array());
        EXPECT_TRUE(json::parse(readFile(dir / "EditorSettings.json"), nullptr, false).is_object());
        return hasLine(out, file + ": ") || hasLine(out, file + " ");
    }

    json hero_;
};

// A run under the sanitizers launches fewer games (DC_FUZZ_SCALE, from 0 to 1),
// never fewer than `least`.
std::size_t scaled(std::size_t count, std::size_t least) {
    const char* s = std::getenv("DC_FUZZ_SCALE");
    const double scale = s ? std::atof(s) : 1.0;
    if (!(scale > 0) || scale >= 1) return count;
    return std::max(std::min(count, least), static_cast<std::size_t>(static_cast<double>(count) * scale));
}

TEST_P(SaveFuzz, ManglingTheFileNeverCrashesHangsLosesTheHeroOrMendsSilently) {
    const std::string file = GetParam();
    makeBaseline();
    if (HasFatalFailure()) return;
    const std::string text = read(file);
    const unsigned long long seed = 0x5AFE10ull + std::hash<std::string>{}(file) % 1000;
    const std::vector<FuzzCase> cases =
        file == "defaults" ? settingsCases(text, seed, scaled(200, 40))
                           : jsonCases(file, text, seed, scaled(file == "EditorSettings.json" ? 120 : 200, 100));

    std::vector<fs::path> dirs;
    std::vector<std::vector<std::string>> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path dir = root / ("case" + std::to_string(i));
        fs::copy(docs, dir);
        fs::remove(dir / file);
        if (cases[i].text) std::ofstream(dir / file, std::ios::binary) << *cases[i].text;
        else cases[i].special(dir / file);
        dirs.push_back(dir);
        runs.push_back(launchArgs(dir, cases[i].date));
    }
    dctest::GameProcessOptions opts;
    opts.limit = std::chrono::seconds(20);
    const int parallel = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    const auto results = dctest::runGamesLimited(runs, opts, parallel);

    std::vector<std::size_t> again;
    std::vector<std::vector<std::string>> relaunches;
    std::vector<std::vector<fs::path>> keptBefore;
    int logged = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (checkCase(file, cases[i], dirs[i], results[i])) ++logged;
        if (cases[i].relaunch && results[i].exitedWith(0)) {
            again.push_back(i);
            relaunches.push_back(launchArgs(dirs[i], cases[i].date));
            keptBefore.push_back(keptCopies(dirs[i], file));
        }
    }
    // A start after a mended one is an ordinary start: nothing more is kept aside.
    const auto second = dctest::runGamesLimited(relaunches, opts, parallel);
    for (std::size_t k = 0; k < again.size(); ++k) {
        SCOPED_TRACE(file + ", started again after: " + cases[again[k]].what);
        ASSERT_TRUE(second[k].exitedWith(0)) << second[k].describe();
        EXPECT_EQ(keptCopies(dirs[again[k]], file), keptBefore[k]) << second[k].output;
        EXPECT_FALSE(hasLine(second[k].output, file + " is damaged")) << second[k].output;
    }
    std::cout << file << ": " << cases.size() << " mangled starts, " << logged << " with mends or damage logged, "
              << again.size() << " started a second time\n";
}

INSTANTIATE_TEST_SUITE_P(EachSaveFile, SaveFuzz,
                         ::testing::Values("defaults", "PlayerData.json", "RaredavInventory.json",
                                           "EditorSettings.json"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }),
                                     n.end());
                             return n;
                         });

}  // namespace
