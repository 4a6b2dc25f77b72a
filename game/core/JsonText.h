#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Deeper than any file the game writes (a save is about five levels deep) and far
// below where copying or writing a value, both recursive, would run out of stack.
inline constexpr int kMaxJsonDepth = 64;

// Decodes the text of a save or data file without ever throwing:
//
//   std::string why;
//   if (auto j = parseJsonText(text, why)) use(*j);
//   else Log::line(name + " " + why);   // "is not JSON", "is nested deeper than 64 levels"
//
// A text nested deeper than kMaxJsonDepth is refused before it is decoded. A key
// twice in one record keeps its later value; with `duplicateKeys` each such key is
// listed there (the first kMaxDuplicateKeysNoted of them).
inline constexpr std::size_t kMaxDuplicateKeysNoted = 20;

// Takes the entries of some of the root record's lists as each is decoded, in
// place of the document, which keeps such a list empty. A reader that makes a
// record of each entry then never holds the whole decoded text: a 40 MB map's
// tiles decoded whole took several times the file's size and about as long to
// free as to read.
//
//   struct Tiles : ListEntryTaker {
//       bool takes(const std::string& key) override { n = 0; return key == "Layer1"; }
//       void take(nlohmann::json& entry) override { read(n++, entry); }
//   };
class ListEntryTaker {
public:
    virtual ~ListEntryTaker() = default;
    // Asked each time the root record meets a key, before its value: true when
    // the entries of a list under it come to take(). A key met again starts its
    // list afresh, since the later value is the one the document keeps.
    virtual bool takes(const std::string& key) = 0;
    // One whole entry of the list the last key that takes() answered true for
    // opened, in the list's order; it may be moved from.
    virtual void take(nlohmann::json& entry) = 0;
};

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& why,
                                            std::vector<std::string>* duplicateKeys = nullptr,
                                            ListEntryTaker* taker = nullptr);

// How deep the lists and records of a JSON text go (0 for a plain value), counted
// without decoding it; the count stops once it passes `limit`.
int jsonNestingDepth(const std::string& text, int limit);

}  // namespace game
