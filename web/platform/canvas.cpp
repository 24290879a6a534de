// The two places where the browser build's drawing meets the page.
#include "canvas.h"

#include <emscripten.h>

namespace {

// The canvas (Module.canvas) is the page's. A page that shows parts of the picture (the
// explorer's: its grid, its panel being text of the page) takes the picture itself
// (Module.sizePicture, Module.showPicture).
// clang-format off
EM_JS(void, sizeCanvas, (int width, int height), {
    if (Module['sizePicture']) {
        Module['sizePicture'](width, height);
        return;
    }
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
});
// clang-format on

// clang-format off
EM_JS(void, putPicture, (const unsigned char* rgba, int width, int height), {
    var canvas = Module['canvas'];
    if (!Module['webContext']) {
        Module['webContext'] = canvas.getContext('2d');
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    // A picture is never made of shared memory (the threaded build's): it takes a copy there.
    if (typeof SharedArrayBuffer !== 'undefined' && HEAPU8.buffer instanceof SharedArrayBuffer) {
        bytes = new Uint8ClampedArray(bytes);
    }
    if (Module['showPicture']) {
        Module['showPicture'](new ImageData(bytes, width, height));
        return;
    }
    Module['webContext'].putImageData(new ImageData(bytes, width, height), 0, 0);
});
// clang-format on

}  // namespace

namespace web {

void openCanvas(int width, int height) {
    sizeCanvas(width, height);
}

void showOnCanvas(const std::uint8_t* rgba, int width, int height) {
    putPicture(rgba, width, height);
}

}  // namespace web
