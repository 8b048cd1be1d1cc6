// Writes the curve table "easer_data" (assets/easer_data.json): each curve is a formula sampled into Hermite keys
// that stay within TOLERANCE of it. Run it from the project root after changing a curve:
//   build/test/tools/easer/easer_curve_table assets/easer_data.json
#include "engine/assets/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr double PI = std::numbers::pi;
constexpr double TOLERANCE = 0.002; // well inside the promised 0.01, so rounding the keys cannot matter
constexpr int CHECKS_PER_SEGMENT = 64;
constexpr int MAX_DEPTH = 12;

using Formula = std::function<double(double)>;

struct CurveDefinition
{
    const char* name;
    Formula f;
    std::vector<double> corners; // times inside (0, 1) where the slope jumps (a bounce, a turn)
};

// The standard easing formulas.
double OutBounce(double t)
{
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1 / d1)
        return n1 * t * t;
    const auto arc = [&](double centre, double top) { return n1 * (t - centre) * (t - centre) + top; };
    if (t < 2 / d1)
        return arc(1.5 / d1, 0.75);
    if (t < 2.5 / d1)
        return arc(2.25 / d1, 0.9375);
    return arc(2.625 / d1, 0.984375);
}

constexpr double BACK = 1.70158;

double InElastic(double t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * PI / 3));
}

double OutElastic(double t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * PI / 3)) + 1;
}

double InOutElastic(double t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    constexpr double c5 = 2 * PI / 4.5;
    if (t < 0.5)
        return -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2;
    return std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
}

double InOutBack(double t)
{
    constexpr double c2 = BACK * 1.525;
    if (t < 0.5)
        return std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2;
    return (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
}

double InOutSine01(double t)
{
    return -(std::cos(PI * t) - 1) / 2;
}

double Hop(double s)
{
    return 4 * s * (1 - s); // a thrown object's height over its flight, 1 at the top
}

// A damped swing that starts at rest position 0, normalised so its largest excursion is 1.
Formula DampedSwing(double decay, double halfTurns)
{
    double peak = 0;
    for (int i = 0; i <= 10000; ++i)
    {
        const double t = i / 10000.0;
        peak = std::max(peak, std::abs(std::exp(-decay * t) * std::sin(halfTurns * PI * t)));
    }
    return [=](double t) { return std::exp(-decay * t) * std::sin(halfTurns * PI * t) / peak; };
}

// A wobbling arrival at 1: overshoots and settles, ending exactly on 1.
Formula Wobble(double decay, double halfTurns)
{
    const double end = 1 - std::exp(-decay) * std::cos(halfTurns * PI);
    return [=](double t) { return (1 - std::exp(-decay * t) * std::cos(halfTurns * PI * t)) / end; };
}

std::vector<CurveDefinition> Definitions()
{
    const double d1 = 2.75;
    const std::vector<double> outBounceCorners{1 / d1, 2 / d1, 2.5 / d1};
    std::vector<double> inBounceCorners;
    for (double c : outBounceCorners)
        inBounceCorners.push_back(1 - c);
    std::vector<double> inOutBounceCorners{0.5};
    for (double c : outBounceCorners)
    {
        inOutBounceCorners.push_back((1 - c) / 2);
        inOutBounceCorners.push_back((1 + c) / 2);
    }
    constexpr double TRAVEL_RAMP = 0.2;
    return {
        {"InSine", [](double t) { return 1 - std::cos(t * PI / 2); }, {}},
        {"OutSine", [](double t) { return std::sin(t * PI / 2); }, {}},
        {"InOutSine", InOutSine01, {}},
        {"InBack", [](double t) { return (BACK + 1) * t * t * t - BACK * t * t; }, {}},
        {"OutBack", [](double t) { return 1 + (BACK + 1) * std::pow(t - 1, 3) + BACK * std::pow(t - 1, 2); }, {}},
        {"InOutBack", InOutBack, {}},
        {"InCubic", [](double t) { return t * t * t; }, {}},
        {"OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }, {}},
        {"InOutCubic", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }, {}},
        {"InElastic", InElastic, {}},
        {"OutElastic", OutElastic, {}},
        {"InOutElastic", InOutElastic, {}},
        {"InBounce", [](double t) { return 1 - OutBounce(1 - t); }, inBounceCorners},
        {"OutBounce", OutBounce, outBounceCorners},
        {"InOutBounce",
         [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; },
         inOutBounceCorners},
        // Constant speed: a run whose duration is distance / speed keeps that speed.
        {"Flat", [](double t) { return t; }, {}},
        // Hops in place: a big hop, then a smaller one, back on the ground (0) at the end.
        {"MonsterBounce", [](double t) { return t < 0.6 ? Hop(t / 0.6) : 0.35 * Hop((t - 0.6) / 0.4); }, {0.6}},
        // A long jump over a ramp, then a little rebound on landing; ends on the ground (0).
        {"RacerJump", [](double t) { return t < 0.85 ? Hop(t / 0.85) : 0.08 * Hop((t - 0.85) / 0.15); }, {0.85}},
        {"SinLoop", [](double t) { return std::sin(2 * PI * t); }, {}},
        // "Boyon": a jelly's springy arrival, overshooting by almost half and wobbling to rest on 1.
        {"OutBoyon", Wobble(4, 5), {}},
        // A plate turned into place with a small wobble.
        {"SushiRotation", Wobble(6, 3), {}},
        // A quick hop in place with a squash on landing; ends where it started (0).
        {"SushiJump", [](double t) { return t < 0.7 ? Hop(t / 0.7) : -0.06 * std::sin(PI * (t - 0.7) / 0.3); }, {0.7}},
        // A feint: a short start toward the target, back, then the real move to it.
        {"SushiFeint",
         [](double t) { return t < 0.5 ? 0.35 * std::sin(PI * t / 0.5) : InOutSine01((t - 0.5) / 0.5); },
         {0.5}},
        // A right answer pops into place: a strong overshoot that settles on 1.
        {"CutleryCorrect", [](double t) { return 1 + 4 * std::pow(t - 1, 3) + 3 * std::pow(t - 1, 2); }, {}},
        // A wrong answer shakes its head: three dying shakes, back at the start (0).
        {"CutleryFalse", DampedSwing(3, 6), {}},
        // A wrong answer wobbles: two dying tilts, back upright (0).
        {"CutleryFalseRotate", DampedSwing(2.5, 4), {}},
        // A right answer spins round once, a little past, and settles.
        {"CutleryCorrectRotate",
         [](double t)
         { return t < 0.8 ? 1.06 * InOutSine01(t / 0.8) : 1 + 0.06 * (1 + std::cos(PI * (t - 0.8) / 0.2)) / 2; },
         {}},
        // A boat: gathers speed, cruises, and slows into port.
        {"SushiShipMove",
         [=](double t)
         {
             const double a = TRAVEL_RAMP;
             if (t < a)
                 return t * t / (2 * a * (1 - a));
             if (t > 1 - a)
                 return 1 - (1 - t) * (1 - t) / (2 * a * (1 - a));
             return (t - a / 2) / (1 - a);
         },
         {}},
        // The tumbler doll: tips away, rocks back past upright, and comes to rest upright (0).
        {"KoboshiRotation", DampedSwing(2, 3), {}},
        {"SinTwoLoop", [](double t) { return std::sin(4 * PI * t); }, {}},
        // Dropping onto the ground: falls faster and faster, bounces up a little, lands on 1.
        {"CherryBlosAnimalFall",
         [](double t) { return t < 0.7 ? std::pow(t / 0.7, 2) : 1 - 0.12 * Hop((t - 0.7) / 0.3); },
         {0.7}},
    };
}

// Slopes on either side of t, from inside [a, b] only, so a corner gets its two one-sided slopes.
double SlopeFrom(const Formula& f, double t, double a, double b)
{
    constexpr double h = 1e-5;
    if (t - 2 * h >= a && t + 2 * h <= b)
        return (f(t + h) - f(t - h)) / (2 * h);
    if (t + 2 * h <= b)
        return (-3 * f(t) + 4 * f(t + h) - f(t + 2 * h)) / (2 * h);
    return (3 * f(t) - 4 * f(t - h) + f(t - 2 * h)) / (2 * h);
}

struct Key
{
    double t;
    double v;
    double in;
    double out;
};

double SegmentError(const Formula& f, const Key& a, const Key& b)
{
    const engine::Curve piece(
        {{float(a.t), float(a.v), float(a.in), float(a.out)}, {float(b.t), float(b.v), float(b.in), float(b.out)}});
    double worst = 0;
    for (int i = 1; i < CHECKS_PER_SEGMENT; ++i)
    {
        const double t = a.t + (b.t - a.t) * i / CHECKS_PER_SEGMENT;
        worst = std::max(worst, std::abs(piece.Evaluate(float(t)) - f(t)));
    }
    return worst;
}

// Keys for the smooth stretch [a, b]; the first key is left to the caller, the others are appended.
void Subdivide(const Formula& f, const Key& left, const Key& right, double a, double b, int depth,
               std::vector<Key>& out)
{
    if (depth >= MAX_DEPTH || SegmentError(f, left, right) <= TOLERANCE)
    {
        out.push_back(right);
        return;
    }
    const double mid = (left.t + right.t) / 2;
    const double slope = SlopeFrom(f, mid, a, b);
    const Key middle{mid, f(mid), slope, slope};
    Subdivide(f, left, middle, a, b, depth + 1, out);
    Subdivide(f, middle, right, a, b, depth + 1, out);
}

std::vector<Key> Sample(const CurveDefinition& definition)
{
    std::vector<double> edges{0.0};
    edges.insert(edges.end(), definition.corners.begin(), definition.corners.end());
    edges.push_back(1.0);
    std::sort(edges.begin(), edges.end());
    const Formula& f = definition.f;
    std::vector<Key> keys;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
    {
        const double a = edges[i];
        const double b = edges[i + 1];
        const Key start{a, f(a), i == 0 ? SlopeFrom(f, a, a, b) : keys.back().in, SlopeFrom(f, a, a, b)};
        if (i == 0)
            keys.push_back(start);
        else
            keys.back().out = start.out;
        // Just left of a corner the formula may already be on its next piece; read the end from inside.
        const double vb = i + 2 == edges.size() ? f(b) : f(std::nextafter(b, a));
        const double inB = SlopeFrom(f, b - 1e-9, a, b - 1e-9);
        const Key end{b, vb, inB, inB};
        Subdivide(f, keys.back(), end, a, b, 0, keys);
    }
    return keys;
}

std::string Number(double x)
{
    if (std::abs(x) < 5e-7)
        x = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output.json>\n", argv[0]);
        return 2;
    }
    std::string json = "{\n  \"current\": -1,\n  \"data\": {\n    \"eases\": [\n";
    const std::vector<CurveDefinition> definitions = Definitions();
    for (std::size_t i = 0; i < definitions.size(); ++i)
    {
        json += "      {\"name\": \"" + std::string(definitions[i].name) + "\", \"curve\": {\"keys\": [\n";
        const std::vector<Key> keys = Sample(definitions[i]);
        for (std::size_t k = 0; k < keys.size(); ++k)
            json += "        {\"t\": " + Number(keys[k].t) + ", \"v\": " + Number(keys[k].v) +
                    ", \"in\": " + Number(keys[k].in) + ", \"out\": " + Number(keys[k].out) + "}" +
                    (k + 1 < keys.size() ? ",\n" : "\n");
        json += "      ], \"preWrap\": \"Clamp\", \"postWrap\": \"Clamp\"}}";
        json += i + 1 < definitions.size() ? ",\n" : "\n";
    }
    json += "    ]\n  }\n}\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(json.data(), 1, json.size(), file) != json.size() || std::fclose(file) != 0)
    {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
