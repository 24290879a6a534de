// Replays a session script headless on the dummy video driver, for the native side of the web
// comparisons: the same script drives the page in the browser, and each "picture" the native
// program shows is written as a PPM file for the page's canvas to be compared with.
//
// Script lines (blank lines and lines starting with # are skipped):
//   move X Y        the pointer moves to window pixel (X, Y)
//   down | up       the left mouse button goes down or up where the pointer is
//   key K           a key is typed: one character, Space, Escape, Right, Left, PageDown,
//                   PageUp, Home or End
//   settle          the playback or the walk runs to its end
//   picture NAME    the window's picture now, written as NAME.ppm
//   map NAME        (stealth) the saved "map" file, copied as NAME
#pragma once

#include "frame_driver.h"
#include "sdl_events.h"
#include "stepped_clock.h"
#include "surface_pixels.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace web_session {

struct Program {
    bool (*pass)();             // one pass of the loop; false when it polled a quit event
    int (*finish)();            // what follows the last pass; may be null
    bool (*busy)();             // a playback or a walk is under way
    SDL_Surface* (*surface)();  // the window's surface
};

// The program reads the stepped clock, which each pass moves on, so playbacks and walks
// advance.
constexpr std::uint32_t kTicksPerPass = 20;

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "session: %s\n", what.c_str());
    std::exit(1);
}

class Replay {
public:
    Replay(const Program& program, std::filesystem::path output)
        : program_(program), output_(std::move(output)) {}

    void run(const std::filesystem::path& script) {
        std::ifstream in(script);
        if (!in) {
            fail("cannot read " + script.string());
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::istringstream words(line);
            std::string verb;
            if (!(words >> verb) || verb[0] == '#') {
                continue;
            }
            if (!step(verb, words)) {
                fail(script.string() + ":" + std::to_string(number) + ": cannot do '" + line + "'");
            }
        }
        if (!ended_) {
            fail("the script does not end the program");
        }
    }

private:
    bool step(const std::string& verb, std::istringstream& words) {
        if (verb == "move") {
            int x = 0;
            int y = 0;
            if (!(words >> x >> y)) {
                return false;
            }
            SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
        } else if (verb == "down" || verb == "up") {
            pushMouseButton(verb == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
        } else if (verb == "key") {
            std::string key;
            if (!(words >> key)) {
                return false;
            }
            if (key == "Escape") {
                pushKey(SDLK_ESCAPE, 27);
            } else if (key == "Space") {
                pushKey(SDLK_SPACE, ' ');
            } else if (const SDLKey named = namedKey(key); named != SDLK_UNKNOWN) {
                pushKey(named, 0);
            } else if (key.size() == 1) {
                const char typed = key[0];
                const char lower = typed >= 'A' && typed <= 'Z' ? typed - 'A' + 'a' : typed;
                pushKey(static_cast<SDLKey>(lower), static_cast<Uint16>(typed),
                        lower != typed ? KMOD_LSHIFT : KMOD_NONE);
            } else {
                return false;
            }
        } else if (verb == "settle") {
            for (int passes = 0; passes < 1000000 && !ended_ && program_.busy(); ++passes) {
                pass();
            }
        } else if (verb == "picture") {
            std::string name;
            return (words >> name) && (drain(), writePicture(name));
        } else if (verb == "map") {
            std::string name;
            return (words >> name) && (drain(), copyMap(name));
        } else {
            return false;
        }
        drain();
        return true;
    }

    // The keys without a character that a script names.
    static SDLKey namedKey(const std::string& name) {
        static const std::pair<const char*, SDLKey> kNamed[] = {
            {"Right", SDLK_RIGHT},   {"Left", SDLK_LEFT}, {"PageDown", SDLK_PAGEDOWN},
            {"PageUp", SDLK_PAGEUP}, {"Home", SDLK_HOME}, {"End", SDLK_END}};
        for (const auto& [text, key] : kNamed) {
            if (name == text) {
                return key;
            }
        }
        return SDLK_UNKNOWN;
    }

    void pass() {
        test_support::SteppedClock::now += kTicksPerPass;
        if (!program_.pass()) {
            ended_ = true;
            if (program_.finish != nullptr) {
                program_.finish();
            }
        }
    }

    // Every waiting event handled, then one pass more so the picture shows the last of them.
    void drain() {
        for (int passes = 0; passes < 10000 && !ended_ && test_support::eventsWaiting(); ++passes) {
            pass();
        }
        if (!ended_) {
            pass();
        }
    }

    bool writePicture(const std::string& name) const {
        SDL_Surface* surface = program_.surface();
        std::ofstream out(output_ / (name + ".ppm"), std::ios::binary);
        out << "P6\n" << surface->w << " " << surface->h << "\n255\n";
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const Colour colour = colourAt(surface, x, y);
                const char rgb[3] = {static_cast<char>(colour.r), static_cast<char>(colour.g),
                                     static_cast<char>(colour.b)};
                out.write(rgb, 3);
            }
        }
        return static_cast<bool>(out);
    }

    bool copyMap(const std::string& name) const {
        std::error_code error;
        std::filesystem::copy_file("map", output_ / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        return !error;
    }

    Program program_;
    std::filesystem::path output_;
    bool ended_ = false;
};

}  // namespace web_session
