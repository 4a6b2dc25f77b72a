/*
 * Reads the fields of a JSON object into C++ values, taking near forms over and writing a note for
 * what it mends or drops. A required read looks its key up, notes an absence, and hands a found
 * value to the reader for optional fields with an empty optional; the caller's default is replaced
 * only if that comes back filled. The notes go to a list the caller owns, which nested readers
 * share. The put functions work the other way and leave an absent optional out of the object.
 */
#include "game/core/JsonFields.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {
std::string describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "a record";
        default: return "a number";
    }
}
// A whole number past 2^53 has no exact double: it is read rounded, and said so.
bool pastExactWholes(const nlohmann::json& v) {
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    // Unsigned goes first because is_number_integer() is true for it as well, and a value past the
    // signed range would turn negative in the get below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() > kExact;
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        return n > std::int64_t(kExact) || n < -std::int64_t(kExact);
    }
    // A floating value is a double already, and numberOrText() passes values of other types too,
    // so the rest need no note.
    return false;
}
}  // namespace

void FieldReader::noteRounding(const std::string& key, const nlohmann::json& v) {
    // The exact digits come from dump(), before the double loses them: 9007199254740993 is noted
    // as read as 9.007199254741e+15, since formatNumber() keeps 14 digits.
    if (pastExactWholes(v)) note(key, "the whole number " + v.dump() + " is past 2^53; read as " + formatNumber(v.get<double>()));
}

// Holds references to the object and the notes, so both must outlive the reader; the path is its
// own copy.
FieldReader::FieldReader(const nlohmann::json& obj, std::string path, RepairNotes& notes)
    : obj_(obj), path_(std::move(path)), notes_(notes) {}

bool FieldReader::has(const std::string& key) const { return raw(key) != nullptr; }

const nlohmann::json* FieldReader::raw(const std::string& key) const {
    // A value that is not an object counts as having no fields, so its required fields are noted
    // as missing and keep their defaults.
    if (!obj_.is_object()) return nullptr;
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
}

void FieldReader::note(const std::string& key, const std::string& what) {
    // No separator is added: the path brings its own, as "Inventory[3]." before "Amount".
    notes_.push_back(path_ + key + ": " + what);
}

std::string FieldReader::tooLong(std::size_t entries, std::size_t kept) {
    return "held " + std::to_string(entries) + " entries; kept the first " + std::to_string(kept);
}

// Each required field is looked up once: a map's tiles have a dozen fields each,
// and the lookups were a good part of reading a large map.
void FieldReader::text(const std::string& key, std::string& out) {
    const nlohmann::json* v = raw(key);
    if (!v) {
        note(key, "missing, took \"" + out + "\"");
        return;
    }
    std::optional<std::string> t;
    text(key, v, t);
    if (t) out = std::move(*t);
}

void FieldReader::text(const std::string& key, std::optional<std::string>& out) {
    if (const nlohmann::json* v = raw(key)) text(key, v, out);
}

// v must not be null, which the callers check first. A dropped value leaves out untouched.
void FieldReader::text(const std::string& key, const nlohmann::json* v, std::optional<std::string>& out) {
    if (v->is_string()) {
        out = v->get<std::string>();
    } else if (v->is_boolean()) {
        out = v->get<bool>() ? "true" : "false";
        note(key, "was a boolean, kept as the text \"" + *out + "\"");
    } else if (v->is_number()) {
        // The text is made from the double, not from the file's own digits, so 1.50 is kept as
        // "1.5".
        out = formatNumber(v->get<double>());
        note(key, "was a number, kept as the text \"" + *out + "\"");
    } else {
        note(key, "was " + describe(*v) + ", not a text; dropped");
    }
}

void FieldReader::number(const std::string& key, double& out) {
    const nlohmann::json* v = raw(key);
    if (!v) {
        note(key, "missing, took " + formatNumber(out));
        return;
    }
    std::optional<double> n;
    number(key, v, n);
    // Here an ill-typed value leaves two notes, the first that it was dropped and the second with
    // the default kept in its place.
    if (n) out = *n;
    else note(key, "took " + formatNumber(out));
}

void FieldReader::number(const std::string& key, std::optional<double>& out) {
    if (const nlohmann::json* v = raw(key)) number(key, v, out);
}

void FieldReader::number(const std::string& key, const nlohmann::json* v, std::optional<double>& out) {
    if (v->is_number()) {
        out = v->get<double>();
        noteRounding(key, *v);
    } else if (v->is_string() && parseNumber(v->get<std::string>())) {
        // parseNumber() takes the whole text or nothing: " 12 " gives 12, while "12a" falls to the
        // branch below and is dropped.
        out = *parseNumber(v->get<std::string>());
        note(key, "was the text \"" + v->get<std::string>() + "\", kept as a number");
    } else {
        note(key, "was " + describe(*v) + ", not a number; dropped");
    }
}

void FieldReader::boolean(const std::string& key, bool& out) {
    const nlohmann::json* v = raw(key);
    if (!v) {
        note(key, std::string("missing, took ") + (out ? "true" : "false"));
        return;
    }
    std::optional<bool> b;
    boolean(key, v, b);
    if (b) out = *b;
    else note(key, std::string("took ") + (out ? "true" : "false"));
}

void FieldReader::boolean(const std::string& key, std::optional<bool>& out) {
    if (const nlohmann::json* v = raw(key)) boolean(key, v, out);
}

void FieldReader::boolean(const std::string& key, const nlohmann::json* v, std::optional<bool>& out) {
    if (v->is_boolean()) {
        out = v->get<bool>();
    } else if (v->is_string() && (*v == "true" || *v == "false")) {
        out = (*v == "true");
        note(key, "was a text, kept as a boolean");
    } else {
        note(key, "was " + describe(*v) + ", not a boolean; dropped");
    }
}

void FieldReader::numberOrText(const std::string& key, NumberOrText& out) {
    if (!has(key)) {
        note(key, "missing, took \"" + out.str() + "\"");
        return;
    }
    std::optional<NumberOrText> v;
    numberOrText(key, v);
    if (v) out = *v;
    else note(key, "took \"" + out.str() + "\"");
}

void FieldReader::numberOrText(const std::string& key, std::optional<NumberOrText>& out) {
    const nlohmann::json* v = raw(key);
    if (!v) return;
    // Noted before the conversion because NumberOrText holds a double; a text passes without a
    // note.
    noteRounding(key, *v);
    if (auto n = NumberOrText::fromJson(*v)) out = *n;
    else note(key, "was " + describe(*v) + ", not a number or text; dropped");
}

void FieldReader::texts(const std::string& key, std::vector<std::string>& out) {
    if (!has(key)) {
        note(key, "missing, took the default");
        return;
    }
    std::optional<std::vector<std::string>> v;
    texts(key, v);
    if (v) out = *v;
}

void FieldReader::texts(const std::string& key, std::optional<std::vector<std::string>>& out) {
    const nlohmann::json* v = raw(key);
    if (!v) return;
    if (v->is_string()) {
        out = std::vector<std::string>{v->get<std::string>()};
        note(key, "was a single text, kept as a one-entry list");
        return;
    }
    if (!v->is_array()) {
        note(key, "was " + describe(*v) + ", not a list of texts; dropped");
        return;
    }
    std::vector<std::string> r;
    if (v->size() > kMaxListEntries) note(key, tooLong(v->size()));
    // The cap counts places in the file's list, not texts kept: dropped entries use it up too, so
    // r can end shorter than the cap.
    for (std::size_t i = 0; i < v->size() && i < kMaxListEntries; ++i) {
        const auto& e = (*v)[i];
        if (e.is_string()) r.push_back(e.get<std::string>());
        else note(key, "held " + describe(e) + " among its texts; dropped it");
    }
    // Set even when r is empty, so [] or a list with no texts in it replaces a default, while an
    // absent field does not.
    out = std::move(r);
}

nlohmann::json FieldReader::unknownFields(const std::vector<std::string>& known) const {
    nlohmann::json extra = nlohmann::json::object();
    if (!obj_.is_object()) return extra;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) extra[it.key()] = it.value();
    return extra;
}

void putText(nlohmann::json& j, const char* key, const std::optional<std::string>& v) {
    if (v) j[key] = *v;
}
void putNumber(nlohmann::json& j, const char* key, const std::optional<double>& v) {
    if (v) j[key] = jsonNumber(*v);
}
void putTexts(nlohmann::json& j, const char* key, const std::optional<std::vector<std::string>>& v) {
    if (v) j[key] = textList(*v);
}
nlohmann::json textList(const std::vector<std::string>& v) {
    // Starting from array() makes an empty list come out as [] rather than null.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& s : v) a.push_back(s);
    return a;
}

}  // namespace game
