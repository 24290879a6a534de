// Reading a Windows BMP from an outside file, with its header checked before anything is
// allocated for its pixels.
#pragma once

struct SDL_Surface;

namespace widgets {

// The size a bitmap must have, in pixels; 0 x 0 takes any size that the file can hold.
struct BitmapSize {
    int width = 0;
    int height = 0;
};

// Loads the BMP file at path into a new surface. The file is opened as files::OutsideFile does
// (never blocking, regular files only) and its header is checked first: the width and height
// must be expected's when given, and in any case no more pixels than the file can hold (at
// most 4096 x 4096), so a hostile header cannot make SDL allocate gigabytes. On failure it gives
// null and leaves the reason, with the file name where it helps, in SDL's error string, e.g.
// "gbup.bmp is 65535 x 65535, expected 128 x 64" or "Permission denied".
SDL_Surface* loadBitmapFile(const char* path, BitmapSize expected = BitmapSize());

}  // namespace widgets
