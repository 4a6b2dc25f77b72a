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
    bool ok = files.writeFileAtomic(files.documentsPath(fileName_), fileText());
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
    auto text = files.readFile(path);
    if (!text) {
        engine::Log::line("err " + files.error());
        if (files.present(path))
            if (auto kept = keepBeside(fileName_, ".damaged"))
                engine::Log::line(fileName_ + " is damaged; kept it as " + *kept);
        return false;
    }
    readLines(*text);
    return true;
}

void PropertyBag::readLines(const std::string& text) {
    std::size_t pos = 0;
    int lineNo = 0, dropped = 0;
    while (pos < text.size()) {
        ++lineNo;
        std::size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        // A file edited on another system may end its lines with "\r\n".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        if (line.size() <= 1 || eq == std::string::npos) {
            // A damaged line names no value: the key it names goes.
            values_.erase(line);
            if (!line.empty() && ++dropped <= kMaxReportedLines)
                reportOnce(fileName_ + ": line " + std::to_string(lineNo) + " holds no setting, dropped: " +
                           shown(line));
            continue;
        }
        std::string key = line.substr(0, eq);
        std::size_t eq2 = line.find('=', eq + 1);
        std::string value = line.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
        values_[key] = NumberOrText(value);
    }
    if (dropped > kMaxReportedLines)
        reportOnce(fileName_ + ": " + std::to_string(dropped - kMaxReportedLines) +
                   " more lines that hold no setting dropped");
}

void PropertyBag::printTable() const {
    for (const auto& [k, v] : values_) engine::Log::line(" --> " + k + " = " + v.str());
}

}  // namespace game
