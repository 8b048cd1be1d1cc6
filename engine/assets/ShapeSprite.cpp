/*
 * Builds a sprite from a JSON shape definition by computing each pixel from a signed distance to
 * the shape's edge. The definition is read and checked in full first, so the painting code can
 * rely on its sizes and point counts. A single shape writes its pixels directly, while a layered
 * picture starts transparent and blends its shapes in list order. A label is then drawn by a
 * callback that is shared by all callers and guarded by a mutex. The output sprite is filled in
 * only after everything else has succeeded.
 */
#include "engine/assets/ShapeSprite.h"

#include "PlainFieldContext.h"

#include "engine/runtime/Rect.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{
namespace
{

using nlohmann::json;

enum class Shape
{
    Rectangle,
    RoundedRectangle,
    Circle,
    Ellipse,
    Polygon,
    Layers
};

// Declared ahead because a layer points to a definition and a definition holds layers; the pointer
// in ShapeLayer allows the type to be incomplete there.
struct ShapeDefinition;

// One shape of a layered picture, its bottom-left corner at `at` pixels of the picture.
struct ShapeLayer
{
    std::shared_ptr<ShapeDefinition> shape;
    glm::vec2 at{0.0f};
};

struct ShapeDefinition
{
    Shape shape = Shape::Rectangle;
    glm::vec2 size{100.0f, 100.0f};
    float radius = 16.0f; // corners of a rounded rectangle
    // Polygon corners in picture pixels from the bottom-left corner, not from the centre.
    std::vector<glm::vec2> points;
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    ShapeLabel label;
    std::vector<ShapeLayer> layers; // drawn in order, each over the ones before
};

// Guards Painter(). Both are function-local statics, so they are constructed on first use,
// whatever the order in which other globals start up.
std::mutex& PainterMutex()
{
    static std::mutex mutex;
    return mutex;
}

ShapeSprite::LabelPainter& Painter()
{
    static ShapeSprite::LabelPainter painter;
    return painter;
}

// Signed distances in pixels, negative inside, from the centre of the picture.
float BoxDistance(glm::vec2 p, glm::vec2 half, float radius)
{
    // Shrinking the box by the radius and subtracting the radius at the end rounds the corners.
    // With half 50, 50, radius 16 and p at 50, 0, q is 16, -34, so the result is 16 + 0 - 16 = 0,
    // right on the edge.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float EllipseDistance(glm::vec2 p, glm::vec2 r)
{
    // A first-order estimate; exact on the axes and within a fraction of a pixel for the sizes drawn here.
    const float k0 = glm::length(p / r);
    // On the x axis this reduces to the exact distance: with r.x = 50 and p.x = 60, k0 is 1.2 and
    // k1 is 0.024, giving 1.2 * 0.2 / 0.024 = 10. At the centre k1 is zero, so the division is
    // replaced by the shorter radius, negated.
    const float k1 = glm::length(p / (r * r));
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
}

// Keeps the smallest squared distance to any edge and flips the sign at each edge that a
// horizontal ray from the point crosses, so an odd number of crossings means inside. Needs at
// least one point, as v[0] is read at once; ReadDefinition demands three.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        // The vector from the nearest point of the edge to p. The clamp keeps that point between
        // the two corners, and the tiny lower bound avoids dividing by zero when two successive
        // corners coincide.
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end of the edge counts as inclusive and the other as exclusive, so a ray passing
        // exactly through a shared corner is not counted for both edges.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Distance(const ShapeDefinition& s, glm::vec2 pixel)
{
    const glm::vec2 half = s.size * 0.5f;
    const glm::vec2 p = pixel - half;
    switch (s.shape)
    {
    case Shape::Rectangle:
        return BoxDistance(p, half, 0.0f);
    case Shape::RoundedRectangle:
        // A radius above half the shorter side would turn the box inside out, so it stops there: a
        // 100 by 40 box gets at most 20.
        return BoxDistance(p, half, std::clamp(s.radius, 0.0f, std::min(half.x, half.y)));
    case Shape::Circle:
        return glm::length(p) - std::min(half.x, half.y);
    case Shape::Ellipse:
        // The lower bound keeps the radii from reaching zero, which EllipseDistance divides by.
        return EllipseDistance(p, glm::max(half, glm::vec2(0.5f)));
    case Shape::Polygon:
        // Takes the pixel itself, as the points are measured from the corner rather than the
        // centre.
        return PolygonDistance(pixel, s.points);
    case Shape::Layers:
        break;
    }
    // Layers have no outline of their own; a distance of 1 makes Sample return clear.
    return 1.0f;
}

// The shape's colour at a pixel centre of its own picture, straight alpha; clear outside it.
Color Sample(const ShapeDefinition& s, glm::vec2 pixel)
{
    const float d = Distance(s, pixel);
    // Coverage of the whole shape and of the part inside the outline band, a one-pixel ramp each.
    const float shape = std::clamp(0.5f - d, 0.0f, 1.0f);
    // The outline lies inside the edge. With a width of 4 and d = -2, shape is 1 and inner is
    // clamp(0.5 - 2) = 0, so the pixel is all outline; at d = -10 both are 1 and it is all fill. A
    // width of 0 makes the two equal and the band vanish.
    const float inner = std::clamp(0.5f - (d + s.outlineWidth), 0.0f, 1.0f);
    const float band = shape - inner;
    const float a = s.fill.a * inner + s.outline.a * band;
    if (a <= 0.0f)
        return Color::Clear();
    // Fill and outline are weighted by their own alpha and coverage, then divided by the total,
    // because straight alpha must not darken the colour at soft edges. The early return above
    // keeps `a` from being zero here.
    const auto channel = [&](float f, float o)
    { return std::clamp((f * s.fill.a * inner + o * s.outline.a * band) / a, 0.0f, 1.0f); };
    return {channel(s.fill.r, s.outline.r), channel(s.fill.g, s.outline.g), channel(s.fill.b, s.outline.b),
            std::clamp(a, 0.0f, 1.0f)};
}

// Expects channels from 0 to 1, as there is no clamp: a larger value would wrap in the byte.
void Store(std::uint8_t* px, const Color& c)
{
    px[0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
    px[1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
    px[2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
    px[3] = static_cast<std::uint8_t>(std::lround(c.a * 255.0f));
}

// Source over destination, straight alpha; the parts of the layer outside the picture are cut off.
void PaintLayer(const ShapeLayer& layer, Texture& texture)
{
    const ShapeDefinition& s = *layer.shape;
    const int width = texture.Width();
    const int height = texture.Height();
    auto pixels = texture.Pixels();
    // Rounds outwards so partly covered pixels are included: a layer 20 wide at 10.5 covers
    // columns 10 to 30. The clip to the picture keeps the pixel index in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(layer.at.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(layer.at.y)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(layer.at.x + s.size.x)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(layer.at.y + s.size.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // The sample point is the pixel's centre moved into the layer's own coordinates:
            // column 10 of a layer placed at 10 samples at 0.5.
            const Color src = Sample(s, glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - layer.at);
            if (src.a <= 0.0f)
                continue;
            std::uint8_t* px = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const Color dst{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
            // Not zero, as src.a is above zero here, so the division in `over` holds. Over an
            // opaque pixel it stays 1; half over half gives 0.5 + 0.5 * 0.5 = 0.75.
            const float a = src.a + dst.a * (1.0f - src.a);
            const auto over = [&](float sc, float dc) { return (sc * src.a + dc * dst.a * (1.0f - src.a)) / a; };
            Store(px, {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), a});
        }
}

void Paint(const ShapeDefinition& s, Texture& texture)
{
    const int width = texture.Width();
    const int height = texture.Height();
    auto pixels = texture.Pixels();
    if (s.shape == Shape::Layers)
    {
        // PaintLayer reads what is already there, so the picture must start out transparent. A
        // single shape needs no clearing, as it overwrites each pixel.
        std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
        for (const ShapeLayer& layer : s.layers)
            PaintLayer(layer, texture);
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Store(&pixels[(static_cast<std::size_t>(y) * width + x) * 4],
                  Sample(s, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
}

template <typename T>
bool ReadMember(const json& j, const char* name, T& out, std::string& error)
{
    PlainFieldContext context("");
    return context.Member(j, name, out, error);
}

// A missing list is no error here; ReadDefinition rejects it later if the shape is a polygon.
bool ReadPoints(const json& j, std::vector<glm::vec2>& points, std::string& error)
{
    const auto it = j.find("points");
    if (it == j.end())
        return true;
    if (!it->is_array())
        return error = "points must be a list of [x, y]", false;
    for (const json& p : *it)
    {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return error = "points must be a list of [x, y]", false;
        points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return true;
}

bool ReadShapeName(const json& j, Shape& shape, std::string& error)
{
    static constexpr std::pair<const char*, Shape> names[] = {
        {"rectangle", Shape::Rectangle}, {"roundedRectangle", Shape::RoundedRectangle},
        {"circle", Shape::Circle},       {"ellipse", Shape::Ellipse},
        {"polygon", Shape::Polygon},     {"layers", Shape::Layers}};
    const auto it = j.find("shape");
    if (it == j.end() || !it->is_string())
        return error = "a shape sprite needs \"shape\"", false;
    for (const auto& [name, value] : names)
        if (it->get<std::string>() == name)
            return shape = value, true;
    return error = "unknown shape " + it->get<std::string>(), false;
}

// A plain string is shorthand for an object with only `text`, leaving colour, size and offset at
// their defaults.
bool ReadLabel(const json& j, ShapeLabel& label, std::string& error)
{
    const auto it = j.find("label");
    if (it == j.end())
        return true;
    if (it->is_string())
        return label.text = it->get<std::string>(), true;
    if (!it->is_object())
        return error = "label must be a text or {text, color, size, offset}", false;
    return ReadMember(*it, "text", label.text, error) && ReadMember(*it, "color", label.color, error) &&
           ReadMember(*it, "size", label.size, error) && ReadMember(*it, "offset", label.offset, error);
}

bool ReadDefinition(const json& j, ShapeDefinition& s, std::string& error);

bool ReadLayers(const json& j, std::vector<ShapeLayer>& layers, std::string& error)
{
    const auto it = j.find("layers");
    if (it == j.end() || !it->is_array() || it->empty())
        return error = "layers must be a list of shapes", false;
    for (const json& item : *it)
    {
        ShapeLayer layer;
        layer.shape = std::make_shared<ShapeDefinition>();
        if (!ReadDefinition(item, *layer.shape, error) || !ReadMember(item, "at", layer.at, error))
            return false;
        // One level only: a nested layered shape would sample as clear and paint nothing.
        if (layer.shape->shape == Shape::Layers)
            return error = "a layer cannot hold layers", false;
        layers.push_back(std::move(layer));
    }
    return true;
}

// Fills `s` over its defaults and checks it as a whole; on failure `s` may be partly filled and
// must not be used. ReadLayers calls this for each layer, so the same limits hold there.
bool ReadDefinition(const json& j, ShapeDefinition& s, std::string& error)
{
    if (!j.is_object())
        return error = "a shape sprite is an object", false;
    if (!ReadShapeName(j, s.shape, error) || !ReadMember(j, "size", s.size, error) ||
        !ReadMember(j, "radius", s.radius, error) || !ReadMember(j, "fill", s.fill, error) ||
        !ReadMember(j, "outline", s.outline, error) || !ReadMember(j, "outlineWidth", s.outlineWidth, error) ||
        !ReadMember(j, "pivot", s.pivot, error) || !ReadMember(j, "pixelsPerUnit", s.pixelsPerUnit, error) ||
        !ReadPoints(j, s.points, error) || !ReadLabel(j, s.label, error))
        return false;
    if (s.shape == Shape::Layers && !ReadLayers(j, s.layers, error))
        return false;
    if (s.shape == Shape::Polygon)
    {
        if (s.points.size() < 3)
            return error = "a polygon needs at least 3 points", false;
        // The picture spans the points unless a size says otherwise.
        if (!j.contains("size"))
        {
            // Starting at zero keeps the origin as the lower corner, and rounding up keeps the
            // last partial pixel: points reaching 63.2, 40 give a picture of 64 by 40.
            glm::vec2 top(0.0f);
            for (const glm::vec2& p : s.points)
                top = glm::max(top, p);
            s.size = glm::ceil(top);
        }
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected as well.
    if (!(s.size.x >= 1.0f && s.size.y >= 1.0f && s.size.x <= ShapeSprite::MAX_SIDE &&
          s.size.y <= ShapeSprite::MAX_SIDE))
        return error = "size must be from 1 to " + std::to_string(ShapeSprite::MAX_SIDE) + " pixels", false;
    if (!(s.pixelsPerUnit > 0.0f) || !(s.outlineWidth >= 0.0f) || !std::isfinite(s.radius))
        return error = "pixelsPerUnit must be positive and outlineWidth not negative", false;
    return true;
}

} // namespace

bool ShapeSprite::Build(const json& definition, const std::string& name, Sprite& out, std::string& error)
{
    ShapeDefinition s;
    if (!ReadDefinition(definition, s, error))
        return false;
    auto texture =
        std::make_shared<Texture>(static_cast<int>(std::lround(s.size.x)), static_cast<int>(std::lround(s.size.y)));
    texture->SetName(name);
    Paint(s, *texture);
    if (!s.label.text.empty())
    {
        // The painter is copied under the lock and called outside it, so a slow painter does not
        // block other threads and one that calls SetLabelPainter does not deadlock.
        LabelPainter painter;
        {
            std::lock_guard lock(PainterMutex());
            painter = Painter();
        }
        if (painter)
            painter(*texture, s.label);
    }
    // Comes after the last pixel write, so that both the shape and its label are included.
    texture->Apply();
    out.name = name;
    out.texture = std::move(texture);
    out.rect = Rect{0.0f, 0.0f, static_cast<float>(out.texture->Width()), static_cast<float>(out.texture->Height())};
    out.pivot = s.pivot;
    out.pixelsPerUnit = s.pixelsPerUnit;
    return true;
}

// Affects sprites whose label is not yet being painted; a Build that has already copied the old
// painter still uses it.
void ShapeSprite::SetLabelPainter(LabelPainter painter)
{
    std::lock_guard lock(PainterMutex());
    Painter() = std::move(painter);
}

} // namespace engine
