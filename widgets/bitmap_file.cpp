// The BMP header check and the load of the checked bytes from memory.
#include "bitmap_file.h"

#include "outside_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace widgets {

namespace {

// The 14-byte file header and the first fields of every info header up to the compression.
constexpr std::size_t kHeaderBytes = 34;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// No asset comes near these; they only keep a hostile header's allocation small.
constexpr std::int64_t kMaxSide = 4096;
constexpr std::size_t kMaxFileBytes = 64u << 20;
// Uncompressed pixel rows (BI_RGB, BI_BITFIELDS) must lie in the file in full.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitfields = 3;

std::uint32_t le16(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t le32(const unsigned char* at) {
    return le16(at) | le16(at + 2) << 16;
}

struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // always positive; a top-down bitmap stores it negated
    std::uint32_t pixelOffset = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
};

// The file name without its folder, as the messages name an asset.
const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

bool parseHeader(const unsigned char* bytes, std::size_t got, BmpHeader& header) {
    if (got < 26 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    header.pixelOffset = le32(bytes + 10);
    const std::uint32_t infoSize = le32(bytes + 14);
    if (infoSize == kCoreHeaderSize) {
        header.width = le16(bytes + 18);
        header.height = le16(bytes + 20);
        header.bitsPerPixel = le16(bytes + 24);
        return true;
    }
    if (infoSize < kInfoHeaderSize || got < kHeaderBytes) {
        return false;
    }
    header.width = static_cast<std::int32_t>(le32(bytes + 18));
    header.height = static_cast<std::int32_t>(le32(bytes + 22));
    header.height = header.height < 0 ? -header.height : header.height;
    header.bitsPerPixel = le16(bytes + 28);
    header.compression = le32(bytes + 30);
    return true;
}

// Whether SDL may be given this header: a sane size that the file's bytes can hold.
bool checkHeader(const char* name, const BmpHeader& header, std::size_t fileBytes,
                 BitmapSize expected) {
    if (expected.width > 0 &&
        (header.width != expected.width || header.height != expected.height)) {
        SDL_SetError("%s is %lld x %lld, expected %d x %d", name,
                     static_cast<long long>(header.width), static_cast<long long>(header.height),
                     expected.width, expected.height);
        return false;
    }
    if (header.width < 1 || header.height < 1) {
        SDL_SetError("%s is %lld x %lld, without pixels", name,
                     static_cast<long long>(header.width), static_cast<long long>(header.height));
        return false;
    }
    if (header.width > kMaxSide || header.height > kMaxSide) {
        SDL_SetError("%s is %lld x %lld, more than a bitmap here may be", name,
                     static_cast<long long>(header.width), static_cast<long long>(header.height));
        return false;
    }
    if (header.compression == kUncompressed || header.compression == kBitfields) {
        const std::int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
        const std::int64_t needed = header.pixelOffset + rowBytes * header.height;
        if (needed > static_cast<std::int64_t>(fileBytes)) {
            SDL_SetError("%s holds %zu bytes, too few for its %lld x %lld pixels", name, fileBytes,
                         static_cast<long long>(header.width),
                         static_cast<long long>(header.height));
            return false;
        }
    }
    return true;
}

}  // namespace

SDL_Surface* loadBitmapFile(const char* path, BitmapSize expected) {
    if (path == nullptr) {
        SDL_SetError("no bitmap file named");
        return nullptr;
    }
    const char* name = baseName(path);
    const files::OutsideFile file(path);
    if (!file.isOpen()) {
        SDL_SetError("%s", file.reason());
        return nullptr;
    }
    if (file.size() > kMaxFileBytes) {
        SDL_SetError("%s is %zu bytes, more than a bitmap here may be", name, file.size());
        return nullptr;
    }
    unsigned char head[kHeaderBytes];
    std::size_t got = 0;
    int error = 0;
    if (!files::readFully(file.descriptor(), head, sizeof head, got, error)) {
        SDL_SetError("%s", std::strerror(error));
        return nullptr;
    }
    BmpHeader header;
    if (!parseHeader(head, got, header)) {
        SDL_SetError("%s is not a Windows BMP file", name);
        return nullptr;
    }
    if (!checkHeader(name, header, file.size(), expected)) {
        return nullptr;
    }
    // Only now, with the size known to be sane, is anything allocated for the file.
    // The file may have grown since fstat; it is read up to the size seen then.
    std::vector<unsigned char> bytes(file.size() > got ? file.size() : got);
    std::memcpy(bytes.data(), head, got);
    std::size_t rest = 0;
    if (!files::readFully(file.descriptor(), bytes.data() + got, bytes.size() - got, rest, error)) {
        SDL_SetError("%s", std::strerror(error));
        return nullptr;
    }
    bytes.resize(got + rest);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    // The reader closes the stream; the surface keeps no pointer into the bytes.
    return SDL_LoadBMP_RW(stream, 1);
}

}  // namespace widgets
