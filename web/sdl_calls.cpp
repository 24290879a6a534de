// The SDL 1 surface calls of the programs, defined for the browser build over our own memory
// surfaces. A definition here takes the place of emscripten's own, which draws through canvas
// calls: it ignores colour keys, stops on a fill of a locked surface and copies the whole
// canvas at every lock. Events, the mouse, the clock and the caption stay emscripten's.
#include "bmp_reader.h"
#include "canvas.h"
#include "memory_surface.h"
#include "sdl_stream.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Far beyond any bitmap of the programs; a larger file is refused before it is read.
constexpr std::size_t kMaxBitmapFileBytes = 64u << 20;

SDL_Surface* videoSurface = nullptr;
bool canvasOpen = false;
std::vector<std::uint8_t> canvasPicture;
char errorText[512] = "";

// The RGBA picture of the video surface for the canvas, every pixel opaque.
void present(const SDL_Surface* surface) {
    canvasPicture.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    std::uint8_t* out = canvasPicture.data();
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            web::readRgb(surface, x, y, out[0], out[1], out[2]);
            out[3] = 255;
            out += 4;
        }
    }
    web::showOnCanvas(canvasPicture.data(), surface->w, surface->h);
}

// Streams are our own too: over a file or over bytes in memory, read through the stream's
// functions like SDL's.
struct MemoryStream {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t position;
};

std::FILE* streamFile(SDL_RWops* stream) {
    return static_cast<std::FILE*>(stream->hidden.unknown.data1);
}

MemoryStream* streamMemory(SDL_RWops* stream) {
    return static_cast<MemoryStream*>(stream->hidden.unknown.data1);
}

int closeFileStream(SDL_RWops* stream) {
    const int status = std::fclose(streamFile(stream)) == 0 ? 0 : -1;
    delete stream;
    return status;
}

size_t readFileStream(SDL_RWops* stream, void* bytes, size_t size, size_t count) {
    return std::fread(bytes, size, count, streamFile(stream));
}

long seekFileStream(SDL_RWops* stream, long offset, int whence) {
    std::FILE* file = streamFile(stream);
    if (std::fseek(file, offset, whence) != 0) {
        return -1;
    }
    return std::ftell(file);
}

size_t writeFileStream(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    return std::fwrite(bytes, size, count, streamFile(stream));
}

int closeMemoryStream(SDL_RWops* stream) {
    delete streamMemory(stream);
    delete stream;
    return 0;
}

size_t readMemoryStream(SDL_RWops* stream, void* bytes, size_t size, size_t count) {
    MemoryStream* memory = streamMemory(stream);
    if (size == 0) {
        return 0;
    }
    const std::size_t whole = std::min(count, (memory->size - memory->position) / size);
    std::memcpy(bytes, memory->bytes + memory->position, whole * size);
    memory->position += whole * size;
    return whole;
}

long seekMemoryStream(SDL_RWops* stream, long offset, int whence) {
    MemoryStream* memory = streamMemory(stream);
    const long base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<long>(memory->position)
                                           : static_cast<long>(memory->size);
    const long target = base + offset;
    if (target < 0 || target > static_cast<long>(memory->size)) {
        SDL_SetError("seek outside the memory stream");
        return -1;
    }
    memory->position = static_cast<std::size_t>(target);
    return target;
}

size_t writeNothing(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

}  // namespace

namespace web {

bool readStream(SDL_RWops* stream, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    const long size = stream->seek(stream, 0, SEEK_END);
    if (size < 0 || static_cast<unsigned long>(size) > limit ||
        stream->seek(stream, 0, SEEK_SET) != 0) {
        SDL_SetError("the stream cannot be read or is larger than %zu bytes", limit);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (stream->read(stream, bytes.data(), 1, bytes.size()) != bytes.size()) {
        SDL_SetError("the stream ended early");
        return false;
    }
    return true;
}

}  // namespace web

namespace {

EM_JS(void, allowKeyRepeat, (int allowed), { Module['keyRepeat'] = allowed != 0; });

}  // namespace

extern "C" {

void SDL_SetError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(errorText, sizeof errorText, format, arguments);
    va_end(arguments);
}

const char* SDL_GetError(void) {
    return errorText;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32) {
    if (videoSurface != nullptr) {
        web::freeSurface(videoSurface);
    }
    videoSurface = web::createSurface(web::Layout::Xrgb32, width, height);
    if (videoSurface != nullptr && !canvasOpen) {
        web::openCanvas(width, height);
        canvasOpen = true;
    }
    return videoSurface;
}

void SDL_UpdateRect(SDL_Surface* surface, Sint32, Sint32, Uint32, Uint32) {
    // The canvas always gets the whole picture.
    if (surface != nullptr && surface == videoSurface) {
        present(surface);
    }
}

int SDL_Flip(SDL_Surface* surface) {
    SDL_UpdateRect(surface, 0, 0, 0, 0);
    return 0;
}

// The pixels are always in memory: a lock only counts.
int SDL_LockSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return -1;
    }
    ++surface->locked;
    return 0;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
    if (surface != nullptr && surface->locked > 0) {
        --surface->locked;
    }
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour) {
    return web::fillRect(surface, rect, colour);
}

int SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
                  SDL_Rect* targetRect) {
    return web::blit(source, sourceRect, target, targetRect);
}

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
    if (surface == nullptr) {
        return -1;
    }
    web::setColourKey(surface, (flag & SDL_SRCCOLORKEY) != 0, key);
    return 0;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return web::mapRgb(format, r, g, b);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    // As on the desktop, the video surface belongs to the video mode.
    if (surface != videoSurface) {
        web::freeSurface(surface);
    }
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    std::FILE* opened = std::fopen(file, mode);
    if (opened == nullptr) {
        SDL_SetError("Couldn't open %s: %s", file, std::strerror(errno));
        return nullptr;
    }
    SDL_RWops* stream = new (std::nothrow) SDL_RWops{};
    if (stream == nullptr) {
        std::fclose(opened);
        SDL_SetError("out of memory");
        return nullptr;
    }
    stream->seek = seekFileStream;
    stream->read = readFileStream;
    stream->write = writeFileStream;
    stream->close = closeFileStream;
    stream->hidden.unknown.data1 = opened;
    return stream;
}

SDL_RWops* SDL_RWFromConstMem(const void* bytes, int size) {
    if (bytes == nullptr || size < 0) {
        SDL_SetError("no memory to read from");
        return nullptr;
    }
    SDL_RWops* stream = new (std::nothrow) SDL_RWops{};
    MemoryStream* memory = new (std::nothrow)
        MemoryStream{static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(size), 0};
    if (stream == nullptr || memory == nullptr) {
        delete stream;
        delete memory;
        SDL_SetError("out of memory");
        return nullptr;
    }
    stream->seek = seekMemoryStream;
    stream->read = readMemoryStream;
    stream->write = writeNothing;
    stream->close = closeMemoryStream;
    stream->hidden.unknown.data1 = memory;
    return stream;
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* stream, int closeWhenDone) {
    if (stream == nullptr) {
        SDL_SetError("no stream to read a bitmap from");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    const bool read = web::readStream(stream, kMaxBitmapFileBytes, bytes);
    if (closeWhenDone != 0) {
        stream->close(stream);
    }
    if (!read) {
        return nullptr;
    }
    return web::decodeBmp(bytes.data(), bytes.size());
}

int SDL_EnableKeyRepeat(int delay, int) {
    // The browser repeats held keys by itself; the page lets repeats through only when asked.
    allowKeyRepeat(delay > 0);
    return 0;
}

}  // extern "C"
