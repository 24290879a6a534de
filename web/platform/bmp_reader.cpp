// The BMP reader of the browser build: the file header, the info header, an optional palette
// and the rows, every offset checked against the image's size before it is read.
#include "bmp_reader.h"

#include "memory_surface.h"

#include <SDL.h>

#include <cstring>

namespace web {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
// The shortest info header accepted. Of a longer one only the length matters, to find the palette
// behind it.
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;

// Little-endian reads that fail instead of reading past the end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // u32, u16 and at do no checking themselves, so their range has to pass here first. Comparing
    // count with size_ - offset avoids a sum that could wrap, and the first test keeps that
    // difference from going below zero.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(data_[offset]) |
               static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
               static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
               static_cast<std::uint32_t>(data_[offset + 3]) << 24;
    }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }
    const std::uint8_t* at(std::size_t offset) const { return data_ + offset; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

SDL_Surface* fail(const char* why) {
    SDL_SetError("not a BMP this reader takes: %s", why);
    return nullptr;
}

}  // namespace

SDL_Surface* decodeBmp(const std::uint8_t* data, std::size_t size) {
    const ByteReader bytes(data, size);
    // These 54 bytes cover the fixed fields read below, the last of which ends at byte 50. The
    // length is tested first so that a shorter image is not touched.
    if (!bytes.has(0, kFileHeaderBytes + kInfoHeaderBytes) || data[0] != 'B' || data[1] != 'M') {
        return fail("no BMP header");
    }
    const std::uint32_t pixelOffset = bytes.u32(10);
    const std::uint32_t infoBytes = bytes.u32(14);
    const auto width = static_cast<std::int32_t>(bytes.u32(18));
    const auto storedHeight = static_cast<std::int32_t>(bytes.u32(22));
    const std::uint16_t bits = bytes.u16(28);
    const std::uint32_t compression = bytes.u32(30);
    std::uint32_t paletteSize = bytes.u32(46);
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if (infoBytes < kInfoHeaderBytes || storedHeight == INT32_MIN) {
        return fail("an info header it does not know");
    }
    // A negative height stores the rows top-down.
    const bool topDown = storedHeight < 0;
    const std::int32_t height = topDown ? -storedHeight : storedHeight;
    if (!(bits == 8 || bits == 24 || bits == 32) || compression != kUncompressed) {
        return fail("only 8, 24 and 32 bits without compression");
    }
    // Blue first in memory and red last, as the file stores them.
    SDL_Surface* surface =
        createSurface(width, height, bits, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
    // createSurface has already set the reason; calling fail here would replace it.
    if (surface == nullptr) {
        return nullptr;
    }
    if (bits == 8) {
        // Zero stands for the full 256 entries, and a larger count is cut to what an 8-bit index
        // can reach.
        if (paletteSize == 0 || paletteSize > 256) {
            paletteSize = 256;
        }
        const std::size_t paletteOffset = kFileHeaderBytes + infoBytes;
        if (!bytes.has(paletteOffset, static_cast<std::size_t>(paletteSize) * 4)) {
            // The caller gets only null, so the surface has to be freed before each failure from
            // here on.
            freeSurface(surface);
            return fail("the palette is cut short");
        }
        SDL_Palette* palette = surface->format->palette;
        // Indexes at or above this count read as black in pixelToRgb.
        palette->ncolors = static_cast<int>(paletteSize);
        for (std::uint32_t i = 0; i < paletteSize; ++i) {
            const std::uint8_t* entry = bytes.at(paletteOffset + i * 4);
            // The file stores an entry as blue, green, red and an unused byte.
            palette->colors[i] = SDL_Color{entry[2], entry[1], entry[0], 0};
        }
    }
    // Rows in the file are padded to four bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (bits / 8);
    // Three 24-bit pixels take 9 bytes and fill 12 in the file.
    const std::size_t fileRowBytes = (rowBytes + 3) & ~static_cast<std::size_t>(3);
    if (!bytes.has(pixelOffset, fileRowBytes * static_cast<std::size_t>(height))) {
        freeSurface(surface);
        return fail("the pixels are cut short");
    }
    for (std::int32_t row = 0; row < height; ++row) {
        // A bottom-up file starts with the lowest row: at height 3, file row 0 goes to y 2.
        const std::int32_t y = topDown ? row : height - 1 - row;
        // Each side steps by its own row size, and the file's padding is not copied. Nothing is
        // converted: palette indexes and the fourth byte of 32-bit pixels arrive as stored.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    bytes.at(pixelOffset + static_cast<std::size_t>(row) * fileRowBytes), rowBytes);
    }
    return surface;
}

}  // namespace web
