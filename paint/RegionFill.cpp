/*
 * Fills or marks the area around a start pixel. The public methods differ in which bytes decide,
 * the picture's or the mask's, and in how close a pixel must be to the start. Each checks the
 * start with OnCanvas, may refuse it, and then has _walk run with a test and a visit function. All
 * but FloodFill go through MarkRegion, which rebuilds t.lock and, for fills, also paints; the lock
 * methods leave the picture unchanged and produce just the marks.
 */
#include "paint/RegionFill.h"

#include <array>
#include <cstring>

namespace
{
bool OnCanvas(const RegionFill::Target& t, int x, int y, std::span<const std::uint8_t> decider)
{
    const std::size_t size = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
    // The size test also refuses a mask of another size than the picture, so later indexing stays
    // within both buffers.
    return x >= 0 && y >= 0 && x < t.width && y < t.height && t.pixels.size() == size && decider.size() == size;
}

std::size_t Index(const RegionFill::Target& t, int x, int y)
{
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width);
}

// Copying avoids an unaligned read. The words are only compared or copied back, so byte order
// doesn't matter.
std::uint32_t Word(const std::uint8_t* p)
{
    std::uint32_t w = 0;
    std::memcpy(&w, p, 4);
    return w;
}

std::uint32_t Word(Color32 c)
{
    const std::array<std::uint8_t, 4> bytes{c.r, c.g, c.b, c.a};
    return Word(bytes.data());
}

bool OpaqueBlack(const std::uint8_t* p)
{
    // Black with alpha 0 doesn't count, so a fill may still start on it.
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
}

bool Near(std::uint8_t a, std::uint8_t b, int threshold)
{
    // Both bytes widen to int, so the difference can't wrap; the limit is inclusive, and 0 asks
    // for equality.
    return (a > b ? a - b : b - a) <= threshold;
}

// Which values of each channel a pixel may hold, worked out once a fill, so that the test of a pixel is four
// look-ups rather than four comparisons and their branches.
class ChannelTable
{
public:
    template <typename Accept>
    explicit ChannelTable(Accept&& accept) // accept(value, channel)
    {
        for (std::size_t c = 0; c < 4; ++c)
            for (std::size_t v = 0; v < 256; ++v)
                _accepted[c][v] = accept(static_cast<std::uint8_t>(v), c) ? 1 : 0;
    }

    bool Passes(const std::uint8_t* p) const
    {
        return (_accepted[0][p[0]] & _accepted[1][p[1]] & _accepted[2][p[2]] & _accepted[3][p[3]]) != 0;
    }

private:
    std::array<std::array<std::uint8_t, 256>, 4> _accepted{};
};

ChannelTable NearTo(const std::array<std::uint8_t, 4>& from, int threshold)
{
    // The lambda can capture by reference, since the constructor calls it only while filling the
    // table.
    return ChannelTable([&](std::uint8_t v, std::size_t c) { return Near(v, from[c], threshold); });
}
} // namespace

template <typename Test>
void RegionFill::MarkRegion(const Target& t, int x, int y, Test&& test, bool paint)
{
    // Old marks have to go first, or the walk would stop at them. The array has one entry per
    // byte, but just the first of each pixel's four is used.
    t.lock.assign(t.pixels.size(), 0);
    // Taken after assign, which may move the storage.
    std::uint8_t* lock = t.lock.data();
    std::uint8_t* pixels = t.pixels.data();
    const std::uint32_t colour = Word(t.paint);
    // Values, not references, in the closures: the byte writes below could alias anything reached by reference,
    // which would make the compiler read it again at every pixel.
    _walk.Run(
        t.width, t.height, x, y, [lock, test](std::size_t i) { return lock[i * 4] != 1 && test(i); },
        [lock, pixels, colour, paint](std::size_t i)
        {
            lock[i * 4] = 1;
            if (paint)
                std::memcpy(pixels + i * 4, &colour, 4);
        });
}

void RegionFill::FloodFill(const Target& t, int x, int y)
{
    if (!OnCanvas(t, x, y, t.pixels))
        return;
    std::uint8_t* pixels = t.pixels.data();
    const std::uint8_t* start = pixels + Index(t, x, y) * 4;
    if (!t.canDrawOnBlack && OpaqueBlack(start))
        return;
    const std::uint32_t from = Word(start);
    const std::uint32_t colour = Word(t.paint);
    // With equal colours a painted pixel would still match and could be visited again.
    if (from == colour)
        return;
    // Painted pixels no longer match the start colour, which keeps each pixel to one visit.
    _walk.Run(
        t.width, t.height, x, y, [&](std::size_t i) { return Word(pixels + i * 4) == from; },
        [&](std::size_t i) { std::memcpy(pixels + i * 4, &colour, 4); });
}

void RegionFill::FloodFillWithTreshold(const Target& t, int x, int y)
{
    if (!OnCanvas(t, x, y, t.pixels))
        return;
    const std::uint8_t* s = t.pixels.data() + Index(t, x, y) * 4;
    const std::array<std::uint8_t, 4> from{s[0], s[1], s[2], s[3]};
    if ((!t.canDrawOnBlack && OpaqueBlack(s)) || Word(s) == Word(t.paint))
        return;
    const std::uint8_t* pixels = t.pixels.data();
    // Painted pixels may still pass, as with start 100, threshold 20 and paint 110, so the lock
    // marks, not the colour, prevent second visits.
    MarkRegion(
        t, x, y, [pixels, near = NearTo(from, t.threshold)](std::size_t i) { return near.Passes(pixels + i * 4); },
        true);
}

void RegionFill::FloodFillMaskOnly(const Target& t, int x, int y)
{
    if (!OnCanvas(t, x, y, t.mask))
        return;
    const std::uint8_t* mask = t.mask.data();
    const std::uint8_t* s = mask + Index(t, x, y) * 4;
    // Alpha 0 in the mask takes the place of opaque black as the refused start.
    if (!t.canDrawOnBlack && s[3] == 0)
        return;
    const std::uint32_t from = Word(s);
    // The mask isn't written, so its pixels keep matching and the lock marks alone stop repeat
    // visits.
    MarkRegion(
        t, x, y, [mask, from](std::size_t i) { return Word(mask + i * 4) == from; }, true);
}

void RegionFill::FloodFillMaskOnlyWithThreshold(const Target& t, int x, int y)
{
    if (!OnCanvas(t, x, y, t.mask))
        return;
    const std::uint8_t* mask = t.mask.data();
    const std::uint8_t* s = mask + Index(t, x, y) * 4;
    const std::array<std::uint8_t, 4> from{s[0], s[1], s[2], s[3]};
    if ((!t.canDrawOnBlack && s[3] == 0) || Word(s) == Word(t.paint))
        return;
    MarkRegion(
        t, x, y, [mask, near = NearTo(from, t.threshold)](std::size_t i) { return near.Passes(mask + i * 4); }, true);
}

template <typename Accept>
void RegionFill::LockRegion(const Target& t, std::span<const std::uint8_t> decider, int x, int y, Accept&& accept)
{
    if (!OnCanvas(t, x, y, decider))
        return;
    const std::uint8_t* s = decider.data() + Index(t, x, y) * 4;
    // Refused here, the previous stroke's lock area stays in force.
    if (!t.canDrawOnBlack && OpaqueBlack(s))
        return;
    const std::array<std::uint8_t, 4> from{s[0], s[1], s[2], s[3]};
    const std::array<std::uint8_t, 4> paint{t.paint.r, t.paint.g, t.paint.b, t.paint.a};
    const std::uint8_t* bytes = decider.data();
    MarkRegion(
        t, x, y,
        [bytes, accepted = ChannelTable([&](std::uint8_t v, std::size_t c) { return accept(v, from[c], paint[c]); })](
            std::size_t i) { return accepted.Passes(bytes + i * 4); },
        false);
}

void RegionFill::LockAreaFill(const Target& t, int x, int y)
{
    // Each channel is judged alone, so mixes pass: with start (255, 0, 0) and paint (0, 0, 255), a
    // pixel (255, 0, 255) of equal alpha is taken.
    LockRegion(t, t.pixels, x, y, [](std::uint8_t c, std::uint8_t s, std::uint8_t p) { return c == s || c == p; });
}

void RegionFill::LockMaskFillWithThreshold(const Target& t, int x, int y)
{
    const int th = t.threshold;
    // With start 100, paint 200 and threshold 10, values 90 to 110 and 190 to 210 pass.
    LockRegion(t, t.pixels, x, y,
               [th](std::uint8_t c, std::uint8_t s, std::uint8_t p) { return Near(c, s, th) || Near(c, p, th); });
}

void RegionFill::LockAreaFillMaskOnly(const Target& t, int x, int y)
{
    LockRegion(t, t.mask, x, y, [](std::uint8_t c, std::uint8_t s, std::uint8_t p) { return c == s || c == p; });
}

void RegionFill::LockAreaFillWithThresholdMaskOnly(const Target& t, int x, int y)
{
    const int th = t.threshold;
    // Unlike in the other lock methods, the paint colour plays no part in the test.
    LockRegion(t, t.mask, x, y, [th](std::uint8_t c, std::uint8_t s, std::uint8_t) { return Near(c, s, th); });
}
