#include "tools/soundgen/Encoders.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace soundgen {
namespace {

std::vector<short> toPcm(const Buf& samples) {
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    return pcm;
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

bool writeAll(const std::string& path, const unsigned char* data, std::size_t size) {
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

bool writeWav(const std::string& path, const Buf& samples) {
    const std::vector<short> pcm = toPcm(samples);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (short s : pcm) put16(out, static_cast<std::uint16_t>(s));
    return writeAll(path, out.data(), out.size());
}

bool writeMp3(const std::string& path, const Buf& samples, int kbps) {
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm = toPcm(samples);
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    std::size_t used = 0;
    const int chunk = 8192;
    for (std::size_t i = 0; i < pcm.size(); i += chunk) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() - i));
        if (out.size() - used < static_cast<std::size_t>(n) * 5 / 4 + 7200) out.resize(out.size() * 2);
        const int w = lame_encode_buffer(lame, pcm.data() + i, nullptr, n, out.data() + used,
                                         static_cast<int>(out.size() - used));
        if (w < 0) {
            lame_close(lame);
            return false;
        }
        used += w;
    }
    if (out.size() - used < 7200) out.resize(out.size() + 7200);
    const int w = lame_encode_flush(lame, out.data() + used, static_cast<int>(out.size() - used));
    if (w < 0) {
        lame_close(lame);
        return false;
    }
    used += w;
    // The first frame is a placeholder for the tag that records delay and padding.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= used) std::copy(tag, tag + tagSize, out.begin());
    lame_close(lame);
    return writeAll(path, out.data(), used);
}

}  // namespace soundgen
