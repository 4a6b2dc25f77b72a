#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/core/NumberOrText.h"

namespace game {

// The settings bag: short text keys with text values, kept in memory and saved
// as "key=value" lines to a file of the documents directory ("defaults").
class PropertyBag {
public:
    // A bag over `fileName`; reads the file at once when it exists.
    void init(const std::string& fileName = "defaults");
    const std::string& fileName() const { return fileName_; }

    // The value under `key`; an absent key first takes `def` (in memory only).
    std::string getProperty(const std::string& key, const std::string& def = "");
    // The value as a number, through the game's number conversion. An absent key
    // takes `fallback`; so does a value that is not a finite number ("nan", "-inf",
    // "lots"), which is logged once and replaced by `fallback` in the bag.
    double getNumber(const std::string& key, double fallback);
    // In memory only. A key holding "=" or a line break, or a text value holding
    // either, cannot be written as one line and is refused (logged).
    bool setProperty(const std::string& key, const std::string& value);
    bool setProperty(const std::string& key, const char* value) { return setProperty(key, std::string(value)); }
    bool setProperty(const std::string& key, double value);
    bool setProperty(const std::string& key, int value) { return setProperty(key, static_cast<double>(value)); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void removeProperty(const std::string& key) { values_.erase(key); }

    // Writes the whole bag atomically; logs "saving to file..." every time and
    // "Error occurred" when the file cannot be written (the old file stays whole).
    bool SaveToFile();
    // Reads the file into the bag without emptying it first. No file yet is a first
    // run (logged once as such); one that is there but cannot be read as settings
    // (a directory, a FIFO, a link to a device or into a loop, one far too large)
    // logs "err " and the reason and is kept beside as "<name>.damaged", so the next
    // save can write a new one. A file that needed mends is first copied, as it was,
    // to "<name>.repaired".
    bool GetFromFile();
    // Applies the lines of a settings file, as GetFromFile does: lines end in LF,
    // CRLF or CR; a leading byte-order mark is dropped; the value is all that
    // follows the first "=". A line that holds no setting is dropped and logged,
    // each such line once for the bag's life. Answers the number of mends.
    int readLines(const std::string& text);
    // The file text for the current bag.
    std::string fileText() const;
    void printTable() const;

    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, NumberOrText>& values() const { return values_; }

private:
    void reportOnce(const std::string& what);
    // Copies the file as last read to "<name>.repaired", once per text.
    void keepRepaired();

    std::string fileName_ = "defaults";
    std::map<std::string, NumberOrText> values_;
    std::set<std::string> reported_;
    std::string readText_;  // the file as last read, kept for a copy before a mend is saved
};

}  // namespace game
