// Writes a launcher script that plays levels of the packaged level list:
// copies a template and replaces each line "levels FIRST LAST" by the
// strokes that solve those levels, one after another in one visit of the
// level scene.  For every part whose target is not white: the paints of a
// shortest mixing path from white, each a drag from its pot over twelve
// points (one a frame) to a point inside the part, released there.  The
// point is the first of a 10-point grid over the egg where the shape's own
// hit test answers the part, so the script follows the level list and the
// shapes if they change.
//
//   playthrough_script TEMPLATE OUT [TEMPLATE OUT ...] [--assets DIR]
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessGLView.h"
#include "engine/Ref.h"
#include "game/Egg.h"
#include "game/LevelDesc.h"
#include "game/LevelDescManager.h"
#include "game/Util.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Where the level scene puts the egg (the visible centre + 25 up) and the
// pots, in design points with y up.
constexpr Vec2 kEggAt{683.f, 409.f};
struct Pot {
    Color3B paint;
    Vec2 at;
};
const Pot kPots[] = {{GameColors::yellow, {495.f, 218.f}}, {GameColors::blue, {695.f, 160.f}},
                     {GameColors::red, {888.f, 219.f}}};
constexpr int kDragPoints = 12;
// From a solving stroke to the next egg's controls: 2 s to the level's end,
// 4.35 s of hatching, 1.3 s of the drop; with a margin.
constexpr const char* kNextEggWait = "wait 8.5s";

int key(const Color3B& c) { return Color3BComparator::key(c); }

// The paints of a shortest mixing path from white to `target` (breadth
// first over the mixing table, pots in the order yellow, blue, red).
std::vector<Color3B> recipe(const Color3B& target, bool& found) {
    std::map<int, std::vector<Color3B>> seen{{key(GameColors::white), {}}};
    std::deque<Color3B> open{GameColors::white};
    while (!open.empty()) {
        const Color3B now = open.front();
        open.pop_front();
        if (key(now) == key(target)) {
            found = true;
            return seen[key(now)];
        }
        for (const Pot& pot : kPots) {
            const Color3B next = Util::getMixedColor(now, pot.paint);
            if (seen.count(key(next))) continue;
            auto path = seen[key(now)];
            path.push_back(pot.paint);
            seen[key(next)] = path;
            open.push_back(next);
        }
    }
    found = false;
    return {};
}

const Pot& potFor(const Color3B& paint) {
    for (const Pot& pot : kPots)
        if (key(pot.paint) == key(paint)) return pot;
    return kPots[0];
}

// The first grid point over the egg's box (its size around its position,
// as the pots take it) where the egg answers `part`.
bool pointIn(Egg* egg, int part, Vec2& out) {
    if (egg->getParts() == 1) {
        // The plain egg answers 1 everywhere: its centre.
        out = egg->getPosition();
        return part == 1;
    }
    const engine::Size size = egg->getBoundingBox().size;
    const Vec2 at = egg->getPosition();
    const engine::Rect box(at.x - size.width / 2.f, at.y - size.height / 2.f, size.width, size.height);
    for (float y = box.getMinY() + 5.f; y < box.getMaxY(); y += 10.f)
        for (float x = box.getMinX() + 5.f; x < box.getMaxX(); x += 10.f)
            if (egg->getPart({x, y}) == part) {
                out = {x, y};
                return true;
            }
    return false;
}

// Script coordinates: frame pixels at 1366 x 768, y down.
std::string point(const Vec2& p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", p.x, 768.f - p.y);
    return text;
}

bool writeLevel(std::ostream& out, int level, const LevelDesc* desc, std::string& error) {
    Egg* egg = Egg::create(desc->type);
    if (!egg) {
        error = "level " + std::to_string(level) + ": no egg of type " + std::to_string(desc->type);
        return false;
    }
    egg->retain();
    egg->setPosition(kEggAt);
    const Color3B targets[] = {desc->color1, desc->color2, desc->color3};
    out << "# level " << level << ": egg type " << desc->type << "\n";
    bool ok = true;
    std::vector<std::string> strokes;
    for (int part = 1; part <= egg->getParts() && ok; ++part) {
        const Color3B target = targets[part - 1];
        if (key(target) == key(GameColors::white)) continue;
        bool found = false;
        const auto paints = recipe(target, found);
        Vec2 at;
        if (!found) {
            error = "level " + std::to_string(level) + ": no mix gives part " + std::to_string(part) + "'s colour";
            ok = false;
        } else if (!pointIn(egg, part, at)) {
            error = "level " + std::to_string(level) + ": egg type " + std::to_string(desc->type) + " has no part " +
                    std::to_string(part) + " on its grid";
            ok = false;
        }
        for (size_t i = 0; ok && i < paints.size(); ++i) {
            const Vec2 from = potFor(paints[i]).at;
            std::string drag = "drag " + point(from);
            for (int k = 1; k <= kDragPoints; ++k)
                drag += " " + point(from + (at - from) * (static_cast<float>(k) / kDragPoints));
            strokes.push_back(drag);
        }
    }
    egg->release();
    if (ok && strokes.empty()) {
        error = "level " + std::to_string(level) + " has no part to paint";
        ok = false;
    }
    // The check runs on the tick after a release: the last stroke's line is
    // awaited from its own step on.
    for (size_t i = 0; ok && i < strokes.size(); ++i) {
        out << strokes[i] << "\n";
        out << (i + 1 < strokes.size() ? "wait 2" : "wait-log check levelDone 1") << "\n";
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string assets = EGG_DEFAULT_ASSET_DIR;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    if (paths.empty() || paths.size() % 2 != 0) {
        std::fprintf(stderr, "usage: playthrough_script TEMPLATE OUT [TEMPLATE OUT ...] [--assets DIR]\n");
        return 2;
    }
    engine::FileUtils::getInstance()->setPackageRoot(assets);
    engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
    std::string error;
    engine::GLView* view = engine::HeadlessGLView::create("playthrough", engine::Size(1366.f, 768.f), error);
    if (!view) {
        std::fprintf(stderr, "playthrough_script: no headless GL context: %s\n", error.c_str());
        return 1;
    }
    engine::Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(1366.f, 768.f, engine::ResolutionPolicy::NO_BORDER);
    // The list is read once, by its first use.
    const auto levels = LevelDescManager::shared()->getData();
    engine::AutoreleasePool::current().clear();  // no frame runs here to drain it
    if (levels.empty()) {
        std::fprintf(stderr, "playthrough_script: the level list is empty\n");
        return 1;
    }

    for (size_t p = 0; p < paths.size(); p += 2) {
        const std::string& templatePath = paths[p];
        const std::string& outPath = paths[p + 1];
        std::ifstream in(templatePath);
        if (!in) {
            std::fprintf(stderr, "playthrough_script: cannot read %s\n", templatePath.c_str());
            return 1;
        }
        std::ostringstream out;
        out << "# Written by playthrough_script from " << templatePath << " and the packaged level list.\n";
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::istringstream words(line);
            std::string command;
            int first = 0, last = 0;
            if (!(words >> command) || command != "levels") {
                out << line << "\n";
                continue;
            }
            if (!(words >> first >> last) || first < 0 || last < first || static_cast<size_t>(last) >= levels.size()) {
                std::fprintf(stderr, "%s:%d: levels takes FIRST LAST within the %zu levels\n", templatePath.c_str(), number,
                             levels.size());
                return 1;
            }
            for (int level = first; level <= last; ++level) {
                const bool written = writeLevel(out, level, levels.at(static_cast<size_t>(level)), error);
                engine::AutoreleasePool::current().clear();
                if (!written) {
                    std::fprintf(stderr, "playthrough_script: %s\n", error.c_str());
                    return 1;
                }
                if (level < last) out << kNextEggWait << "\n";
            }
        }
        std::ofstream file(outPath);
        file << out.str();
        if (!file) {
            std::fprintf(stderr, "playthrough_script: cannot write %s\n", outPath.c_str());
            return 1;
        }
    }
    return 0;
}
