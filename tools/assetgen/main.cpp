// Generates the binary part of the package: pictures, the shared sprite
// sheet, GLP shader files and the TLS files, and the game's pictures under
// "SD".  Output depends only on the
// inputs (no clocks, sorted walks), except the TLS keys, which are fresh on
// every run so that no private key is ever committed.
//
//   egg_assetgen <package root> <glp source dir> <languages,...> <promo icons,...>
//   egg_assetgen --dev-content <out> <game text sources> <languages,...>

#include "Canvas.h"
#include "Birds.h"
#include "Certificates.h"
#include "DevContent.h"
#include "Eggs.h"
#include "GamePictures.h"
#include "Pictures.h"
#include "ScenePictures.h"
#include "Sheet.h"
#include "Stickers.h"

#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "ui/GLPDo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

bool writePicture(const Picture& p, const fs::path& root) {
    Canvas canvas(p.width, p.height);
    p.draw(canvas);
    const fs::path path = root / p.name;
    fs::create_directories(path.parent_path());
    return canvas.writePng(path.string());
}

// Draws on a few threads: the pictures are independent, and each file's
// bytes depend on its own drawing only.
bool writePictures(const std::vector<Picture>& pictures, const fs::path& root) {
    for (const auto& p : pictures) fs::create_directories((root / p.name).parent_path());
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    {
        std::vector<std::jthread> workers;
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back([&] {
                for (size_t k = next++; k < pictures.size(); k = next++)
                    if (!writePicture(pictures[k], root)) ok = false;
            });
    }
    return ok;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every NAME.vert with its NAME.frag (and optional NAME.defs) becomes
// zlGLP/NAME.glp.  No tables: the programs' uniforms are found by GL.
bool writeGlpFiles(const fs::path& sources, const fs::path& outDir) {
    std::vector<fs::path> vertices;
    for (const auto& entry : fs::directory_iterator(sources))
        if (entry.path().extension() == ".vert") vertices.push_back(entry.path());
    std::sort(vertices.begin(), vertices.end());
    fs::create_directories(outDir);
    for (const auto& vert : vertices) {
        fs::path frag = vert, defs = vert;
        frag.replace_extension(".frag");
        defs.replace_extension(".defs");
        if (!fs::exists(frag)) {
            std::fprintf(stderr, "assetgen: %s has no fragment shader\n", vert.c_str());
            return false;
        }
        GLPDo glp;
        glp.setHeaderValue(1);
        glp.setPlain(false);
        glp.setVertexSource(readText(vert));
        glp.setFragmentSource(readText(frag));
        if (fs::exists(defs)) glp.setDefinitionsSource(readText(defs));
        std::string bytes = glp.serialize();
        // An empty DirectX section, so readers find the tag they expect.
        bytes.push_back(static_cast<char>(GLPDo::TAG_DIRECTX));
        bytes.append(4, '\0');
        const fs::path out = outDir / (vert.stem().string() + ".glp");
        const fs::path tmp = out.string() + ".tmp";
        {
            std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!file) return false;
        }
        fs::rename(tmp, out);
    }
    return true;
}

// A small animation for trying the player: an egg that hops and changes
// colour on a 128 x 128 stage, 24 frames at 24 fps, with the timelines
// "idle" (every frame) and "hop" (the jump alone).
bool writeTestAnimation(const fs::path& path) {
    constexpr int kStage = 128, kFrames = 24;
    fs::create_directories(path.parent_path());
    QMA::Dao dao(path.string());
    dao.setBoundingSize({float(kStage), float(kStage)});
    dao.addMatrix(QMA::mat4());
    const QMA::RGBA colours[] = {{255, 210, 63, 255}, {247, 143, 179, 255}, {63, 167, 245, 255}, {123, 201, 80, 255}};
    std::uint16_t colourIndex[4];
    for (int i = 0; i < 4; ++i) colourIndex[i] = static_cast<std::uint16_t>(dao.addColor(colours[i]));
    const std::uint16_t ink = static_cast<std::uint16_t>(dao.addColor({43, 58, 85, 255}));
    // An egg as a triangle strip: points down both sides, left and right in turn.
    const auto egg = [&](float cx, float cy, float rx, float ry) {
        std::vector<QMA::sVec2> points;
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = 3.14159265f * static_cast<float>(i) / kSteps;
            const float y = cy - ry * std::cos(t);
            // Narrower at the top, as eggs are.
            const float half = rx * std::sin(t) * (0.82f + 0.18f * static_cast<float>(i) / kSteps);
            points.push_back({static_cast<std::int16_t>((cx - half) * 20), static_cast<std::int16_t>(y * 20)});
            points.push_back({static_cast<std::int16_t>((cx + half) * 20), static_cast<std::int16_t>(y * 20)});
        }
        return static_cast<std::uint16_t>(dao.addPolygon(std::move(points)));
    };
    for (int f = 0; f < kFrames; ++f) {
        const float phase = static_cast<float>(f) / kFrames;
        const float lift = f >= 8 && f < 20 ? 28.0f * std::sin(3.14159265f * static_cast<float>(f - 8) / 12.0f) : 0.0f;
        const std::uint16_t outlinePolygon = egg(64, 74 - lift, 30, 38);
        const std::uint16_t bodyPolygon = egg(64, 74 - lift, 27, 35);
        QMA::RenderCode code(static_cast<std::uint16_t>(1));
        code.matrix(0).color(ink).polygon(outlinePolygon).depthStep();
        code.color(colourIndex[static_cast<int>(phase * 4) % 4]).polygon(bodyPolygon).end();
        QMA::FrameBuilder frame;
        frame.layer().render(code).close();
        dao.addFrame(frame.build());
        dao.addBoundingOffset({0, 0});
    }
    dao.addAnimSet("idle", {{0, kFrames - 1}});
    dao.addAnimSet("hop", {{8, 19}});
    dao.setFileHeader({0, 0, std::uint16_t(kStage), std::uint16_t(kStage), 24, 0});
    return dao.save();
}

// Each frame-animation set as the game loads it: the sheet
// "animations/NAME.plist" and its list "animations/NAME-anim.plist".
bool writeFrameAnimations(const fs::path& game) {
    bool ok = true;
    const auto set = [&](const std::string& name, std::vector<Picture> (*frames)(std::vector<FrameAnimation>&)) {
        std::vector<FrameAnimation> animations;
        const auto pictures = frames(animations);
        ok = writeSheet(pictures, game / "animations", name, 1024) && ok;
        ok = writeAnimationList(game / "animations" / (name + "-anim.plist"), {"animations/" + name + ".plist"}, animations) && ok;
    };
    set("animation-stain-duster", stainDusterFrames);
    set("birdie-crack", crackFrames);
    set("bonusv4mlade", bonusSparkleFrames);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--dev-content")
        return writeDevContent(argv[2], argv[3], splitList(argv[4])) ? 0 : 1;
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <package root> <glp sources> <languages> <promo icons> <dev folder>\n",
                     argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path framework = root / "zlSD";
    const fs::path game = root / "SD";
    const auto languages = splitList(argv[3]);
    const auto icons = splitList(argv[4]);

    bool ok = writePictures(frameworkPictures(languages), framework);
    ok = writePictures(promoIcons(icons), framework) && ok;
    ok = writePictures(eggPictures(), game) && ok;
    ok = writePictures(toolPictures(), game) && ok;
    ok = writePictures(stickerPictures(), game) && ok;
    ok = writePictures(scenePictures(), game) && ok;
    ok = writePictures(placeholderPictures(), game) && ok;
    ok = writeBirdAnimations(game) && ok;
    ok = writeFrameAnimations(game) && ok;
    // The app's own icon, shown by the sign-in dialog and the diploma.
    auto appIcon = promoIcons({"app"}).front();
    appIcon.name = "icon.png";
    ok = writePicture(appIcon, root) && ok;
    // The shared sheet is read before the search paths exist: package root.
    ok = writeSheet(generalSheetFrames(), root / "images", "general1") && ok;
    ok = writeSheet(skillIconFrames(), framework / "images/icons", "icons") && ok;
    ok = writeGlpFiles(argv[2], framework / "zlGLP") && ok;
    ok = writeTestAnimation(framework / "zlother/test.qma") && ok;
    ok = writeCertificates(root, argv[5]) && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: failed\n");
        return 1;
    }
    return 0;
}
