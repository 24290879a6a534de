// The page's canvas as the browser build's video surface reaches it.
#pragma once

#include <cstdint>

namespace web {

// Sizes the canvas to the window's pixels.
void openCanvas(int width, int height);

// Shows one picture of width x height pixels, four bytes each in the order red, green, blue,
// alpha, on the canvas.
void showOnCanvas(const std::uint8_t* rgba, int width, int height);

}  // namespace web
