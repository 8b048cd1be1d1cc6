/*
 * Turns a string into a texture using SDL_ttf. Render parses the text into lines of styled runs,
 * wraps them if asked, rasterises each run in white, then blends the runs in their colours into
 * one transparent texture. All fonts come from a single shared cache, opened on demand and emptied
 * when the font path or face changes. A font's style is state on the shared handle, so it is set
 * before each run is measured or drawn.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/runtime/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine
{
namespace
{

// The library and its open fonts, one per pixel size; closed before the library is.
class FontCache
{
public:
    ~FontCache() { Close(); }

    // The cache owns the returned font, which stays valid until Close. Sizes are forced into 1 to
    // 512, so 0 gives the one pixel font. Null means the library or the font could not be opened.
    TTF_Font* Get(int size)
    {
        size = std::clamp(size, 1, 512);
        if (const auto it = _fonts.find(size); it != _fonts.end())
            return it->second;
        if (!_initialised)
        {
            if (TTF_Init() != 0)
            {
                Log::RuntimeError(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
                return nullptr;
            }
            _initialised = true;
        }
        // A font collection holds several faces in one file, and `face` picks one of them.
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, face);
        if (!font && face != 0)
            font = TTF_OpenFont(path.c_str(), size); // a single-face font serves every language
        if (!font)
        {
            // A failed open is not cached, so each later call tries again; the flag keeps that
            // from repeating the message until Close resets it.
            if (!_reported)
                Log::RuntimeError("text: cannot open font " + path + ": " + TTF_GetError());
            _reported = true;
            return nullptr;
        }
        _fonts.emplace(size, font);
        return font;
    }

    // Fonts must be closed while the library is still running, hence before TTF_Quit. Resetting
    // the flags lets the next Get start over with a new path or face.
    void Close()
    {
        for (auto& [size, font] : _fonts)
            TTF_CloseFont(font);
        _fonts.clear();
        _reported = false;
        if (_initialised)
            TTF_Quit();
        _initialised = false;
    }

    std::string path = TextRasterizer::DEFAULT_FONT;
    long face = 0;

private:
    std::map<int, TTF_Font*> _fonts;
    bool _initialised = false;
    bool _reported = false;
};

FontCache& Fonts()
{
    // Built on first use and destroyed at program exit, which closes the fonts.
    static FontCache cache;
    return cache;
}

// A stretch of UTF-8 text that shares one colour and one combination of SDL_ttf style bits.
struct Run
{
    std::string text;
    Color color;
    int style = TTF_STYLE_NORMAL;
};

// Takes six or eight hex digits without the '#'. For example ff8000 gives 255, 128, 0 and, with no
// alpha digits, an alpha of 255. `out` is written only on success.
bool ParseHexColor(std::string_view hex, Color& out)
{
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i)
    {
        const std::string part(hex.substr(i * 2, 2));
        char* end = nullptr;
        value[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
        // Conversion stops at the first character that is not a digit, so a pair like "1g" ends
        // early and is rejected.
        if (end != part.c_str() + 2)
            return false;
    }
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
}

// Names must match exactly, in lower case and without quotes.
bool ParseColor(std::string_view value, Color& out)
{
    if (!value.empty() && value[0] == '#')
        return ParseHexColor(value.substr(1), out);
    static const std::pair<const char*, Color> NAMED[] = {
        {"white", {1, 1, 1}},         {"black", {0, 0, 0}},           {"red", {1, 0, 0}},       {"green", {0, 0.5f, 0}},
        {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}}, {"cyan", {0, 1, 1}},      {"magenta", {1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},   {"orange", {1, 0.65f, 0}}};
    for (const auto& [name, color] : NAMED)
        if (value == name)
            return out = color, true;
    return false;
}

// Splits the text into lines of runs of one colour and style each.
std::vector<std::vector<Run>> Parse(std::string_view text, const TextStyle& style)
{
    // Starting with one line means empty text still gives one empty line, and "a\n" gives two.
    std::vector<std::vector<Run>> lines(1);
    // A stack, so that closing a colour returns to the one around it. The style's own colour is at
    // the bottom and is never popped.
    std::vector<Color> colors{style.color};
    // Depths rather than flags: in nested italics the inner closing tag does not end the outer
    // one.
    int italic = 0;
    int bold = 0;
    const auto current = [&]() {
        return Run{{}, colors.back(), (italic > 0 ? TTF_STYLE_ITALIC : 0) | (bold > 0 ? TTF_STYLE_BOLD : 0)};
    };
    Run run = current();
    const auto flush = [&]()
    {
        if (!run.text.empty())
            lines.back().push_back(run);
        run = current();
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            // Only the line ends here; the open colours and styles carry over to the next one.
            flush();
            lines.emplace_back();
            continue;
        }
        if (style.richText && text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            // A '<' that is never closed yields an empty tag, which matches nothing and so stays
            // as text.
            const std::string_view tag = close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
            Color c;
            bool known = true;
            if (tag == "i" || tag == "/i" || tag == "b" || tag == "/b" || tag == "/color")
            {
                // Flushing comes before the change, so the text gathered so far keeps the old
                // style.
                flush();
                int& depth = tag.back() == 'i' ? italic : tag.back() == 'b' ? bold : italic;
                if (tag == "/color")
                {
                    // A closing tag with no opening one is ignored.
                    if (colors.size() > 1)
                        colors.pop_back();
                }
                else
                    depth = std::max(0, depth + (tag[0] == '/' ? -1 : 1));
            }
            else if (tag.starts_with("color=") && ParseColor(tag.substr(6), c))
            {
                flush();
                colors.push_back(c);
            }
            else
                known = false;
            if (known)
            {
                // Jumps to the '>', which the loop's increment then steps past. The run is taken
                // anew because flush refilled it from the state before this tag. An unknown tag
                // skips this, and its characters are shown as they are.
                i = close;
                run = current();
                continue;
            }
        }
        run.text += text[i];
    }
    flush();
    return lines;
}

// Continuation bytes in UTF-8 have the form 10xxxxxx, so skipping them finds the next character.
// "é" is two bytes: from index 0 this returns 2.
std::size_t NextCodepoint(std::string_view s, std::size_t i)
{
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

int TextWidth(TTF_Font* font, const Run& run, std::string_view text)
{
    TTF_SetFontStyle(font, run.style);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return w;
}

// Breaks a line so no piece is wider than `width`: at the last space when there is one, else between characters
// (Japanese and Chinese have no spaces). Widths are summed per character, which ignores kerning.
std::vector<std::vector<Run>> Wrap(TTF_Font* font, const std::vector<Run>& line, int width)
{
    // One character with its measured width and the index of the run it came from, so colour and
    // style can be found again after wrapping.
    struct Char
    {
        std::string text;
        std::size_t run;
        int width;
    };
    std::vector<std::vector<Char>> rows(1);
    int used = 0;
    for (std::size_t r = 0; r < line.size(); ++r)
        for (std::size_t i = 0; i < line[r].text.size();)
        {
            const std::size_t next = NextCodepoint(line[r].text, i);
            Char ch{line[r].text.substr(i, next - i), r, 0};
            ch.width = TextWidth(font, line[r], ch.text);
            i = next;
            auto& row = rows.back();
            // The row must already hold something: a character wider than the limit gets a row to
            // itself instead of leaving empty rows behind.
            if (used + ch.width > width && !row.empty())
            {
                // A space that does not fit becomes the break itself and is dropped.
                if (ch.text == " ")
                {
                    rows.emplace_back();
                    used = 0;
                    continue;
                }
                const auto space = std::find_if(row.rbegin(), row.rend(), [](const Char& c) { return c.text == " "; });
                std::vector<Char> carry;
                if (space != row.rend())
                {
                    // A reverse iterator's base lies one past its element, so stepping back gives
                    // the space. With a limit of 50 and characters 10 wide, "ab cdef" overflows at
                    // 'e': the row keeps "ab", the space goes, and "cd" is carried over.
                    const auto at = space.base() - 1;
                    carry.assign(at + 1, row.end());
                    row.erase(at, row.end());
                }
                // This may reallocate `rows` and leave the `row` reference dangling, so the code
                // after it goes through rows.back().
                rows.push_back(std::move(carry));
                used = 0;
                for (const Char& c : rows.back())
                    used += c.width;
            }
            used += ch.width;
            rows.back().push_back(std::move(ch));
        }
    std::vector<std::vector<Run>> out;
    for (const auto& row : rows)
    {
        std::vector<Run> runs;
        for (const Char& c : row)
        {
            // Neighbours with equal colour and style are joined again, so a run is drawn in one
            // piece with its kerning. A row without characters stays as an empty line.
            if (runs.empty() || runs.back().color != line[c.run].color || runs.back().style != line[c.run].style)
                runs.push_back(Run{{}, line[c.run].color, line[c.run].style});
            runs.back().text += c.text;
        }
        out.push_back(std::move(runs));
    }
    return out;
}

// Owns its surface until Render has blitted and freed it.
struct RenderedRun
{
    SDL_Surface* surface = nullptr; // RGBA32
    Color color;
};

// Blends one run into the texture with its left edge at `x` and its top `top` pixels below the
// texture's top. Blending rather than copying keeps both lines visible where tight line spacing
// makes them overlap.
void Blit(Texture& texture, const SDL_Surface& surface, Color color, int x, int top)
{
    const auto pixels = texture.Pixels();
    const auto* src = static_cast<const std::uint8_t*>(surface.pixels);
    for (int sy = 0; sy < surface.h; ++sy)
    {
        // Surfaces start at the top row and the texture at the bottom one: in a texture 40 high,
        // the first surface row goes to row 39.
        const int row = texture.Height() - 1 - (top + sy);
        if (row < 0 || row >= texture.Height())
            continue;
        for (int sx = 0; sx < surface.w; ++sx)
        {
            const int dx = x + sx;
            if (dx < 0 || dx >= texture.Width())
                continue;
            // The glyphs were drawn in white, so only the alpha byte matters; colour comes from
            // the run.
            const float a = src[sy * surface.pitch + sx * 4 + 3] / 255.0f * color.a;
            std::uint8_t* d = &pixels[(static_cast<std::size_t>(row) * texture.Width() + dx) * 4];
            const float da = d[3] / 255.0f;
            // The usual "over" formula with colours not premultiplied, hence the division by outA
            // below. Red at 0.5 over blue at 0.5 gives alpha 0.75, red 170 and blue 85. The zero
            // check guards that division.
            const float outA = a + da * (1.0f - a);
            if (outA <= 0.0f)
                continue;
            const float c[3] = {color.r, color.g, color.b};
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(
                    std::lround((c[k] * a + d[k] / 255.0f * da * (1.0f - a)) / outA * 255.0f));
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

} // namespace

// Returns null when no font can be opened. Empty text gives a single clear pixel, so the texture
// never has a zero side.
std::shared_ptr<Texture> TextRasterizer::Render(std::string_view text, const TextStyle& style)
{
    TTF_Font* font = Fonts().Get(style.fontSize);
    if (!font)
        return nullptr;
    std::vector<std::vector<Run>> lines;
    for (const auto& line : Parse(text, style))
    {
        auto wrapped = style.wrapWidth > 0 ? Wrap(font, line, style.wrapWidth) : std::vector<std::vector<Run>>{line};
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    std::vector<std::vector<RenderedRun>> rendered(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int width = 1;
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        for (const Run& run : lines[l])
        {
            TTF_SetFontStyle(font, run.style);
            SDL_Surface* blended = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!blended)
                continue;
            // Blit reads four bytes per pixel with alpha last, so the surface is brought to that
            // layout first.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(blended);
            if (!rgba)
                continue;
            rendered[l].push_back({rgba, run.color});
            widths[l] += rgba->w;
        }
        width = std::max(width, widths[l]);
    }
    // The font is shared through the cache, so it is put back to the plain style before its
    // metrics are read.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    // A font skip of 38 with spacing 1.5 gives 57 pixels from line to line; negative spacing
    // counts as zero.
    const int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(0.0f, style.lineSpacing)));
    const bool empty = text.empty();
    // The last line needs the full font height, not a skip: three lines with skip 38 and height 37
    // take 76 + 37 = 113.
    const int height = empty ? 1 : std::max(1, lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    auto texture = std::make_shared<Texture>(empty ? 1 : width, height, Color::Clear());
    texture->SetName("text");
    for (std::size_t l = 0; l < rendered.size(); ++l)
    {
        // Lines are aligned within the widest one, so a 50 pixel line in a width of 101 starts at
        // 25 when centred.
        int x = 0;
        if (style.alignment == TextAlignment::Center)
            x = (width - widths[l]) / 2;
        else if (style.alignment == TextAlignment::Right)
            x = width - widths[l];
        for (RenderedRun& run : rendered[l])
        {
            Blit(*texture, *run.surface, run.color, x, static_cast<int>(l) * lineSkip);
            x += run.surface->w;
            SDL_FreeSurface(run.surface);
        }
    }
    texture->Apply();
    return texture;
}

// Tells whether the current font has every visible character of the text. Without a font it is
// false; for empty text, given a font, it is true.
bool TextRasterizer::HasGlyphs(std::string_view text)
{
    TTF_Font* font = Fonts().Get(32);
    if (!font)
        return false;
    for (std::size_t i = 0; i < text.size();)
    {
        const char* p = text.data() + i;
        const std::size_t next = NextCodepoint(text, i);
        Uint32 cp = static_cast<unsigned char>(*p);
        const std::size_t n = next - i;
        if (n > 1)
        {
            // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. Each further byte adds six bits, so C3 A9 becomes 0xE9.
            cp &= 0xFF >> (n + 1);
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(p[k]) & 0x3F);
        }
        // Spaces and control characters such as line breaks need no glyph.
        if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp))
            return false;
        i = next;
    }
    return true;
}

// The open fonts belong to the old path, so they are closed first; the next Get opens the new one.
void TextRasterizer::SetFontPath(std::string path)
{
    Fonts().Close();
    Fonts().path = std::move(path);
}

// Refers to the cache's own string, so its content changes with the next SetFontPath.
const std::string& TextRasterizer::FontPath()
{
    return Fonts().path;
}

void TextRasterizer::SetFontFace(long face)
{
    // Setting the same face again keeps the open fonts.
    if (face == Fonts().face)
        return;
    Fonts().Close();
    Fonts().face = face;
}

long TextRasterizer::FontFace()
{
    return Fonts().face;
}

} // namespace engine
