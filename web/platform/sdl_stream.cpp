// SDL's streams for the browser build, over a file or over bytes in memory, read through the
// stream's functions as SDL reads them.
#include "sdl_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The bytes are borrowed, not copied or freed here. position stays between 0 and size, which keeps
// the subtraction in readMemoryStream from wrapping around.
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

// fclose writes out what is still buffered, so a late write failure shows up here as -1. The
// stream is deleted either way and must not be used again.
int closeFileStream(SDL_RWops* stream) {
    const int status = std::fclose(streamFile(stream)) == 0 ? 0 : -1;
    delete stream;
    return status;
}

int readFileStream(SDL_RWops* stream, void* bytes, int size, int count) {
    // A negative value cast to size_t would become a huge count, so it is turned away first.
    if (size <= 0 || count <= 0) {
        return 0;
    }
    return static_cast<int>(std::fread(bytes, static_cast<std::size_t>(size),
                                       static_cast<std::size_t>(count), streamFile(stream)));
}

int seekFileStream(SDL_RWops* stream, int offset, int whence) {
    std::FILE* file = streamFile(stream);
    if (std::fseek(file, offset, whence) != 0) {
        return -1;
    }
    // fseek reports only success or failure, while SDL's seek returns the new position, so ftell
    // supplies it.
    return static_cast<int>(std::ftell(file));
}

int writeFileStream(SDL_RWops* stream, const void* bytes, int size, int count) {
    if (size <= 0 || count <= 0) {
        return 0;
    }
    return static_cast<int>(std::fwrite(bytes, static_cast<std::size_t>(size),
                                        static_cast<std::size_t>(count), streamFile(stream)));
}

// Frees the bookkeeping made in SDL_RWFromConstMem and the stream itself; the caller's bytes stay.
int closeMemoryStream(SDL_RWops* stream) {
    delete streamMemory(stream);
    delete stream;
    return 0;
}

int readMemoryStream(SDL_RWops* stream, void* bytes, int size, int count) {
    MemoryStream* memory = streamMemory(stream);
    // Besides refusing negative values, this keeps a size of 0 out of the division below.
    if (size <= 0 || count <= 0) {
        return 0;
    }
    const std::size_t itemBytes = static_cast<std::size_t>(size);
    // Only whole items are read: with 10 bytes, position 4 and items of 4, (10 - 4) / 4 gives 1,
    // so position moves to 8 and the last 2 bytes stay unread.
    const std::size_t whole =
        std::min(static_cast<std::size_t>(count), (memory->size - memory->position) / itemBytes);
    std::memcpy(bytes, memory->bytes + memory->position, whole * itemBytes);
    memory->position += whole * itemBytes;
    return static_cast<int>(whole);
}

int seekMemoryStream(SDL_RWops* stream, int offset, int whence) {
    MemoryStream* memory = streamMemory(stream);
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end.
    const long base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<long>(memory->position)
                                           : static_cast<long>(memory->size);
    const long target = base + offset;
    // A target equal to size is allowed, since readOpenStream seeks there to learn the length. In
    // 10 bytes, -3 from the end gives 7, while 1 from the end gives 11 and is refused with
    // position unchanged.
    if (target < 0 || target > static_cast<long>(memory->size)) {
        SDL_SetError("seek outside the memory stream");
        return -1;
    }
    memory->position = static_cast<std::size_t>(target);
    return static_cast<int>(target);
}

int writeNothing(SDL_RWops*, const void*, int, int) {
    return 0;
}

using Seek = int (*)(SDL_RWops*, int, int);
using Read = int (*)(SDL_RWops*, void*, int, int);
using Write = int (*)(SDL_RWops*, const void*, int, int);
using Close = int (*)(SDL_RWops*);

// A stream over data with its four functions; null when no memory is left for it.
SDL_RWops* makeStream(Seek seek, Read read, Write write, Close close, void* data) {
    // On failure data is not freed; it still belongs to the caller, who must release it.
    SDL_RWops* stream = new (std::nothrow) SDL_RWops{};
    if (stream == nullptr) {
        SDL_SetError("out of memory");
        return nullptr;
    }
    stream->seek = seek;
    stream->read = read;
    stream->write = write;
    stream->close = close;
    stream->hidden.unknown.data1 = data;
    return stream;
}

// The position returned by a seek to the end is the length. bytes is complete only when this
// returns true; a short read leaves it already resized.
bool readOpenStream(SDL_RWops* stream, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    const int size = stream->seek(stream, 0, SEEK_END);
    // The sign is tested before the cast, and the limit before the resize, so an oversized stream
    // allocates nothing.
    if (size < 0 || static_cast<std::size_t>(size) > limit ||
        stream->seek(stream, 0, SEEK_SET) != 0) {
        SDL_SetError("the stream cannot be read or is larger than %zu bytes", limit);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // With items of 1 byte the returned count is a byte count, so anything below size means a
    // short read.
    if (size > 0 && stream->read(stream, bytes.data(), 1, size) != size) {
        SDL_SetError("the stream ended early");
        return false;
    }
    return true;
}

}  // namespace

namespace web {

bool readStream(SDL_RWops* stream, int closeWhenDone, std::size_t limit,
                std::vector<std::uint8_t>& bytes) {
    if (stream == nullptr) {
        SDL_SetError("no stream to read from");
        return false;
    }
    const bool read = readOpenStream(stream, limit, bytes);
    // This runs after a failed read too, so a caller that passes nonzero must not close the stream
    // itself.
    if (closeWhenDone != 0) {
        stream->close(stream);
    }
    return read;
}

}  // namespace web

extern "C" {

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    std::FILE* opened = std::fopen(file, mode);
    if (opened == nullptr) {
        SDL_SetError("Couldn't open %s: %s", file, std::strerror(errno));
        return nullptr;
    }
    SDL_RWops* stream =
        makeStream(seekFileStream, readFileStream, writeFileStream, closeFileStream, opened);
    // No stream took over the file, so closeFileStream will never run for it.
    if (stream == nullptr) {
        std::fclose(opened);
    }
    return stream;
}

// The caller must keep bytes alive until the stream is closed. A size of 0 is accepted and gives a
// stream that reads nothing.
SDL_RWops* SDL_RWFromConstMem(const void* bytes, int size) {
    if (bytes == nullptr || size < 0) {
        SDL_SetError("no memory to read from");
        return nullptr;
    }
    MemoryStream* memory = new (std::nothrow)
        MemoryStream{static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(size), 0};
    if (memory == nullptr) {
        SDL_SetError("out of memory");
        return nullptr;
    }
    SDL_RWops* stream =
        makeStream(seekMemoryStream, readMemoryStream, writeNothing, closeMemoryStream, memory);
    if (stream == nullptr) {
        delete memory;
    }
    return stream;
}

}  // extern "C"
