#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/NumberOrText.h"

namespace game {

// Far more entries than any list of a save holds (a bag holds tens, a stash
// hundreds); a longer list is cut here, since each entry read costs a record.
inline constexpr std::size_t kMaxListEntries = 10000;
// For lists that only their file's size bounds: a map's tiles and markers, as
// many as its grid holds (a full 512 x 512 layer is 262,144 of them).
inline constexpr std::size_t kUncappedList = static_cast<std::size_t>(-1);

// What a loader had to mend in a save file, one note per field, e.g.
// "Inventory[3].Amount: not a number or text, took \"1\"".
using RepairNotes = std::vector<std::string>;

// Reads the fields of one JSON object into a record without ever throwing. A
// missing or ill-typed field keeps the default the record already holds and
// leaves a note; values of a near form ("12" for a number, "true" for a
// boolean) are taken over and noted too, since the next save writes the
// record's own form.
class FieldReader {
public:
    FieldReader(const nlohmann::json& obj, std::string path, RepairNotes& notes);

    bool isObject() const { return obj_.is_object(); }
    bool has(const std::string& key) const;
    const nlohmann::json* raw(const std::string& key) const;

    // Required fields: a missing one is noted.
    void text(const std::string& key, std::string& out);
    void number(const std::string& key, double& out);
    void boolean(const std::string& key, bool& out);
    void numberOrText(const std::string& key, NumberOrText& out);
    void texts(const std::string& key, std::vector<std::string>& out);

    // Optional fields: absence is a legal form and is kept as absence.
    void text(const std::string& key, std::optional<std::string>& out);
    void number(const std::string& key, std::optional<double>& out);
    void boolean(const std::string& key, std::optional<bool>& out);
    void numberOrText(const std::string& key, std::optional<NumberOrText>& out);
    void texts(const std::string& key, std::optional<std::vector<std::string>>& out);

    // A list whose entries are read by `each`; a missing list keeps `out`, a
    // non-list is noted and keeps `out`. `each` answers false to drop an entry.
    // Entries past `maxEntries` are dropped (noted).
    template <class T>
    void list(const std::string& key, std::vector<T>& out,
              const std::function<bool(FieldReader&, T&)>& each, bool required = true,
              std::size_t maxEntries = kMaxListEntries) {
        const nlohmann::json* v = raw(key);
        if (!v) {
            if (required) note(key, "missing, took the default");
            return;
        }
        if (!v->is_array()) {
            note(key, "not a list, took the default");
            return;
        }
        std::vector<T> result;
        if (v->size() > maxEntries) note(key, tooLong(v->size(), maxEntries));
        else result.reserve(v->size());
        for (std::size_t i = 0; i < v->size() && i < maxEntries; ++i)
            entry<T>(path_ + key, i, (*v)[i], notes_, result, each);
        out = std::move(result);
    }

    // Entry `index` of the list at `listPath` ("Layer1"), read as list() reads
    // each: a non-record is dropped (noted), a record read by `each` and kept
    // in `into` unless `each` answers false.
    template <class T>
    static void entry(const std::string& listPath, std::size_t index, const nlohmann::json& e, RepairNotes& notes,
                      std::vector<T>& into, const std::function<bool(FieldReader&, T&)>& each) {
        std::string p = listPath + "[" + std::to_string(index) + "]";
        if (!e.is_object()) {
            notes.push_back(p + ": not a record, dropped");
            return;
        }
        FieldReader sub(e, p + ".", notes);
        T item{};
        if (each(sub, item)) into.push_back(std::move(item));
    }

    // Every key of the object that `known` does not name, kept so a save
    // written by a newer build loses nothing when this one writes it back.
    nlohmann::json unknownFields(const std::vector<std::string>& known) const;

    void note(const std::string& key, const std::string& what);
    // The note for a list cut at `kept` entries.
    static std::string tooLong(std::size_t entries, std::size_t kept = kMaxListEntries);
    const std::string& path() const { return path_; }
    RepairNotes& notes() { return notes_; }

private:
    void noteRounding(const std::string& key, const nlohmann::json& v);
    // The value `v` found under `key`, read as the optional forms read it.
    void text(const std::string& key, const nlohmann::json* v, std::optional<std::string>& out);
    void number(const std::string& key, const nlohmann::json* v, std::optional<double>& out);
    void boolean(const std::string& key, const nlohmann::json* v, std::optional<bool>& out);

    const nlohmann::json& obj_;
    std::string path_;
    RepairNotes& notes_;
};

// Small writers for the records' toJson.
void putText(nlohmann::json& j, const char* key, const std::optional<std::string>& v);
void putNumber(nlohmann::json& j, const char* key, const std::optional<double>& v);
void putTexts(nlohmann::json& j, const char* key, const std::optional<std::vector<std::string>>& v);
nlohmann::json textList(const std::vector<std::string>& v);

}  // namespace game
