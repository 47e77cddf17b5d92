#pragma once

#include "Canvas.h"

#include "QMAPlayer/QMADao.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// A 2D affine map in stage pixels (y down): x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec apply(Vec p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    static Affine translate(float dx, float dy);
    // Clockwise on screen for positive degrees.
    static Affine rotate(float degrees, Vec pivot);
    static Affine scale(float sx, float sy, Vec pivot);
};
// m * n applies n first.
Affine operator*(const Affine& m, const Affine& n);

// A convex outline, grown by the given distance (the ink behind a fill is
// the same outline grown by the line width).
using Outline = std::function<std::vector<Vec>(float grow)>;
Outline ellipseOutline(Vec centre, float rx, float ry, float degrees = 0);
// A convex polygon, its corners rounded by `round`.
Outline convexOutline(std::vector<Vec> points, float round = 0);
// A stroke from a to b with round ends.
Outline capsuleOutline(Vec a, Vec b, float halfWidth);

// One shape of a figure: drawn on a bone, in a colour, with or without the
// ink line, shown when its tag is shown (tag 0 always).
struct RigItem {
    int bone;
    Outline shape;
    QMA::RGBA colour;
    bool inked = true;
    int tag = 0;
};
// Layers front to back; inside a layer the fills come first, then the ink
// behind them, so a layer's shapes share one outline.
using Rig = std::vector<std::vector<RigItem>>;

// Writes a .qma file of vector frames: the rig's polygons are stored once,
// each frame places the bones with matrices.  The player draws earlier
// polygons in front (each one a step lower in depth), every polygon as one
// triangle strip.
class QmaWriter {
public:
    QmaWriter(const std::string& path, int stageWidth, int stageHeight, int fps, Vec boundsSize);

    // The colour's index in the main table (one entry per colour).
    std::uint16_t colour(const QMA::RGBA& c);
    // Registers a rig; the handle names it in frame().
    int addRig(const Rig& rig);
    // A frame of the rig with the bones at `bones` (stage pixels), showing
    // the tags `shown` accepts; the rendered rectangle starts at `offset`.
    void frame(int rig, const std::vector<Affine>& bones, const std::function<bool(int)>& shown, Vec offset = {});
    // A frame of several rigs, front to back.
    struct Placed {
        int rig;
        std::vector<Affine> bones;
        std::function<bool(int)> shown;
    };
    void frame(const std::vector<Placed>& figures, Vec offset = {});
    void emptyFrame(Vec offset = {});
    [[nodiscard]] int frames() const { return frames_; }
    bool save();

private:
    struct Item {
        int bone;
        std::uint16_t fill, ink, fillColour;
        bool inked;
        int tag;
    };
    std::uint16_t polygon(const std::vector<Vec>& points);
    std::uint16_t matrix(const Affine& m);

    QMA::Dao dao_;
    int width_, height_, fps_;
    int frames_ = 0;
    std::uint16_t ink_;
    std::map<std::uint32_t, std::uint16_t> colours_;
    std::map<std::vector<float>, std::uint16_t> matrices_;
    std::vector<std::vector<std::vector<Item>>> rigs_;
};

} // namespace assetgen
