/*
 * Turns the program's arguments into a CommandLine and the text of an input script into a list of
 * ScriptedTouch entries. The two parsers share strict number readers that refuse trailing
 * characters, but treat bad input differently. A bad argument ends the parse at once, with the
 * reason and the usage line in the error field, while a bad script line is logged and skipped so
 * the rest still counts. Neither opens a file: paths are only stored, and the script arrives as
 * text.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/DeviceFingers.h"

namespace engine {
namespace {

const char* const kUsage =
    "usage: dungeoncamp [--headless --frames N] [--documents DIR] [--resources DIR] [--seed S] "
    "[--date YYYY-MM-DDTHH:MM:SS] [--input FILE] [--screenshot FRAME:FILE.png]...";

// Succeeds only if the number fills the whole string, so "12x", " 12" and "+12" fail, as does a
// value too large for T. On "12x" the output has already become 12, so callers must not use it
// after a false.
template <typename T>
bool parseWhole(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    std::istringstream in(s);
    // The classic locale keeps the point as decimal mark, whatever the global locale is.
    in.imbue(std::locale::classic());
    double v;
    char extra;
    // Reading one more character catches trailing text: "1.5x" fails, while trailing blanks pass.
    if (!(in >> v) || (in >> extra) || !std::isfinite(v)) return false;
    // Beyond the float range the conversion below is undefined, not merely imprecise.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool endsWithPng(const std::string& s) {
    // Five characters is the shortest name with something before the extension: "a.png" passes,
    // ".png" does not.
    if (s.size() < 5) return false;
    std::string tail = s.substr(s.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// The first kLoggedLineChars characters of a line, not splitting a UTF-8
// character: a line of megabytes would otherwise go whole into the log.
std::string cutForLog(const std::string& line) {
    // n counts bytes and chars counts characters; the inner loop takes a character's continuation
    // bytes along with its first. A line of 300 ASCII letters gives its first 200 and "... (300
    // bytes)".
    std::size_t n = 0, chars = 0;
    while (n < line.size() && chars < kLoggedLineChars) {
        ++n;
        while (n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) ++n;
        ++chars;
    }
    if (n >= line.size()) return line;
    return line.substr(0, n) + "... (" + std::to_string(line.size()) + " bytes)";
}

// "key down NAME" / "key up NAME": words from the second on; the name may hold
// spaces ("Keypad Enter").
bool readKeyLine(const std::vector<std::string>& words, ScriptedTouch& t) {
    if (words.size() < 4 || words[1] != "key" || (words[2] != "down" && words[2] != "up")) return false;
    t.keyDown = words[2] == "down";
    t.key = words[3];
    // The words were split on blanks, so they are joined again with single spaces: "5 key down
    // Keypad Enter" gives "Keypad Enter".
    for (std::size_t i = 4; i < words.size(); ++i) t.key += " " + words[i];
    return keyBinding(t.key).has_value();
}

}  // namespace

CommandLine CommandLine::parse(int argc, char** argv, const CommandLineExtras& extras) {
    CommandLine cl;
    cl.usage = kUsage;
    if (!extras.usage.empty()) cl.usage += " " + extras.usage;
    // Returns a copy of cl as filled so far, so a caller must check error before using the other
    // fields.
    auto fail = [&](const std::string& why) {
        cl.error = why + "\n" + cl.usage;
        return cl;
    };
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--headless") {
            cl.headless = true;
            continue;
        }
        bool takesValue = opt == "--frames" || opt == "--documents" || opt == "--resources" || opt == "--seed" ||
                          opt == "--date" || opt == "--input" || opt == "--screenshot";
        const bool extra = std::find(extras.valueOptions.begin(), extras.valueOptions.end(), opt) !=
                           extras.valueOptions.end();
        if (!takesValue && !extra) return fail("unknown option " + opt);
        if (i + 1 >= argc) return fail(opt + " needs a value");
        // The next argument is taken whatever it looks like, so in "--frames --headless" the
        // second word is the value, and is refused as a number.
        std::string v = argv[++i];
        // Tested first, so a program's option named like one of the engine's takes the value for
        // itself.
        if (extra) {
            cl.extra.emplace_back(opt, v);
        } else if (opt == "--frames") {
            long long n;
            if (!parseWhole(v, n) || n < 0) return fail("--frames wants a whole number of frames, not " + v);
            cl.frames = n;
        } else if (opt == "--documents") {
            if (v.empty()) return fail("--documents needs a directory");
            cl.documents = v;
        } else if (opt == "--resources") {
            if (v.empty()) return fail("--resources needs a directory");
            cl.resources = v;
        } else if (opt == "--seed") {
            unsigned long long s;
            // The type is unsigned, so a minus sign is refused instead of wrapping round.
            if (!parseWhole(v, s)) return fail("--seed wants a whole number, not " + v);
            cl.seed = s;
        } else if (opt == "--date") {
            auto d = Clock::parse(v);
            if (!d) return fail("--date wants YYYY-MM-DDTHH:MM:SS, not " + v);
            cl.date = d;
        } else if (opt == "--input") {
            if (v.empty()) return fail("--input needs a file");
            cl.input = v;
        } else {  // --screenshot
            // The first colon splits the value, so the file name may hold others: "10:a:b.png" is
            // frame 10 and file "a:b.png".
            auto colon = v.find(':');
            long long frame;
            if (colon == std::string::npos || !parseWhole(v.substr(0, colon), frame) || frame < 1)
                return fail("--screenshot wants FRAME:FILE.png with a frame from 1, not " + v);
            std::string file = v.substr(colon + 1);
            if (!endsWithPng(file)) return fail("--screenshot wants a .png file, not " + v);
            cl.screenshots.emplace_back(frame, file);
        }
    }
    // Checked after the loop so the two options may come in either order. A negative count was
    // refused above, so below zero means --frames was not given.
    if (cl.headless && cl.frames < 0) return fail("--headless needs --frames N");
    return cl;
}

std::vector<ScriptedTouch> parseInputScript(const std::string& text) {
    std::vector<ScriptedTouch> out;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;  // blank lines and notes

        ScriptedTouch t;
        // Short-circuiting matters little here, but t.frame may be set even when this is false;
        // such a line is never added to the result.
        const bool framed = parseWhole(words[0], t.frame) && t.frame >= 1;
        if (framed && words.size() >= 2 && words[1] == "key") {
            if (readKeyLine(words, t)) {
                out.push_back(t);
            } else {
                Log::line("input script line " + std::to_string(lineNo) +
                          " skipped (a key line is FRAME key down|up NAME, of a key that stands for a control): " +
                          cutForLog(line));
            }
            continue;
        }
        // A touch is exactly five words, as in "12 began 0 100 50.5". A key line with a bad frame
        // also ends up here and is skipped.
        bool ok = framed && words.size() == 5 && parseWhole(words[2], t.id) && t.id >= 0 &&
                  parseFloat(words[3], t.x) && parseFloat(words[4], t.y);
        if (ok) {
            const std::string& ph = words[1];
            if (ph == "began")
                t.phase = TouchPhase::Began;
            else if (ph == "moved")
                t.phase = TouchPhase::Moved;
            else if (ph == "ended")
                t.phase = TouchPhase::Ended;
            else if (ph == "cancelled")
                t.phase = TouchPhase::Cancelled;
            else
                ok = false;
        }
        if (!ok) {
            Log::line("input script line " + std::to_string(lineNo) + " skipped: " + cutForLog(line));
            continue;
        }
        // Entries keep the order of the script; frames are not sorted or checked against each
        // other.
        out.push_back(t);
    }
    return out;
}

}  // namespace engine
