#include "game/core/JsonText.h"

#include <utility>

#include "game/core/JsonEvents.h"

namespace game {
namespace {

// Builds the document and notes the keys given twice in one record, in one pass:
// a pass of its own for the keys cost as much again as the decoding (a 40 MB map
// spent most of its opening there), and the library's callback parser grows
// quadratic on long lists. The events come from readJsonEvents, which reads the
// texts the library reads, faster. A key given twice keeps its later value, as the
// library's own parser does.
class DocumentBuilder {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    DocumentBuilder(std::vector<std::string>* duplicates, ListEntryTaker* taker)
        : duplicates_(duplicates), taker_(taker) {}

    json take() { return std::move(root_); }

    bool null() { return put(nullptr); }
    bool boolean(bool b) { return put(b); }
    bool number_integer(number_integer_t v) { return put(v); }
    bool number_unsigned(number_unsigned_t v) { return put(v); }
    bool number_float(number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& s) { return put(std::move(s)); }
    bool binary(binary_t& b) { return put(json::binary(std::move(b))); }
    bool start_object(std::size_t) {
        open_.push_back(place(json::object()));
        return true;
    }
    bool key(string_t& k) {
        auto& record = open_.back()->get_ref<json::object_t&>();
        auto [it, fresh] = record.try_emplace(std::move(k));
        if (!fresh && duplicates_ && duplicates_->size() < kMaxDuplicateKeysNoted) duplicates_->push_back(it->first);
        slot_ = &it->second;
        if (taker_ && open_.size() == 1) rootKeyTaken_ = taker_->takes(it->first);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        json* list = place(json::array());
        if (rootKeyTaken_ && open_.size() == 1) taken_ = list;
        rootKeyTaken_ = false;
        open_.push_back(list);
        return true;
    }
    bool end_array() { return close(); }

private:
    template <class V>
    bool put(V&& v) {
        if (taken_ && open_.back() == taken_) {
            json entry(std::forward<V>(v));
            taker_->take(entry);
        } else {
            place(std::forward<V>(v));
        }
        return true;
    }
    // A list or record ends; an entry of a taken list goes to the taker, and the
    // list keeps room for the next one only.
    bool close() {
        open_.pop_back();
        if (!taken_ || open_.empty()) return true;
        if (open_.back() == taken_) {
            auto& list = taken_->get_ref<json::array_t&>();
            taker_->take(list.back());
            list.clear();
        } else if (open_.size() == 1) {
            taken_ = nullptr;  // the taken list itself closed
        }
        return true;
    }
    // Where a value goes: the document itself, the next entry of the list still
    // open, or the slot its key made in the record still open.
    template <class V>
    json* place(V&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            auto& list = parent.get_ref<json::array_t&>();
            list.emplace_back(std::forward<V>(v));
            return &list.back();
        }
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }

    std::vector<std::string>* duplicates_;
    ListEntryTaker* taker_;
    bool rootKeyTaken_ = false;  // the root record's latest key opens a taken list
    json* taken_ = nullptr;      // that list, while it is open
    json root_;
    // The lists and records still open, innermost last; the pointers stay good
    // because nothing is added beside an open value until it closes.
    std::vector<json*> open_;
    json* slot_ = nullptr;
};

}  // namespace

int jsonNestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : text) {
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        switch (c) {
            case '"': inText = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& why,
                                            std::vector<std::string>* duplicateKeys, ListEntryTaker* taker) {
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        why = "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    DocumentBuilder builder(duplicateKeys, taker);
    if (!readJsonEvents(text, builder)) {
        why = "is not JSON";
        return std::nullopt;
    }
    why.clear();
    return builder.take();
}

}  // namespace game
