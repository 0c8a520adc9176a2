/* The plain-SDL reference for the start-up figure: what a bare SDL program does to show the
 * title menu's first frame and keep it as a picture. It decodes the given pictures with
 * SDL_image, draws each at the given size onto a frame in memory with SDL's software renderer
 * and writes the frame as a PNG file. tools/perf-round.sh builds and times it beside the game.
 * Usage: plain-sdl-reference WxH OUT.png FILE:W:H... */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc < 3 || sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        fprintf(stderr, "usage: %s WxH OUT.png FILE:W:H...\n", argv[0]);
        return 2;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : NULL;
    if (!renderer) {
        fprintf(stderr, "cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderClear(renderer);
    for (int i = 3; i < argc; ++i) {
        char file[4096];
        SDL_Rect dst = {0, 0, 0, 0};
        if (sscanf(argv[i], "%4095[^:]:%d:%d", file, &dst.w, &dst.h) != 3) {
            fprintf(stderr, "not FILE:W:H: %s\n", argv[i]);
            return 2;
        }
        SDL_Surface* picture = IMG_Load(file);
        SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : NULL;
        if (!texture) {
            fprintf(stderr, "cannot read %s: %s\n", file, IMG_GetError());
            return 1;
        }
        dst.x = (width - dst.w) / 2;
        dst.y = (height - dst.h) / 2;
        SDL_RenderCopy(renderer, texture, NULL, &dst);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(picture);
    }
    SDL_RenderFlush(renderer);
    int saved = IMG_SavePNG(frame, argv[2]);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return saved == 0 ? 0 : 1;
}
