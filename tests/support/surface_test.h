// A test that draws on a surface of its own: SDL's video started (the dummy driver in tests)
// and a 32-bit surface of the fixture's size, both undone after the test.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace test_support {

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, width_, height_, 32, 0x00FF0000,
                                        0x0000FF00, 0x000000FF, 0);
        ASSERT_NE(surface_, nullptr);
    }
    void TearDown() override {
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }

    SDL_Surface* surface_ = nullptr;

private:
    int width_;
    int height_;
};

}  // namespace test_support
