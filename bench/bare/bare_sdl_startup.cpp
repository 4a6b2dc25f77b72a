// A bare SDL program that does what the game's start does with the platform and
// nothing else: opens the same window, loads the same font, decodes the same
// sounds, draws one frame (a line of text) and quits. The start-up benchmark
// runs it beside the game.
//
//   bare_sdl_startup RESOURCE_DIR
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/sound/SoundFiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    constexpr int kW = 960, kH = 540;  // the game's default window

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Window* window = SDL_CreateWindow("Dungeon Camp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;

    // The font at the size the first frame draws it (20 points at the window's scale).
    if (TTF_Init() != 0) return 1;
    const float scale = std::min(kW / 480.f, kH / 320.f);
    TTF_Font* font = TTF_OpenFont((dir + "/fonts/DotGothic16-Regular.ttf").c_str(),
                                  static_cast<int>(std::lround(20 * scale)));
    if (!font) return 1;

    // Every sound of both tables, each row its own copy, as the game loads them.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return 1;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    std::vector<Mix_Chunk*> chunks;
    for (const auto& row : game::kSoundTableRows) chunks.push_back(Mix_LoadWAV((dir + "/" + row.file).c_str()));
    for (const auto& row : game::kSystemSoundRows) chunks.push_back(Mix_LoadWAV((dir + "/" + row.file).c_str()));
    Mix_AllocateChannels(32);
    Mix_ReserveChannels(4);

    // The first frame.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Dungeon Camp", SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        const SDL_Rect dst{(kW - s->w) / 2, static_cast<int>(60 * scale) - s->h / 2, s->w, s->h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    SDL_RenderPresent(r);

    int loaded = 0;
    for (Mix_Chunk* c : chunks) {
        if (!c) continue;
        ++loaded;
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // A run that found none of the sounds measured nothing.
    return loaded == static_cast<int>(chunks.size()) ? 0 : 3;
}
