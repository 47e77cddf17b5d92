/*
 * Places named pictures on one texture and writes the text lists that tell the engine where each
 * frame lies and how frames follow each other in time. packShelves only computes positions;
 * writeSheet calls it, draws each picture at its place, then writes the PNG and after it the
 * plist. writeAnimationList stands apart and refers to sheets and frames by name alone, so those
 * names must match the ones given to writeSheet. Both lists are sorted by name, which keeps the
 * output the same when the caller's order changes.
 */
#include "Sheet.h"

#include "engine/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace assetgen {

std::vector<Placement> packShelves(const std::vector<Picture>& frames, int width, int& height) {
    constexpr int kGap = 2;
    std::vector<const Picture*> order;
    for (const auto& f : frames) order.push_back(&f);
    // Tallest first means the first frame on a shelf sets its height and the later ones fit under
    // it. The name breaks ties, so frames of equal height land in the same places whatever order
    // they came in.
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        return a->height != b->height ? a->height > b->height : a->name < b->name;
    });
    std::vector<Placement> out;
    int x = kGap, y = kGap, shelf = 0;
    for (const Picture* f : order) {
        // The sum keeps a gap free at the right edge. With width 512 and frames 250 wide, the
        // first sits at x = 2 and the second at 254, since 254 + 250 + 2 = 506 still fits; the
        // third starts a new shelf. The width must hold the widest frame plus 4 pixels.
        if (x + f->width + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        out.push_back({f->name, x, y, f->width, f->height});
        x += f->width + kGap;
        shelf = std::max(shelf, f->height);
    }
    // Counts the last shelf, which no wrap has added to y yet. A used height of 260 becomes 512;
    // an empty list uses 4 and gives height 4.
    const int used = y + shelf + kGap;
    height = 1;
    while (height < used) height *= 2;
    return out;
}

bool writeSheet(const std::vector<Picture>& frames, const std::filesystem::path& dir, const std::string& name, int width) {
    int height = 0;
    const auto placements = packShelves(frames, width, height);
    Canvas sheet(width, height);
    std::map<std::string, const Placement*> byName;
    for (const auto& p : placements) {
        for (const auto& f : frames) {
            // Placements carry only names, so the drawing is found again by name and frame names
            // must be unique within a sheet. Each picture gets a canvas of its own, where its
            // coordinates start at 0,0, before it is copied to its place.
            if (f.name != p.name) continue;
            Canvas c(f.width, f.height);
            f.draw(c);
            sheet.blit(c, p.x, p.y);
        }
        // The pointer stays valid because placements is not changed after packing.
        byName[p.name] = &p;
    }
    std::filesystem::create_directories(dir);
    if (!sheet.writePng((dir / (name + ".png")).string())) return false;

    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& [frameName, p] : byName) {
        char rect[160];
        std::snprintf(rect, sizeof rect, "{{%d,%d},{%d,%d}}", p->x, p->y, p->width, p->height);
        char size[64];
        std::snprintf(size, sizeof size, "{%d,%d}", p->width, p->height);
        xml += "    <key>" + frameName + "</key>\n    <dict>\n";
        xml += std::string("      <key>frame</key><string>") + rect + "</string>\n";
        xml += "      <key>rotated</key><false/>\n";
        xml += "      <key>offset</key><string>{0,0}</string>\n";
        xml += std::string("      <key>sourceSize</key><string>") + size + "</string>\n    </dict>\n";
    }
    char meta[64];
    std::snprintf(meta, sizeof meta, "{%d,%d}", width, height);
    xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    xml += "    <key>textureFileName</key><string>" + name + ".png</string>\n";
    xml += std::string("    <key>size</key><string>") + meta + "</string>\n  </dict>\n</dict>\n</plist>\n";
    return engine::FileUtils::writeFileAtomically((dir / (name + ".plist")).string(), xml);
}

bool writeAnimationList(const std::filesystem::path& file, const std::vector<std::string>& sheets,
                        const std::vector<FrameAnimation>& animations) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>spritesheets</key>\n  <array>\n";
    for (const auto& sheet : sheets) xml += "    <string>" + sheet + "</string>\n";
    xml += "  </array>\n  <key>animations</key>\n  <dict>\n";
    std::vector<const FrameAnimation*> sorted;
    for (const auto& a : animations) sorted.push_back(&a);
    std::sort(sorted.begin(), sorted.end(), [](const FrameAnimation* a, const FrameAnimation* b) { return a->name < b->name; });
    for (const FrameAnimation* a : sorted) {
        char delay[32];
        // Four significant digits hide the float's rounding: 1/24 second is written as 0.04167,
        // and 0.1f as 0.1.
        std::snprintf(delay, sizeof delay, "%.4g", static_cast<double>(a->delay));
        xml += "    <key>" + a->name + "</key>\n    <dict>\n      <key>frames</key>\n      <array>\n";
        for (const auto& f : a->frames) xml += "        <string>" + f + "</string>\n";
        xml += std::string("      </array>\n      <key>delay</key><real>") + delay + "</real>\n";
        xml += "      <key>loops</key><integer>" + std::to_string(a->loops) + "</integer>\n    </dict>\n";
    }
    xml += "  </dict>\n</dict>\n</plist>\n";
    std::filesystem::create_directories(file.parent_path());
    return engine::FileUtils::writeFileAtomically(file.string(), xml);
}

} // namespace assetgen
