/*
 * Gives the drawing code one shared set of colours and small shape helpers. A shape is a function
 * from a point to a signed distance, negative inside, so each helper wraps one shape in another
 * that shifts the point it asks about or adjusts the answer. The wrappers hold copies, so they can
 * be nested freely.
 */
#pragma once

#include "Canvas.h"

#include <cmath>

// The game's art: flat friendly colours with the framework's navy outline.
namespace assetgen::style {

inline const Color kInk = rgb(0x2b3a55);
inline const Color kWhite = rgb(0xffffff);
inline const Color kSky = rgb(0xbfe8ff);
inline const Color kCloud = rgb(0xffffff);
inline const Color kGrass = rgb(0x8fd14f);
inline const Color kGrassDark = rgb(0x6cb33a);
inline const Color kHill = rgb(0xa8dc6a);
inline const Color kWood = rgb(0xc98b57);
inline const Color kWoodDark = rgb(0x9c6439);
inline const Color kStraw = rgb(0xe8b455);
inline const Color kStrawDark = rgb(0xc98f35);
inline const Color kLeaf = rgb(0x6fc14b);
inline const Color kRed = rgb(0xf25f5c);
inline const Color kPaintRed = rgb(0xf0403c);
inline const Color kPaintBlue = rgb(0x2f7de1);
inline const Color kPaintYellow = rgb(0xffd23f);
inline const Color kOrange = rgb(0xff9f1c);
inline const Color kYellow = rgb(0xffd23f);
inline const Color kBlue = rgb(0x3fa7f5);
inline const Color kGreen = rgb(0x7bc950);
inline const Color kPurple = rgb(0x9b5de5);
inline const Color kPink = rgb(0xf78fb3);
inline const Color kTeal = rgb(0x00a7b5);
inline const Color kGrey = rgb(0xb8c2cc);
inline const Color kShadow = rgb(0x000000, 0.18f);
// White parts are tinted by the game; this grey gives them a soft roundness.
inline const Color kEggShade = rgb(0xd9dee8);

inline float fw(const Canvas& c) { return static_cast<float>(c.width()); }
inline float fh(const Canvas& c) { return static_cast<float>(c.height()); }

// A positive amount moves the edge outwards, a negative one inwards.
inline Shape grown(Shape s, float by) {
    return [=](float x, float y) { return s(x, y) - by; };
}
inline Shape inverted(Shape s) {
    return [=](float x, float y) { return -s(x, y); };
}
inline Shape moved(Shape s, float dx, float dy) {
    return [=](float x, float y) { return s(x - dx, y - dy); };
}
// Scales about (cx, cy): the point is brought back by k before the lookup, and the answer is
// multiplied by k so that it stays a distance in canvas units. k must not be zero.
inline Shape scaled(Shape s, float cx, float cy, float k) {
    return [=](float x, float y) { return s(cx + (x - cx) / k, cy + (y - cy) / k) * k; };
}

} // namespace assetgen::style
