// Seed files for the reader harnesses, produced by the writers the readers
// are tested against.
#include "QMAPlayer/KRT/KRTDao.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "ui/GLPDo.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<KRT::BlockData> data(std::uint8_t id, const std::string& bytes) {
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = id;
    if (!bytes.empty()) std::memcpy(block->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
    return block;
}

void container(const fs::path& path, std::uint8_t rootType) {
    KRT::Dao dao(path.string());
    dao.getHead().type = rootType;
    dao.addChunk(data(1, "payload"));
    auto* group = static_cast<KRT::BlockGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_GROUP, 2));
    group->addBlock(data(3, "ab"));
    auto named = std::make_unique<KRT::BlockNamedGroup>();
    named->setName("layer");
    named->addBlock(data(4, "xyz"));
    group->addBlock(std::move(named));
    auto* mapped = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_MAPPED_GROUP, 5));
    mapped->addBlock(data(0, "first"));
    mapped->addBlock(data(1, ""));
    auto* hashed = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, 6));
    hashed->addBlock(data(9, "h"));
    dao.save();
    dao.close();
}

void animation(const fs::path& path, int frames, bool rich) {
    QMA::Dao dao(path.string());
    dao.setFileHeader({1, 0, 200, 100, 24, 0});
    dao.setBoundingSize({64, 32});
    dao.addTexture(2, 2, std::vector<unsigned char>(16, 0x80));
    dao.addColor({255, 0, 0, 255});
    dao.addColor({0, 0, 255, 128});
    dao.addPolygon({{0, 0}, {400, 0}, {0, 400}});
    dao.addMatrix(QMA::translate(1, 2, 0));
    if (rich) {
        dao.addAnimSet("walk", {{0, static_cast<std::uint32_t>(frames - 1)}, {static_cast<std::uint32_t>(frames - 1), 0}});
        dao.addColorPalette("night", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}});
        QMA::VisibilitySet set("nohat");
        set.setVisibility("hat", false);
        dao.addVisibilitySet(set);
    }
    const float texture[6] = {1, 0, 0, 1, 0, 0};
    for (int k = 0; k < frames; ++k) {
        dao.addBoundingOffset({float(k), 0});
        QMA::FrameBuilder frame;
        frame.layer().render(QMA::RenderCode(100).matrix(0).color(static_cast<std::uint16_t>(k % 2)).polygon(0)).close();
        if (rich) {
            frame.namedLayer("hat").render(QMA::RenderCode(90).texture(0, texture).polygonAtDepth(0, 2)).close();
            frame.maskedLayer()
                .render(QMA::RenderCode(80).color(0).polygon(0))
                .render(QMA::RenderCode(70).tintedTexture(0, 1, texture).depthStep().polygon(0))
                .close();
        }
        dao.addFrame(frame.build());
    }
    dao.save();
}

void shader(const fs::path& path, bool plain, bool tables, bool directX) {
    GLPDo glp;
    glp.setPlain(plain);
    glp.setHeaderValue(1);
    glp.setDefinitionsSource("precision mediump float;");
    glp.setVertexSource("attribute vec4 a_position;\nuniform mat4 u_mvp;\nvoid main(){gl_Position=u_mvp*a_position;}");
    glp.setFragmentSource("void main(){gl_FragColor=vec4(1.0);}");
    if (directX) glp.setDxBytecode("DXBC");
    if (tables) {
        glp.addAttribute({"a_position", 0, 0, 0});
        glp.addUniform({"u_mvp", 0, 0, 1});
    }
    std::ofstream(path, std::ios::binary) << glp.serialize();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* name : {"krt_reader", "qma_reader", "glp_reader", "qma_frames"})
        fs::create_directories(root / name);

    container(root / "krt_reader" / "mapped_root.krt", KRT::BLOCK_TYPE_MAPPED_GROUP);
    container(root / "krt_reader" / "hashed_root.krt", KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP);
    animation(root / "krt_reader" / "animation.qma", 2, true);

    animation(root / "qma_reader" / "minimal.qma", 1, false);
    animation(root / "qma_reader" / "rich.qma", 3, true);
    animation(root / "qma_frames" / "minimal.qma", 1, false);
    animation(root / "qma_frames" / "rich.qma", 3, true);

    shader(root / "glp_reader" / "shifted_tables_dx.glp", false, true, true);
    shader(root / "glp_reader" / "plain_no_tables.glp", true, false, false);
    shader(root / "glp_reader" / "plain_tables.glp", true, true, false);
    return 0;
}
