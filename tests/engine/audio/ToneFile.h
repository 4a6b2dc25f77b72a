#pragma once
// A tone file the audio tests write for the real decoders.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A short PCM WAV for the real decoders (22.05 kHz mono): a square wave of the given
// height that changes sign every `halfWave` samples, or never when it is 0.
inline std::string writeTone(double seconds, int height = 8000, int halfWave = 25) {
    // One file per process and tone: CTest runs the cases side by side.
    const auto path = std::filesystem::temp_directory_path() /
                      ("dc_audio_test_tone_" + std::to_string(::getpid()) + "_" +
                       std::to_string(static_cast<int>(seconds * 1000)) + "_" + std::to_string(height) + "_" +
                       std::to_string(halfWave) + ".wav");
    const int rate = 22050, n = static_cast<int>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(halfWave > 0 && (i / halfWave) % 2 ? height : -height));
    return path.string();
}
