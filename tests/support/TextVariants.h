#pragma once
// Every text one edit away from a seed: each prefix, and at each place the
// character taken out, replaced or preceded by one of a set of characters
// chosen to break JSON in every way (quotes, brackets, separators, digits and
// signs, letters of the literals, control bytes, UTF-8 lead and stray bytes, NUL):
//
//   for (const std::string& t : dctest::textVariants(R"({"a": [1, "x"]})")) check(t);
#include <string>
#include <string_view>
#include <vector>

namespace dctest {

inline std::vector<std::string> textVariants(const std::string& seed) {
    static constexpr std::string_view kBreakers{"\0\"\\{}[],:01-.e+xutn \x01\x80\xC0\xC3\xED\xF4\xF5\xFF", 28};
    std::vector<std::string> out{seed};
    for (std::size_t i = 0; i <= seed.size(); ++i) {
        out.push_back(seed.substr(0, i));
        for (char c : kBreakers) {
            std::string inserted = seed;
            inserted.insert(i, 1, c);
            out.push_back(std::move(inserted));
        }
        if (i == seed.size()) break;
        std::string removed = seed;
        removed.erase(i, 1);
        out.push_back(std::move(removed));
        for (char c : kBreakers) {
            std::string replaced = seed;
            replaced[i] = c;
            out.push_back(std::move(replaced));
        }
    }
    return out;
}

}  // namespace dctest
