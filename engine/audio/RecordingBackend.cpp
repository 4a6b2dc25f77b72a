/*
 * Simulates playback against a clock and keeps a history of plays, with no audio and no timer.
 * Each play appends a record, and the channel's voice holds its index until the play ends. Time is
 * applied lazily: calls that depend on what is sounding first run settle(), which closes the
 * voices whose end has passed, and this is why const queries change the mutable lists. Channels
 * exist only after setChannelCount, so a play before it is refused.
 */
#include "engine/audio/RecordingBackend.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Length of a PCM WAV from its header, or nothing for any other file.
std::optional<double> wavLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    char head[8];
    // Walks the chunks, each a 4-byte tag and a 4-byte size, until the data chunk gives the
    // length.
    while (in.read(head, 8)) {
        std::uint32_t size;
        std::memcpy(&size, head + 4, 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            std::memcpy(&byteRate, fmt + 8, 4);
            // 16 bytes of the chunk are already read, and chunks of odd size carry a pad byte:
            // size 18 skips 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // Uses the size the header declares without reading samples: 88200 bytes at 176400
            // bytes a second is 500 ms.
            return 1000.0 * size / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

// The reference is to the live list, so a later play can move its elements; copy a record to keep
// it.
const std::vector<PlayRecord>& RecordingBackend::plays() const {
    settle();
    return plays_;
}

std::vector<PlayRecord> RecordingBackend::playsOn(int channel) const {
    settle();
    std::vector<PlayRecord> out;
    for (const auto& p : plays_)
        if (p.channel == channel) out.push_back(p);
    return out;
}

std::optional<PlayRecord> RecordingBackend::current(int channel) const {
    settle();
    if (channel < 1 || channel >= static_cast<int>(voices_.size())) return std::nullopt;
    const Voice& v = voices_[channel];
    if (v.record < 0) return std::nullopt;
    return plays_[v.record];
}

float RecordingBackend::channelVolume(int channel) const {
    if (channel < 1 || channel >= static_cast<int>(voices_.size())) return 0;
    return voices_[channel].volume;
}

std::vector<std::string> RecordingBackend::loaded() const {
    std::vector<std::string> out;
    for (const auto& [id, s] : sounds_) out.push_back(s.path);
    return out;
}

// A length from setLength wins over the header, and the default covers files that are missing or
// not WAV, so loading does not fail here. The length is fixed now; a later setLength leaves this
// id alone. Loading a path twice gives two ids.
int RecordingBackend::load(const std::string& path, double& lengthMs, std::string&) {
    auto set = lengths_.find(path);
    if (set != lengths_.end()) {
        lengthMs = set->second;
    } else {
        lengthMs = wavLengthMs(path).value_or(defaultLength_);
    }
    sounds_[++next_] = Loaded{path, lengthMs};
    return next_;
}

void RecordingBackend::release(int id) {
    // Settling first lets a play that had already run out be recorded as "finished" and not as
    // "released".
    settle();
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c)
        if (voices_[c].record >= 0 && voices_[c].sound == id) end(c, now(), "released");
    sounds_.erase(id);
}

void RecordingBackend::setChannelCount(int count) {
    settle();
    // Plays on the channels being removed are closed while their voices still exist; the resize
    // then discards them.
    for (int c = count + 1; c < static_cast<int>(voices_.size()); ++c)
        if (voices_[c].record >= 0) end(c, now(), "stop");
    count_ = count;
    voices_.resize(count + 1);
}

bool RecordingBackend::play(int id, int channel, int loops, float volume) {
    settle();
    auto s = sounds_.find(id);
    if (s == sounds_.end() || channel < 1 || channel > count_) return false;
    if (voices_[channel].record >= 0) end(channel, now(), "replaced");
    PlayRecord r;
    r.path = s->second.path;
    r.channel = channel;
    r.loops = loops;
    r.volume = volume;
    r.startMs = now();
    plays_.push_back(r);
    Voice& v = voices_[channel];
    v = Voice{};
    // An index and not a pointer, because plays_ may reallocate as it grows.
    v.record = static_cast<int>(plays_.size()) - 1;
    v.sound = id;
    v.lengthMs = s->second.lengthMs;
    v.loops = loops;
    v.volume = volume;
    return true;
}

void RecordingBackend::stop(int channel) {
    settle();
    if (Voice* v = voice(channel); v && v->record >= 0) end(channel, now(), "stop");
}

void RecordingBackend::pause(int channel) {
    settle();
    // A second pause keeps the first pause time, so the whole held span is counted on resume.
    if (Voice* v = voice(channel); v && v->record >= 0 && v->pausedAt < 0) v->pausedAt = now();
}

void RecordingBackend::resume(int channel) {
    settle();
    if (Voice* v = voice(channel); v && v->record >= 0 && v->pausedAt >= 0) {
        const double held = now() - v->pausedAt;
        v->pausedTotal += held;
        // The fade's deadline moves with the pause: due at 1000, paused at 400 and resumed at 700,
        // it becomes due at 1300.
        if (v->fadeEnd >= 0) v->fadeEnd += held;
        v->pausedAt = -1;
    }
}

void RecordingBackend::fadeOut(int channel, int ms) {
    settle();
    Voice* v = voice(channel);
    if (!v || v->record < 0) return;
    if (ms <= 0) {
        end(channel, now(), "fade");
        return;
    }
    const double until = now() + ms;
    // A later fade can only bring the end forward: with one due at 500, a request ending at 800 is
    // ignored and one ending at 300 is taken.
    if (v->fadeEnd < 0 || until < v->fadeEnd) v->fadeEnd = until;
}

void RecordingBackend::setVolume(int channel, float volume) {
    if (Voice* v = voice(channel)) v->volume = volume;
}

bool RecordingBackend::busy(int channel) const {
    settle();
    if (channel < 1 || channel >= static_cast<int>(voices_.size())) return false;
    return voices_[channel].record >= 0;
}

bool RecordingBackend::paused(int channel) const {
    settle();
    if (channel < 1 || channel >= static_cast<int>(voices_.size())) return false;
    return voices_[channel].record >= 0 && voices_[channel].pausedAt >= 0;
}

RecordingBackend::Voice* RecordingBackend::voice(int channel) {
    if (channel < 1 || channel >= static_cast<int>(voices_.size())) return nullptr;
    return &voices_[channel];
}

// Needs a voice with a record, which callers check first, since the record index is used
// unchecked.
void RecordingBackend::end(int channel, double at, const char* why) const {
    Voice& v = voices_[channel];
    PlayRecord& r = plays_[v.record];
    r.endMs = at;
    r.endedBy = why;
    // Volume belongs to the channel and outlives the play; pause, fade and loop state are cleared.
    const float volume = v.volume;
    v = Voice{};
    v.volume = volume;
}

void RecordingBackend::settle() const {
    const double t = now();
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c) {
        Voice& v = voices_[c];
        // A paused voice's clock stands still, so it cannot finish or fade out until resumed.
        if (v.record < 0 || v.pausedAt >= 0) continue;
        const PlayRecord& r = plays_[v.record];
        // Loops are extra passes: start 100, 50 ms paused, length 1000 and 2 loops run out at
        // 3150. -1 marks a play that has no end of its own.
        const double runsOut =
            v.loops < 0 ? -1 : r.startMs + v.pausedTotal + v.lengthMs * (v.loops + 1);
        // The earlier of fade and natural end wins, and its computed time is recorded, not the
        // time of this call: a fade due at 400 and noticed at 5000 ends at 400.
        if (v.fadeEnd >= 0 && t >= v.fadeEnd && (runsOut < 0 || v.fadeEnd <= runsOut)) {
            end(c, v.fadeEnd, "fade");
        } else if (runsOut >= 0 && t >= runsOut) {
            end(c, runsOut, "finished");
        }
    }
}

}  // namespace engine
