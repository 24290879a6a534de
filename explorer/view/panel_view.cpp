// The panel as shaded text lines, rendered with SDL_ttf and blitted like any bitmap.
#include "panel_view.h"

#include "draw.h"
#include "explorer_layout.h"
#include "screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace explorer {

namespace {

// Draws the panel's text columns through SDL_ttf: a line is wrapped at spaces to the column's
// width less its indent, then each piece is rendered to a temporary surface, blitted, and followed
// one font line skip lower. Row counting goes through the same wrapping as drawing, so panelRows
// can be held against the room a column has before anything is drawn. The font comes from the
// screen's panel slot at each draw, and nothing is kept between calls.
constexpr int kMargin = 8;
constexpr int kPanelWidth = kPanelColumnWidth - kMargin;
constexpr Colour kPanelBackground{255, 255, 255, 0};
// Behind a marked line: the next pop on the open list, the algorithm's current line.
constexpr Colour kMarkedBackground{255, 232, 150, 0};
constexpr int kIndentWidth = 14;

Colour toneColour(PanelTone tone) {
    switch (tone) {
        case PanelTone::Heading:
            return Colour{0, 0, 0, 0};
        case PanelTone::Quiet:
            return Colour{96, 96, 96, 0};
        case PanelTone::Alert:
            return Colour{190, 0, 0, 0};
        default:
            return Colour{32, 32, 32, 0};
    }
}

// A failed measurement gives 0, so the text counts as fitting and stays on its row.
int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (TTF_SizeText(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

// Indenting narrows the room for text: two levels leave 28 pixels less than the column.
int lineWidth(const PanelLine& line, int columnWidth = kPanelWidth) {
    return columnWidth - line.indent * kIndentWidth;
}

// Breaks at spaces so that every piece fits; a word wider than the panel stands alone. The
// spaces a line starts with stay in front of its first word, so rows indented with them line
// up.
std::vector<std::string> wrapped(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> pieces;
    // Empty or all-blank text has no first word, so lead is capped at the text's size; the loop
    // still runs once and gives one piece, which is how a blank line keeps its row.
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    std::string current = text.substr(0, lead);
    bool holdsWord = false;
    std::size_t begin = lead;
    while (begin <= text.size()) {
        std::size_t end = text.find(' ', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(begin, end - begin);
        const std::string joined = holdsWord ? current + " " + word : current + word;
        // Breaking needs a word already in current, or an overwide first word would leave an empty
        // piece before it. With room for "Open list" only, "Open list now" becomes "Open list" and
        // "now".
        if (holdsWord && textWidth(font, joined) > width) {
            pieces.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        holdsWord = true;
        begin = end + 1;
    }
    pieces.push_back(current);
    return pieces;
}

// Draws one line at (x, y) and gives the y of the next.
int drawLine(Screen& screen, TTF_Font* font, const PanelLine& line, int left, int y,
             int columnWidth) {
    const int skip = TTF_FontLineSkip(font);
    const int x = left + line.indent * kIndentWidth;
    const Colour background = line.marked ? kMarkedBackground : kPanelBackground;
    for (const std::string& piece : wrapped(font, line.text, lineWidth(line, columnWidth))) {
        // Filled for each piece before its text, so a wrapped marked line is highlighted on all
        // its rows, from the column's edge whatever the indent.
        if (line.marked) {
            screen.fillRect(left - 2, y, columnWidth, skip, background);
        }
        if (!piece.empty()) {
            const Colour colour = toneColour(line.tone);
            const SDL_Color fore{colour.r, colour.g, colour.b, 0};
            const SDL_Color back{background.r, background.g, background.b, 0};
            // Shaded text comes in a solid box of the back colour, so that must match the
            // highlight; the surface is the caller's to free.
            SDL_Surface* text = TTF_RenderText_Shaded(font, piece.c_str(), fore, back);
            if (text != nullptr) {
                screen.blit(text, x, y);
                SDL_FreeSurface(text);
            }
        }
        y += skip;
    }
    return y;
}

int drawLines(Screen& screen, TTF_Font* font, const std::vector<PanelLine>& lines, int x, int y,
              int columnWidth = kPanelWidth) {
    for (const PanelLine& line : lines) {
        y = drawLine(screen, font, line, x, y, columnWidth);
    }
    return y;
}

}  // namespace

// Wraps at the default width, as drawPanel does; the count does not hold for drawTextColumn at
// another width.
int panelRows(TTF_Font* font, const std::vector<PanelLine>& lines) {
    int rows = 0;
    for (const PanelLine& line : lines) {
        rows += static_cast<int>(wrapped(font, line.text, lineWidth(line)).size());
    }
    return rows;
}

int firstColumnBottom() {
    return kButtonRowY;
}

// Counts one row for each help line, unwrapped. drawPanel's footY is the same sum, so change both
// together.
int secondColumnBottom(TTF_Font* font, const std::vector<PanelLine>& help) {
    return kWindowHeight - kMargin - TTF_FontLineSkip(font) * static_cast<int>(help.size());
}

void drawTextColumn(Screen& screen, const std::vector<PanelLine>& lines, int x, int y, int width) {
    TTF_Font* font = screen.fonts[kPanelFontSlot];
    if (font != nullptr) {
        drawLines(screen, font, lines, x, y, width);
    }
}

void drawPanel(Screen& screen, const PanelColumns& columns) {
    TTF_Font* font = screen.fonts[kPanelFontSlot];
    if (font == nullptr) {
        return;
    }
    drawLines(screen, font, columns.first, kPanelX, kMargin);
    const int secondX = kPanelX + kPanelColumnWidth;
    drawLines(screen, font, columns.second, secondX, kMargin);
    const int footY =
        kWindowHeight - kMargin - TTF_FontLineSkip(font) * static_cast<int>(columns.help.size());
    drawLines(screen, font, columns.help, secondX, footY);
}

}  // namespace explorer
