#include "game/core/PropertyBag.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// Neither a key nor a value may hold "=" or a line break: the line would not
// read back the same, and a value could smuggle in a line of its own.
bool writable(const std::string& s) {
    for (char c : s)
        if (c == '\n' || c == '\r' || c == '=') return false;
    return true;
}
}  // namespace

void PropertyBag::init(const std::string& fileName) {
    fileName_ = fileName.empty() ? "defaults" : fileName;
    auto& files = engine::Engine::get().files();
    if (files.exists(files.documentsPath(fileName_))) GetFromFile();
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
    return it->second.number(fallback);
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
    if (!ok) engine::Log::line("Error occurred");
    engine::Log::line("saving to file...");
    return ok;
}

bool PropertyBag::GetFromFile() {
    auto& files = engine::Engine::get().files();
    auto text = files.readFile(files.documentsPath(fileName_));
    if (!text) {
        engine::Log::line("err " + files.error());
        return false;
    }
    readLines(*text);
    return true;
}

void PropertyBag::readLines(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        // A file edited on another system may end its lines with "\r\n".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        if (line.size() <= 1 || eq == std::string::npos) {
            // A damaged line names no value: the key it names goes.
            values_.erase(line);
            continue;
        }
        std::string key = line.substr(0, eq);
        std::size_t eq2 = line.find('=', eq + 1);
        std::string value = line.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
        values_[key] = NumberOrText(value);
    }
}

void PropertyBag::printTable() const {
    for (const auto& [k, v] : values_) engine::Log::line(" --> " + k + " = " + v.str());
}

}  // namespace game
