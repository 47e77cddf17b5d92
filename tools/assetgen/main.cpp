// Generates the binary part of the package: pictures, the shared sprite
// sheet, GLP shader files and the TLS files.  Output depends only on the
// inputs (no clocks, sorted walks), except the TLS keys, which are fresh on
// every run so that no private key is ever committed.
//
//   egg_assetgen <package root> <glp source dir> <languages,...> <promo icons,...>

#include "Canvas.h"
#include "Certificates.h"
#include "Pictures.h"
#include "Sheet.h"

#include "ui/GLPDo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <package root> <glp sources> <languages> <promo icons>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path framework = root / "zlSD";
    const auto languages = splitList(argv[3]);
    const auto icons = splitList(argv[4]);

    bool ok = true;
    for (const auto& p : frameworkPictures(languages)) ok = writePicture(p, framework) && ok;
    for (const auto& p : promoIcons(icons)) ok = writePicture(p, framework) && ok;
    // The app's own icon, shown by the sign-in dialog and the diploma.
    auto appIcon = promoIcons({"app"}).front();
    appIcon.name = "icon.png";
    ok = writePicture(appIcon, root) && ok;
    // The shared sheet is read before the search paths exist: package root.
    ok = writeSheet(generalSheetFrames(), root / "images", "general1") && ok;
    ok = writeSheet(skillIconFrames(), framework / "images/icons", "icons") && ok;
    ok = writeGlpFiles(argv[2], framework / "zlGLP") && ok;
    ok = writeCertificates(root) && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: failed\n");
        return 1;
    }
    return 0;
}
