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
std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& why,
                                            std::vector<std::string>* duplicateKeys = nullptr);

// How deep the lists and records of a JSON text go (0 for a plain value), counted
// without decoding it; the count stops once it passes `limit`.
int jsonNestingDepth(const std::string& text, int limit);

}  // namespace game
