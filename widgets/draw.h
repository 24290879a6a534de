// Drawing primitives over any SDL surface. Colours are mapped to the surface's format at every
// call; SDL clips whatever falls outside. A null surface or bitmap draws nothing.
#pragma once

#include "colour.h"

struct SDL_Surface;

// SDL_FillRect's status: 0 on success, -1 on failure (also for a null surface).
int fillRect(SDL_Surface* surface, int x, int y, int w, int h, Colour colour);

void plotPixel(SDL_Surface* surface, int x, int y, Colour colour);

// A digital differential analyser along the longer axis, both end points included; the
// minor coordinate is accumulated in single precision and truncated toward zero.
void drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Colour colour);

// Copies the whole bitmap with its top left corner at (x, y), honouring its colour key.
// SDL_UpperBlit's status: 0 on success, negative on failure (also for a null surface).
int blit(SDL_Surface* bitmap, SDL_Surface* target, int x, int y);
