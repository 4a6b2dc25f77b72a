#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts by (file, pixel size), kept for the whole run. A font file that
// cannot be opened is logged once and answers nullptr until the engine goes (the
// next one may have the file in its resource folder).
class FontCache {
public:
    // name: a name registered with Fonts; size in pixels (rounded, at least 1).
    static TTF_Font* get(const std::string& name, float sizePx);
    static void forgetFailures();
    static void closeAll();
};

}  // namespace engine
