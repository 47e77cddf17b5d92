#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an optional alpha.
Color rgb(unsigned hex, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
Color lighter(Color c, float t);  // towards white
Color darker(Color c, float t);   // towards black

struct Vec {
    float x = 0, y = 0;
};

// A shape is a signed distance in pixels (negative inside), y down.
// Distances need only be exact near the edge: that is where coverage comes
// from, which gives every edge the same one-pixel anti-aliasing.
using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape box(float cx, float cy, float hw, float hh, float radius = 0);
Shape segment(float ax, float ay, float bx, float by, float halfWidth);
Shape polygon(std::vector<Vec> points);
Shape star(float cx, float cy, float outer, float inner, int points, float turn = 0);
Shape heart(float cx, float cy, float size);
// A ring of the given half width around a shape's edge.
Shape outline(Shape s, float halfWidth);
Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> shapes);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape rotated(Shape s, float cx, float cy, float degrees);
// Part of a ring between two angles (degrees, clockwise from 12 o'clock).
Shape arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg);

Paint solid(Color c);
Paint vertical(float y0, Color top, float y1, Color bottom);
Paint radial(float cx, float cy, float r, Color inner, Color outer);

// A premultiplied RGBA float picture.
class Canvas {
public:
    Canvas(int width, int height);

    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }

    void fill(const Shape& s, const Paint& p, float grow = 0);
    void fill(const Shape& s, Color c, float grow = 0) { fill(s, solid(c), grow); }
    // The shape in `ink` widened by `line`, then the shape itself in its paint:
    // the outlined look of every picture of the game.
    void draw(const Shape& s, const Paint& p, Color ink, float line);
    void draw(const Shape& s, Color c, Color ink, float line) { draw(s, solid(c), ink, line); }
    // For shapes whose distance may change up to `slope` times faster than
    // the distance walked (penalised regions): tiles are skipped only that
    // much further out.
    void setSkipSlope(float slope) { skipSlope_ = slope; }
    // Copies another canvas over this one at (x, y).
    void blit(const Canvas& other, int x, int y);
    // Recolours by permuting the colour channels: `order` names the source
    // channel (0 red, 1 green, 2 blue) of each output channel.
    void permuteChannels(const int (&order)[3]);

    // Straight-alpha 8-bit RGBA, rows top first.
    [[nodiscard]] std::vector<unsigned char> rgba8() const;
    [[nodiscard]] bool writePng(const std::string& path) const;

private:
    int w_, h_;
    float skipSlope_ = 1;
    std::vector<float> px_;
};

} // namespace assetgen
