/*
 * Turns jointed figures, drawn as simple outlines, into the frames of a QMA animation. An Outline
 * is a function that returns its points grown by a given distance, so one shape yields both its
 * fill and its wider ink backing. addRig() stores those polygons once and returns an index, and
 * frame() then needs only that index and a matrix per bone to place them. Colours and matrices go
 * through lookup tables, so a repeated one reuses its stored entry. Everything collects in dao_
 * until save() writes it, so save() comes last.
 */
#include "QmaWriter.h"

#include "GameStyle.h"

#include "QMAPlayer/QMAFrameBuilder.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInkWidth = 3.5f;

std::vector<Vec> ellipsePoints(Vec c, float rx, float ry, float degrees) {
    // The point count follows the size within limits: radii 60 and 30 give 31 points, tiny
    // ellipses still get 16 and huge ones stop at 48.
    const int n = std::clamp(static_cast<int>((rx + ry) * 0.35f), 16, 48);
    const float r = degrees * kPi / 180, cr = std::cos(r), sr = std::sin(r);
    std::vector<Vec> out;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float x = rx * std::cos(t), y = ry * std::sin(t);
        out.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
    }
    return out;
}

// The convex polygon grown by r with round corners.
std::vector<Vec> offsetConvex(const std::vector<Vec>& p, float r) {
    if (r <= 0 || p.size() < 3) return p;
    // The mean of the corners lies inside a convex polygon. normal() uses it to flip each edge
    // normal outwards, so the points may run in either direction.
    Vec centre{};
    for (const Vec& v : p) centre.x += v.x / static_cast<float>(p.size()), centre.y += v.y / static_cast<float>(p.size());
    const size_t n = p.size();
    const auto normal = [&](size_t i) {
        const Vec a = p[i], b = p[(i + 1) % n];
        float nx = b.y - a.y, ny = a.x - b.x;
        const float len = std::max(std::hypot(nx, ny), 1e-6f);
        nx /= len, ny /= len;
        if (nx * ((a.x + b.x) / 2 - centre.x) + ny * ((a.y + b.y) / 2 - centre.y) < 0) nx = -nx, ny = -ny;
        return Vec{nx, ny};
    };
    std::vector<Vec> out;
    for (size_t i = 0; i < n; ++i) {
        const Vec in = normal((i + n - 1) % n), outN = normal(i);
        const float a0 = std::atan2(in.y, in.x);
        float delta = std::atan2(outN.y, outN.x) - a0;
        while (delta > kPi) delta -= 2 * kPi;
        while (delta < -kPi) delta += 2 * kPi;
        // Each corner becomes an arc from one edge's normal to the next in steps of at most 22.5
        // degrees: a 60 degree turn takes 3 steps and 4 points. At least one step is kept so that
        // a straight corner does not divide by zero below.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 8))));
        for (int s = 0; s <= steps; ++s) {
            const float a = a0 + delta * static_cast<float>(s) / static_cast<float>(steps);
            out.push_back({p[i].x + r * std::cos(a), p[i].y + r * std::sin(a)});
        }
    }
    return out;
}

} // namespace

Affine Affine::translate(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }

Affine Affine::rotate(float degrees, Vec pivot) {
    const float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    // The translation cancels the pivot's own movement, so the pivot maps onto itself.
    return {c, -s, s, c, pivot.x - c * pivot.x + s * pivot.y, pivot.y - s * pivot.x - c * pivot.y};
}

Affine Affine::scale(float sx, float sy, Vec pivot) { return {sx, 0, 0, sy, pivot.x * (1 - sx), pivot.y * (1 - sy)}; }

// The product applies n first and then m, so the order of the factors matters.
Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
            m.a * n.tx + m.b * n.ty + m.tx, m.c * n.tx + m.d * n.ty + m.ty};
}

Outline ellipseOutline(Vec centre, float rx, float ry, float degrees) {
    // Growth is added to both radii: 20 by 10 grown by 3.5 becomes 23.5 by 13.5.
    return [=](float grow) { return ellipsePoints(centre, rx + grow, ry + grow, degrees); };
}

Outline convexOutline(std::vector<Vec> points, float round) {
    return [points = std::move(points), round](float grow) { return offsetConvex(points, round + grow); };
}

// Half a circle round a, then half round b, 9 points each; the straight sides are the gaps between
// them. When a equals b the result is a circle.
Outline capsuleOutline(Vec a, Vec b, float halfWidth) {
    return [=](float grow) {
        const float r = halfWidth + grow, angle = std::atan2(b.y - a.y, b.x - a.x);
        std::vector<Vec> out;
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / kSteps;
            out.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
        }
        for (int i = 0; i <= kSteps; ++i) {
            const float t = angle - kPi / 2 + kPi * static_cast<float>(i) / kSteps;
            out.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
        }
        return out;
    };
}

QmaWriter::QmaWriter(const std::string& path, int stageWidth, int stageHeight, int fps, Vec boundsSize)
    : dao_(path), width_(stageWidth), height_(stageHeight), fps_(fps) {
    dao_.setBoundingSize({boundsSize.x, boundsSize.y});
    const Color ink = style::kInk;
    ink_ = colour({static_cast<std::uint8_t>(std::lround(ink.r * 255)), static_cast<std::uint8_t>(std::lround(ink.g * 255)),
                   static_cast<std::uint8_t>(std::lround(ink.b * 255)), 255});
}

std::uint16_t QmaWriter::colour(const QMA::RGBA& c) {
    const std::uint32_t key = (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    const auto it = colours_.find(key);
    if (it != colours_.end()) return it->second;
    const auto index = static_cast<std::uint16_t>(dao_.addColor(c));
    colours_[key] = index;
    return index;
}

std::uint16_t QmaWriter::polygon(const std::vector<Vec>& points) {
    // A convex outline as one strip: first, second, last, third, second-last...
    std::vector<QMA::sVec2> strip;
    // Twentieths of a pixel in 16 bits limit coordinates to about 1638 pixels either side of zero.
    const auto tw = [](float v) { return static_cast<std::int16_t>(std::lround(v * 20)); };
    size_t lo = 0, hi = points.size() - 1;
    bool low = true;
    // Taking points from both ends in turn makes six points come out as 0, 5, 1, 4, 2, 3. With no
    // points hi wraps round to a huge value, and the second test then skips the loop.
    while (lo <= hi && hi < points.size()) {
        const Vec& p = low ? points[lo++] : points[hi--];
        strip.push_back({tw(p.x), tw(p.y)});
        low = !low;
    }
    return static_cast<std::uint16_t>(dao_.addPolygon(std::move(strip)));
}

std::uint16_t QmaWriter::matrix(const Affine& m) {
    // Points are stored in twentieths of a pixel, so is the translation.
    std::vector<float> e{m.a, m.c, 0, 0, m.b, m.d, 0, 0, 0, 0, 1, 0, m.tx * 20, m.ty * 20, 0, 1};
    const auto it = matrices_.find(e);
    if (it != matrices_.end()) return it->second;
    const auto index = static_cast<std::uint16_t>(dao_.addMatrix(QMA::mat4(e.data())));
    matrices_[e] = index;
    return index;
}

int QmaWriter::addRig(const Rig& rig) {
    std::vector<std::vector<Item>> layers;
    for (const auto& layer : rig) {
        std::vector<Item> items;
        for (const RigItem& r : layer) {
            const std::uint16_t fill = polygon(r.shape(0));
            // The ink is the whole shape grown by kInkWidth, not a ring. Items without ink repeat
            // the fill index, which frame() never draws as ink.
            const std::uint16_t ink = r.inked ? polygon(r.shape(kInkWidth)) : fill;
            items.push_back({r.bone, fill, ink, colour(r.colour), r.inked, r.tag});
        }
        layers.push_back(std::move(items));
    }
    rigs_.push_back(std::move(layers));
    return static_cast<int>(rigs_.size()) - 1;
}

void QmaWriter::frame(int rig, const std::vector<Affine>& bones, const std::function<bool(int)>& shown, Vec offset) {
    frame(std::vector<Placed>{{rig, bones, shown}}, offset);
}

void QmaWriter::frame(const std::vector<Placed>& figures, Vec offset) {
    struct Op {
        std::uint16_t matrix, colour, polygon;
    };
    std::vector<Op> ops;
    for (const Placed& f : figures) {
        std::vector<std::uint16_t> boneMatrix;
        for (const Affine& b : f.bones) boneMatrix.push_back(matrix(b));
        for (const auto& layer : rigs_[static_cast<size_t>(f.rig)]) {
            // All fills of a layer go in before any of its ink, so overlapping parts share one
            // outline instead of each showing its own. Tag 0 is always drawn; shown is asked only
            // about other tags.
            for (const Item& it : layer)
                if (it.tag == 0 || f.shown(it.tag)) ops.push_back({boneMatrix[static_cast<size_t>(it.bone)], it.fillColour, it.fill});
            for (const Item& it : layer)
                if (it.inked && (it.tag == 0 || f.shown(it.tag))) ops.push_back({boneMatrix[static_cast<size_t>(it.bone)], ink_, it.ink});
        }
    }
    QMA::FrameBuilder builder;
    if (!ops.empty()) {
        // Depths run down from the base, one per polygon, and stay above 0.
        QMA::RenderCode code(static_cast<std::uint16_t>(ops.size() + 2));
        // No 16-bit index equals -1, so the first polygon always sets both matrix and colour;
        // later ones set only what changes.
        int lastMatrix = -1, lastColour = -1;
        for (const Op& op : ops) {
            if (op.matrix != lastMatrix) code.matrix(op.matrix), lastMatrix = op.matrix;
            if (op.colour != lastColour) code.color(op.colour), lastColour = op.colour;
            code.polygon(op.polygon);
        }
        code.end();
        builder.layer().render(code).close();
    }
    // Reached even with nothing to draw, so every call adds one frame and one offset and the two
    // lists stay in step.
    dao_.addFrame(builder.build());
    dao_.addBoundingOffset({offset.x, offset.y});
    ++frames_;
}

void QmaWriter::emptyFrame(Vec offset) { frame(std::vector<Placed>{}, offset); }

bool QmaWriter::save() {
    dao_.setFileHeader({0, 0, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_), static_cast<std::uint16_t>(fps_), 0});
    return dao_.save();
}

} // namespace assetgen
