#pragma once
// What the camp's news board says: the notes of this release.
#include <string>
#include <vector>

namespace game {

// Begins and ends with a line break; list items begin with a tab and a dash.
extern const char* const kNewsText;

// The lines of a text, cut at its line breaks; what follows the last break is
// not a line.
std::vector<std::string> NewsLines(const std::string& text);

// A tab drawn as four blanks (the font has no tab stops).
std::string ExpandTabs(const std::string& line);

}  // namespace game
