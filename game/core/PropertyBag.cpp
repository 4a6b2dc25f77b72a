#include "game/core/PropertyBag.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {
// Neither a key nor a value may hold "=" or a line break: the line would not
// read back the same, and a value could smuggle in a line of its own.
bool writable(const std::string& s) {
    for (char c : s)
        if (c == '\n' || c == '\r' || c == '=') return false;
    return true;
}

// A text from the file as a log line may show it: control bytes as "?", and cut
// short, since a damaged file may hold anything, megabytes on one line included.
std::string shown(const std::string& s) {
    constexpr std::size_t kMax = 60;
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (s.size() > kMax) out += "...";
    return "\"" + out + "\"";
}

// Dropped lines reported by one read; a file of garbage is one problem, not a
// million log lines.
constexpr int kMaxReportedLines = 20;
}  // namespace

void PropertyBag::init(const std::string& fileName) {
    fileName_ = fileName.empty() ? "defaults" : fileName;
    auto& files = engine::Engine::get().files();
    if (files.present(files.documentsPath(fileName_))) GetFromFile();
}

std::string PropertyBag::getProperty(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        if (!setProperty(key, def)) return def;
        it = values_.find(key);
    }
    return it->second.str();
}

double PropertyBag::getNumber(const std::string& key, double fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        setProperty(key, fallback);
        return fallback;
    }
    if (!it->second.isText()) return it->second.number(fallback);
    if (auto n = parseNumber(it->second.str())) return *n;
    reportOnce(fileName_ + ": " + key + " holds " + shown(it->second.str()) + ", not a number; took " +
               formatNumber(fallback));
    keepRepaired();
    setProperty(key, fallback);
    return fallback;
}

void PropertyBag::reportOnce(const std::string& what) {
    if (reported_.insert(what).second) engine::Log::line(what);
}

bool PropertyBag::setProperty(const std::string& key, const std::string& value) {
    if (!writable(key) || !writable(value)) {
        engine::Log::line("setting refused, \"=\" and line breaks cannot be saved: " + key);
        return false;
    }
    values_[key] = NumberOrText(value);
    return true;
}

bool PropertyBag::setProperty(const std::string& key, double value) {
    if (!writable(key)) {
        engine::Log::line("setting refused, \"=\" and line breaks cannot be saved: " + key);
        return false;
    }
    values_[key] = NumberOrText(value);
    return true;
}

std::string PropertyBag::fileText() const {
    std::string out;
    for (const auto& [k, v] : values_) out += k + "=" + v.str() + "\n";
    return out;
}

bool PropertyBag::SaveToFile() {
    auto& files = engine::Engine::get().files();
    const std::string path = files.documentsPath(fileName_);
    const std::string text = fileText();
    // Every start saves the bag, mostly unchanged: a file that already holds these
    // very lines is left as it is, without the write and its two flushes to disk.
    const std::optional<std::string> now = files.present(path) ? files.readFile(path) : std::nullopt;
    const bool ok = (now && *now == text) || files.writeFileBehind(path, text, "Error occurred");
    if (!ok) {
        engine::Log::line("Error occurred");
        engine::Log::line("could not save " + files.error());
    }
    engine::Log::line("saving to file...");
    return ok;
}

bool PropertyBag::GetFromFile() {
    auto& files = engine::Engine::get().files();
    const std::string path = files.documentsPath(fileName_);
    if (!files.present(path)) {
        // Every install starts this way; the first save of the bag writes the file.
        reportOnce(fileName_ + ": no settings yet, a first run");
        return false;
    }
    auto text = files.readFile(path);
    if (!text) {
        engine::Log::line("err " + files.error());
        if (auto kept = keepBeside(fileName_, ".damaged"))
            engine::Log::line(fileName_ + " is damaged; kept it as " + *kept);
        return false;
    }
    readText_ = *text;
    if (readLines(*text) > 0) keepRepaired();
    return true;
}

void PropertyBag::keepRepaired() {
    if (readText_.empty()) return;
    if (auto kept = copyBeside(fileName_, ".repaired", readText_))
        reportOnce(fileName_ + " needed repairs; kept the file as it was as " + *kept);
}

int PropertyBag::readLines(const std::string& text) {
    // A file saved by an editor elsewhere may start with a byte-order mark, which
    // would otherwise become part of the first key.
    static const std::string kBom = "\xEF\xBB\xBF";
    std::size_t pos = 0;
    int lineNo = 0, dropped = 0, mends = 0;
    if (text.compare(0, kBom.size(), kBom) == 0) {
        pos = kBom.size();
        ++mends;
        reportOnce(fileName_ + ": began with a byte-order mark; dropped it");
    }
    while (pos < text.size()) {
        ++lineNo;
        // Lines end in "\n", "\r\n" or a lone "\r", whichever system wrote the file.
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) pos = text.size();
        else pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        std::size_t eq = line.find('=');
        if (line.size() <= 1 || eq == std::string::npos) {
            // A damaged line names no value: the key it names goes.
            values_.erase(line);
            if (line.empty()) continue;
            ++mends;
            if (++dropped <= kMaxReportedLines)
                reportOnce(fileName_ + ": line " + std::to_string(lineNo) + " holds no setting, dropped: " +
                           shown(line));
            continue;
        }
        // Everything after the first "=" is the value, further "=" included.
        values_[line.substr(0, eq)] = NumberOrText(line.substr(eq + 1));
    }
    if (dropped > kMaxReportedLines)
        reportOnce(fileName_ + ": " + std::to_string(dropped - kMaxReportedLines) +
                   " more lines that hold no setting dropped");
    return mends;
}

void PropertyBag::printTable() const {
    for (const auto& [k, v] : values_) engine::Log::line(" --> " + k + " = " + v.str());
}

}  // namespace game
