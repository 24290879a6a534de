// The panel as shaded text lines, rendered with SDL_ttf and blitted like any bitmap.
#include "panel_view.h"

#include "draw.h"
#include "explorer_app.h"
#include "screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace explorer {

namespace {

// Draws the panel's text in the strip between kPanelX and the window's right margin. drawPanel
// hands each line to drawLine, which has it wrapped by measured width, renders every piece and
// returns the y where the next line begins. That returned y is what stacks the lines, so wrapped
// ones push down those after them. The main lines run from the top, while the help starts at a
// height worked out from the bottom.
constexpr int kMargin = 8;
constexpr int kPanelWidth = kWindowWidth - kPanelX - kMargin;
constexpr Colour kPanelBackground{255, 255, 255, 0};

Colour toneColour(PanelTone tone) {
    switch (tone) {
        case PanelTone::Heading:
            return Colour{0, 0, 0, 0};
        case PanelTone::Quiet:
            return Colour{96, 96, 96, 0};
        case PanelTone::Alert:
            return Colour{190, 0, 0, 0};
        // PanelTone::Plain has no case of its own and takes this colour.
        default:
            return Colour{32, 32, 32, 0};
    }
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (TTF_SizeText(font, text.c_str(), &width, &height) != 0) {
        // A text that cannot be measured counts as width 0, so wrapped treats it as fitting and
        // does not break before it.
        return 0;
    }
    return width;
}

// Breaks at spaces so that every piece fits; a word wider than the panel stands alone.
std::vector<std::string> wrapped(TTF_Font* font, const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    std::size_t begin = 0;
    // The test allows begin to equal the size, so an empty text still makes one round. For "ab
    // cd", of size 5, the words end at 2 and 5; begin becomes 3 and then 6, which ends the loop.
    while (begin <= text.size()) {
        std::size_t end = text.find(' ', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(begin, end - begin);
        // Leading spaces are lost here, since an empty word joined to an empty piece is still
        // empty. Spaces between words on the same piece are kept.
        const std::string joined = current.empty() ? word : current + " " + word;
        if (!current.empty() && textWidth(font, joined) > kPanelWidth) {
            pieces.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        begin = end + 1;
    }
    // The last piece has not been stored in the loop. An empty text therefore gives one empty
    // piece, which drawLine shows as a blank row.
    pieces.push_back(current);
    return pieces;
}

// Draws one line at y and gives the y of the next.
int drawLine(Screen& screen, TTF_Font* font, const PanelLine& line, int y) {
    const int skip = TTF_FontLineSkip(font);
    for (const std::string& piece : wrapped(font, line.text)) {
        if (!piece.empty()) {
            const Colour colour = toneColour(line.tone);
            const SDL_Color fore{colour.r, colour.g, colour.b, 0};
            const SDL_Color back{kPanelBackground.r, kPanelBackground.g, kPanelBackground.b, 0};
            SDL_Surface* text = TTF_RenderText_Shaded(font, piece.c_str(), fore, back);
            // A piece that cannot be rendered is left out, but its row is still counted below. The
            // rendered surface belongs to this function, which frees it after the blit.
            if (text != nullptr) {
                screen.blit(text, kPanelX, y);
                SDL_FreeSurface(text);
            }
        }
        y += skip;
    }
    return y;
}

}  // namespace

void drawPanel(Screen& screen, const std::vector<PanelLine>& lines,
               const std::vector<PanelLine>& help) {
    TTF_Font* font = screen.fonts[kPanelFontSlot];
    if (font == nullptr) {
        return;
    }
    int y = kMargin;
    for (const PanelLine& line : lines) {
        y = drawLine(screen, font, line, y);
    }
    // Counts one row for each help line: three lines begin three line skips above the bottom
    // margin. A help line that wraps takes more rows than were counted, so each has to fit
    // kPanelWidth for the last to end at the margin.
    int footY = kWindowHeight - kMargin - TTF_FontLineSkip(font) * static_cast<int>(help.size());
    for (const PanelLine& line : help) {
        footY = drawLine(screen, font, line, footY);
    }
}

}  // namespace explorer
