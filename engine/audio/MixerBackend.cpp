#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cmath>

#include "engine/audio/SongFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The engine numbers channels from 1, SDL_mixer from 0. Every crossing goes through here.
int mixerChannel(int channel) { return channel - 1; }

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Frames of silence under a stream; any length works, a longer one loops less often.
constexpr int kCarrierFrames = 4096;

bool readableFile(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "no such file";
        return false;
    }
    return true;
}

// One pass, from the file's header where the decoder reads one.
double songLengthMs(const std::string& path) {
    std::string error;
    const auto song = SongFile::open(path, error);
    return song ? song->lengthMs() : 0;
}

}  // namespace

MixerBackend::~MixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    decoder_.reset();  // its thread is joined and lets its voices go
    voices_.clear();
    for (auto& [id, s] : sources_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    sources_.clear();
    if (carrier_) Mix_FreeChunk(carrier_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channelsOut_);
    format_ = format;
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channelsOut_;
    silence_.assign(static_cast<std::size_t>(kCarrierFrames * bytesPerFrame_), 0);
    carrier_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
    decoder_ = std::make_unique<SongDecoder>();
    open_ = true;
    return true;
}

int MixerBackend::add(const std::string& path, bool stream, double& lengthMs, std::string& error) {
    if (!readableFile(path, error)) return 0;
    lengthMs = -1;  // read from the header when asked
    sources_[++next_] = Source{path, stream};
    return next_;
}

int MixerBackend::load(const std::string& path, double& lengthMs, std::string& error) {
    return add(path, false, lengthMs, error);
}

int MixerBackend::loadStream(const std::string& path, double& lengthMs, std::string& error) {
    return add(path, true, lengthMs, error);
}

double MixerBackend::lengthOf(int id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return 0;
    const Source& s = it->second;
    if (s.chunk && frequency_ > 0 && bytesPerFrame_ > 0)
        return 1000.0 * s.chunk->alen / (static_cast<double>(bytesPerFrame_) * frequency_);
    return songLengthMs(s.path);
}

Mix_Chunk* MixerBackend::decoded(Source& s) {
    if (s.chunk || s.failed) return s.chunk;
    // Read as every file of the game is: a regular file only, opened without blocking.
    std::string error;
    const std::optional<std::string> bytes = readRegularFile(s.path, error);
    if (bytes) s.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    else Mix_SetError("%s", error.c_str());
    if (!s.chunk) {
        s.failed = true;
        Log::line("Audio: cannot decode \"" + s.path + "\": " + Mix_GetError());
    }
    return s.chunk;
}

void MixerBackend::release(int id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    for (std::size_t c = 0; c < voices_.size(); ++c)
        if (voices_[c] && voices_[c]->sound() == id) dropVoice(static_cast<int>(c));
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
    sources_.erase(it);
}

void MixerBackend::setChannelCount(int count) {
    for (int c = count; c < static_cast<int>(voices_.size()); ++c) dropVoice(c);
    Mix_AllocateChannels(count);  // halts the channels it takes away
    voices_.resize(static_cast<std::size_t>(count));
}

void MixerBackend::reserveChannels(int count) { Mix_ReserveChannels(count); }

void MixerBackend::dropVoice(int mc) const {
    if (mc < 0 || mc >= static_cast<int>(voices_.size()) || !voices_[mc]) return;
    // Halting runs the voice's done callback under the mixer's lock: after it the
    // audio thread holds no pointer to the voice.
    Mix_HaltChannel(mc);
    if (decoder_) decoder_->remove(voices_[mc].get());
    voices_[mc].reset();
}

void MixerBackend::settle(int mc) const {
    if (mc >= 0 && mc < static_cast<int>(voices_.size()) && voices_[mc] && voices_[mc]->ended()) dropVoice(mc);
}

bool MixerBackend::playStream(Source& s, int id, int mc, int loops) {
    std::string error;
    std::shared_ptr<StreamVoice> voice = StreamVoice::open(s.path, frequency_, format_, channelsOut_, loops, error);
    if (!voice) {
        Log::line("Audio: cannot stream \"" + s.path + "\": " + error);
        return false;
    }
    voice->setSound(id);
    if (mc >= static_cast<int>(voices_.size())) voices_.resize(static_cast<std::size_t>(mc) + 1);
    // The effect goes on before the channel starts, so the first block the channel
    // mixes is already the song's.
    if (Mix_RegisterEffect(mc, StreamVoice::fill, StreamVoice::done, voice.get()) == 0) return false;
    if (Mix_PlayChannel(mc, carrier_, -1) < 0) {
        Mix_UnregisterAllEffects(mc);
        return false;
    }
    decoder_->add(voice);
    voices_[mc] = std::move(voice);
    return true;
}

bool MixerBackend::play(int id, int channel, int loops, float volume) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return false;
    const int mc = mixerChannel(channel);
    dropVoice(mc);
    Source& s = it->second;
    // Whatever else plays there stops first, before the volume is set (a halt in the
    // middle of a fade puts the volume back): starting a playing channel would drop
    // its effects, a stream's voice among them.
    if (s.stream && Mix_Playing(mc)) Mix_HaltChannel(mc);
    Mix_Volume(mc, mixerVolume(volume));
    if (s.stream) return playStream(s, id, mc, loops);
    Mix_Chunk* chunk = decoded(s);
    return chunk && Mix_PlayChannel(mc, chunk, loops) >= 0;
}

void MixerBackend::stop(int channel) {
    const int mc = mixerChannel(channel);
    if (mc < 0) return;  // SDL_mixer's -1 is every channel
    if (mc < static_cast<int>(voices_.size()) && voices_[mc]) dropVoice(mc);
    // Only the game thread starts a channel, so one it sees stopped is stopped, and
    // the mixer's lock is not taken for nothing.
    else if (Mix_Playing(mc)) Mix_HaltChannel(mc);
}

void MixerBackend::pause(int channel) { Mix_Pause(mixerChannel(channel)); }

void MixerBackend::resume(int channel) { Mix_Resume(mixerChannel(channel)); }

void MixerBackend::fadeOut(int channel, int ms) {
    if (ms <= 0) {
        stop(channel);
    } else {
        Mix_FadeOutChannel(mixerChannel(channel), ms);
    }
}

void MixerBackend::setVolume(int channel, float volume) {
    Mix_Volume(mixerChannel(channel), mixerVolume(volume));
}

bool MixerBackend::busy(int channel) const {
    settle(mixerChannel(channel));
    return Mix_Playing(mixerChannel(channel)) != 0;
}

bool MixerBackend::paused(int channel) const { return Mix_Paused(mixerChannel(channel)) != 0; }

}  // namespace engine
