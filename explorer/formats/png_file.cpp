// PNG pictures through libpng, encoded in memory for the caller to save like any output.
#include "png_file.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace explorer {

namespace {

// libpng reports by longjmp; the message is kept for the caller.
void onPngError(png_structp png, png_const_charp message) {
    // The error pointer is the reason string that encode handed to png_create_write_struct. The
    // message is copied before the jump abandons libpng's frames.
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message;
    // libpng requires that its error handler does not return; this lands at the setjmp in encode.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

// The caller holds the surface's lock and keeps x and y in range. Rows are stepped by pitch, which
// counts bytes and may include padding, and memcpy allows pixels that are not aligned for a
// Uint32.
Uint32 pixelValue(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    std::memcpy(&value, at, static_cast<std::size_t>(bytes));
    return value;
}

// Everything libpng touches between setjmp and its end lives here, outside the jump's frame.
struct PngJob {
    std::vector<unsigned char> bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::vector<png_byte>> rows;
};

// Needs job.rows filled beforehand, h rows of w * 3 bytes. Whatever it returns, the libpng structs
// stay in job for encodePng to destroy.
bool encode(PngJob& job, int w, int h, std::string& reason) {
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, onPngWarning);
    if (job.png == nullptr) {
        reason = "cannot start the PNG writer";
        return false;
    }
    job.info = png_create_info_struct(job.png);
    if (job.info == nullptr) {
        reason = "cannot start the PNG writer";
        return false;
    }
    // Must come before the calls below, since an error in any of them returns here a second time
    // with a nonzero value, reason already set by onPngError. No local with a destructor may be
    // added to this function, as the jump would skip it.
    if (setjmp(png_jmpbuf(job.png)) != 0) {
        return false;
    }
    png_set_write_fn(job.png, &job.bytes, appendPngBytes, flushNothing);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    for (std::vector<png_byte>& row : job.rows) {
        png_write_row(job.png, row.data());
    }
    png_write_end(job.png, nullptr);
    return true;
}

}  // namespace

bool encodePng(SDL_Surface* surface, int x, int y, int w, int h, std::vector<unsigned char>& png,
               std::string& reason) {
    // A rectangle that touches the edge passes: x = 10 and w = 30 fit a surface 40 wide, x = 11
    // does not.
    if (surface == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surface->w ||
        y + h > surface->h) {
        reason = "nothing to write";
        return false;
    }
    PngJob job;
    job.rows.assign(static_cast<std::size_t>(h),
                    std::vector<png_byte>(static_cast<std::size_t>(w) * 3));
    // Some surfaces, such as RLE-encoded ones, have readable pixels only between lock and unlock.
    SDL_LockSurface(surface);
    for (int row = 0; row < h; ++row) {
        std::vector<png_byte>& bytes = job.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < w; ++column) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(pixelValue(surface, x + column, y + row), surface->format, &r, &g, &b);
            bytes[static_cast<std::size_t>(column) * 3] = r;
            bytes[static_cast<std::size_t>(column) * 3 + 1] = g;
            bytes[static_cast<std::size_t>(column) * 3 + 2] = b;
        }
    }
    SDL_UnlockSurface(surface);

    const bool ok = encode(job, w, h, reason);
    // Reached after success and failure alike; libpng accepts pointers that are still null, as
    // when creation failed.
    png_destroy_write_struct(&job.png, &job.info);
    if (ok) {
        // Swapped only on success, so a failure leaves the caller's bytes as they were.
        png.swap(job.bytes);
    }
    return ok;
}

}  // namespace explorer
