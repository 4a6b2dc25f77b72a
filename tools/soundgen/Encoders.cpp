#include "tools/soundgen/Encoders.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace soundgen {
namespace {

std::vector<short> toPcm(const Buf& samples) {
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    return pcm;
}

void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// --- the LAME tag -----------------------------------------------------------
// Offsets within the tag, from its "Info" mark: the encoder's name at 120, delay and
// padding at 141 (12 bits each), and at 154 a CRC over every byte of the frame before it.

// CRC-16, reflected polynomial 0x8005, as the tag keeps it.
std::uint16_t tagCrc(const unsigned char* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

struct Trim {
    std::size_t info;  // where the tag starts in its frame
    int delay, padding;
};

std::optional<Trim> readTrim(const unsigned char* frame, std::size_t size) {
    std::size_t info = 0;
    while (info + 4 <= std::min<std::size_t>(size, 64) && std::memcmp(frame + info, "Info", 4) != 0 &&
           std::memcmp(frame + info, "Xing", 4) != 0)
        ++info;
    if (info + 156 > size || std::memcmp(frame + info + 120, "LAME", 4) != 0) return std::nullopt;
    if (tagCrc(frame, info + 154) != (frame[info + 154] << 8 | frame[info + 155])) return std::nullopt;
    const unsigned char* d = frame + info + 141;
    return Trim{info, d[0] << 4 | d[1] >> 4, (d[1] & 0x0F) << 8 | d[2]};
}

// Adds to the delay and padding the tag records, so a decoder trims `lead` more samples
// at the start and `tail` more at the end. False when the tag is not the one expected
// or a field would overflow.
bool widenTrim(unsigned char* frame, std::size_t size, int lead, int tail) {
    const auto t = readTrim(frame, size);
    if (!t) return false;
    const int delay = t->delay + lead, padding = t->padding + tail;
    if (delay > 0xFFF || padding > 0xFFF) return false;
    unsigned char* d = frame + t->info + 141;
    d[0] = static_cast<unsigned char>(delay >> 4);
    d[1] = static_cast<unsigned char>((delay & 0x0F) << 4 | padding >> 8);
    d[2] = static_cast<unsigned char>(padding & 0xFF);
    const std::uint16_t crc = tagCrc(frame, t->info + 154);
    frame[t->info + 154] = static_cast<unsigned char>(crc >> 8);
    frame[t->info + 155] = static_cast<unsigned char>(crc & 0xFF);
    return true;
}

// The encoded stream with its tag in the first frame; `lead` and `tail` samples of
// `pcm` are marked for the decoder to drop. Empty on failure.
Bytes encodeTrimmed(const std::vector<short>& pcm, int kbps, int lead, int tail) {
    lame_t lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    Bytes out(pcm.size() * 5 / 4 + 7200 + 16384);
    std::size_t used = 0;
    const int chunk = 8192;
    bool ok = true;
    for (std::size_t i = 0; ok && i < pcm.size(); i += chunk) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() - i));
        if (out.size() - used < static_cast<std::size_t>(n) * 5 / 4 + 7200) out.resize(out.size() * 2);
        const int w = lame_encode_buffer(lame, pcm.data() + i, nullptr, n, out.data() + used,
                                         static_cast<int>(out.size() - used));
        ok = w >= 0;
        used += std::max(w, 0);
    }
    if (ok) {
        if (out.size() - used < 7200) out.resize(out.size() + 7200);
        const int w = lame_encode_flush(lame, out.data() + used, static_cast<int>(out.size() - used));
        ok = w >= 0;
        used += std::max(w, 0);
    }
    // The first frame is a placeholder for the tag.
    unsigned char tag[2880];
    const std::size_t tagSize = ok ? lame_get_lametag_frame(lame, tag, sizeof tag) : 0;
    lame_close(lame);
    if (!ok || tagSize == 0 || tagSize > used) return {};
    if ((lead || tail) && !widenTrim(tag, tagSize, lead, tail)) return {};
    std::copy(tag, tag + tagSize, out.begin());
    out.resize(used);
    return out;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const Bytes& bytes) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool writeWav(const std::string& path, const Buf& samples) {
    const std::vector<short> pcm = toPcm(samples);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    Bytes out;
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
    return writeFileAtomically(path, out);
}

Bytes encodeMp3(const Buf& samples, int kbps, bool loop) {
    const std::vector<short> pcm = toPcm(samples);
    // The tag holds at most 4095 samples a side, the codec's own delay (576) and
    // padding (under two frames) included.
    const int lead = 2048, tail = 1536;
    if (!loop || pcm.size() <= static_cast<std::size_t>(lead)) return encodeTrimmed(pcm, kbps, 0, 0);
    std::vector<short> wrapped(pcm.end() - lead, pcm.end());
    wrapped.insert(wrapped.end(), pcm.begin(), pcm.end());
    for (int i = 0; i < tail; ++i) wrapped.push_back(pcm[i % pcm.size()]);
    return encodeTrimmed(wrapped, kbps, lead, tail);
}

Buf decodeMp3(const Bytes& mp3, std::size_t frames) {
    Buf out;
    const auto trim = readTrim(mp3.data(), mp3.size());
    hip_t hip = hip_decode_init();
    if (!hip) return out;
    std::vector<short> left(1152 * 64), right(1152 * 64);
    std::vector<float> all;
    // The decoder holds a frame back until it sees what follows; silence after the
    // stream lets the last ones out.
    Bytes stream = mp3;
    stream.resize(mp3.size() + 8192, 0);
    const std::size_t chunk = 1024;
    for (std::size_t i = 0; i < stream.size(); i += chunk) {
        Bytes piece(stream.begin() + i, stream.begin() + std::min(stream.size(), i + chunk));
        const int n = hip_decode(hip, piece.data(), piece.size(), left.data(), right.data());
        if (n < 0) break;
        for (int k = 0; k < n; ++k) all.push_back(left[k] / 32768.0f);
    }
    hip_decode_exit(hip);
    // A gapless decoder drops the codec's delay, its own (529 samples) and what the tag adds.
    const std::size_t skip = trim ? trim->delay + 529 : 0;
    for (std::size_t i = skip; i < all.size() && out.size() < frames; ++i) out.push_back(all[i]);
    return out;
}

}  // namespace soundgen
