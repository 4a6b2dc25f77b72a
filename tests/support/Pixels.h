#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace dctest {

using Rgba = std::array<int, 4>;

inline Rgba at(const engine::Pixels& px, int x, int y) {
    size_t i = (static_cast<size_t>(y) * px.width + x) * 4;
    return {px.rgba[i], px.rgba[i + 1], px.rgba[i + 2], px.rgba[i + 3]};
}

// Colour channels match within a small tolerance (rasteriser rounding).
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tol = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tol)
            return ::testing::AssertionFailure() << "got " << got[0] << "," << got[1] << "," << got[2] << " want "
                                                 << want[0] << "," << want[1] << "," << want[2];
    return ::testing::AssertionSuccess();
}

// The first pixel where two drawings differ, -1 when none does (a drawing that
// must not change is compared whole; the index says where it went wrong).
inline long firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

// A directory of its own under the system temp dir, gone at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("dc-display-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

inline engine::Pixels solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    engine::Pixels px;
    px.width = w;
    px.height = h;
    for (int i = 0; i < w * h; ++i) px.rgba.insert(px.rgba.end(), {r, g, b, a});
    return px;
}

}  // namespace dctest
