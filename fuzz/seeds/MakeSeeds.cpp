// Seed files for the reader harnesses, produced by the writers the readers
// are tested against.
#include "QMAPlayer/KRT/KRTDao.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "engine/FileUtils.h"
#include "engine/Value.h"
#include "ui/GLPDo.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds a data block with the given id. For empty bytes addData is not called at all, which
// leaves a block without a payload.
std::unique_ptr<KRT::BlockData> data(std::uint8_t id, const std::string& bytes) {
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = id;
    if (!bytes.empty()) std::memcpy(block->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
    return block;
}

// Writes one small tree whose root type the caller picks: a data block, a plain group with a named
// group inside it, a mapped group and a hashed mapped group, with ids 1, 2, 5 and 6 under the
// root.
void container(const fs::path& path, std::uint8_t rootType) {
    KRT::Dao dao(path.string());
    dao.getHead().type = rootType;
    dao.addChunk(data(1, "payload"));
    // The cast is unchecked, here and for the two mapped groups below, so the class named must fit
    // the block type passed in.
    auto* group = static_cast<KRT::BlockGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_GROUP, 2));
    group->addBlock(data(3, "ab"));
    auto named = std::make_unique<KRT::BlockNamedGroup>();
    named->setName("layer");
    named->addBlock(data(4, "xyz"));
    // The move leaves named null, so its name and child have to be set before this line.
    group->addBlock(std::move(named));
    auto* mapped = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_MAPPED_GROUP, 5));
    mapped->addBlock(data(0, "first"));
    mapped->addBlock(data(1, ""));
    auto* hashed = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, 6));
    hashed->addBlock(data(9, "h"));
    dao.save();
    dao.close();
}

// Writes an animation of the given number of frames; rich adds the named sets and the extra
// layers. The tables are filled first because the frames refer to their entries by index. A rich
// file needs at least one frame, since frames - 1 is cast to unsigned and 0 would become
// 4294967295.
void animation(const fs::path& path, int frames, bool rich) {
    QMA::Dao dao(path.string());
    dao.setFileHeader({1, 0, 200, 100, 24, 0});
    dao.setBoundingSize({64, 32});
    // A 2 by 2 texture at four bytes a pixel takes the 16 bytes given.
    dao.addTexture(2, 2, std::vector<unsigned char>(16, 0x80));
    dao.addColor({255, 0, 0, 255});
    dao.addColor({0, 0, 255, 128});
    dao.addPolygon({{0, 0}, {400, 0}, {0, 400}});
    dao.addMatrix(QMA::translate(1, 2, 0));
    if (rich) {
        // With 3 frames the pairs are {0, 2} and {2, 0}, so the set holds one ascending and one
        // descending pair.
        dao.addAnimSet("walk", {{0, static_cast<std::uint32_t>(frames - 1)}, {static_cast<std::uint32_t>(frames - 1), 0}});
        dao.addColorPalette("night", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}});
        // The set refers by name to the "hat" layer that rich frames add below, so the two strings
        // must stay equal.
        QMA::VisibilitySet set("nohat");
        set.setVisibility("hat", false);
        dao.addVisibilitySet(set);
    }
    const float texture[6] = {1, 0, 0, 1, 0, 0};
    for (int k = 0; k < frames; ++k) {
        // Adds one offset per frame, which keeps that table as long as the frame list.
        dao.addBoundingOffset({float(k), 0});
        QMA::FrameBuilder frame;
        // Colours alternate between the two added above: three frames use 0, 1, 0. Using k itself
        // would pass the end of the colour table from the third frame on.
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

// Writes one shader file; the flags choose the plain form, the attribute and uniform tables, and
// the extra bytecode field independently of each other.
void shader(const fs::path& path, bool plain, bool tables, bool directX) {
    GLPDo glp;
    glp.setPlain(plain);
    glp.setHeaderValue(1);
    glp.setDefinitionsSource("precision mediump float;");
    glp.setVertexSource("attribute vec4 a_position;\nuniform mat4 u_mvp;\nvoid main(){gl_Position=u_mvp*a_position;}");
    glp.setFragmentSource("void main(){gl_FragColor=vec4(1.0);}");
    if (directX) glp.setDxBytecode("DXBC");
    if (tables) {
        // The table names repeat those declared in the vertex source above, so a rename has to
        // touch both.
        glp.addAttribute({"a_position", 0, 0, 0});
        glp.addUniform({"u_mvp", 0, 0, 1});
    }
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns. Binary mode keeps the bytes as serialized on every platform.
    std::ofstream(path, std::ios::binary) << glp.serialize();
}

// One level entry: the type is stored as text, not as a number, and the three colours sit in a
// nested "parts" map.
engine::Value levelItem(const std::string& type, const std::string& c1, const std::string& c2, const std::string& c3) {
    engine::ValueMap parts{{"color1", engine::Value(c1)}, {"color2", engine::Value(c2)}, {"color3", engine::Value(c3)}};
    return engine::Value(engine::ValueMap{{"type", engine::Value(type)}, {"parts", engine::Value(std::move(parts))}});
}

void writeList(const fs::path& path, engine::ValueMap rows) {
    const engine::ValueMap root{{"rows", engine::Value(std::move(rows))}};
    std::ofstream(path, std::ios::binary) << engine::FileUtils::valueMapToXml(root);
}

// Ten rows of six levels in the packaged list's form.
void levelList(const fs::path& path) {
    // Eight colour texts; the index arithmetic below takes its remainder by 8 and must change with
    // the length of this table.
    static const char* const colours[] = {"0, 0, 255", "255, 0, 0", "255, 255, 0", "255, 127, 0",
                                          "0, 128, 0", "128, 0, 128", "127, 255, 0", "64, 224, 208"};
    engine::ValueMap rows;
    for (int r = 1; r <= 10; ++r) {
        engine::ValueMap items;
        for (int k = 1; k <= 6; ++k) {
            // Numbers the levels 0 to 59 across the rows: row 2, item 3 gives 6 + 3 - 1 = 8.
            const int level = (r - 1) * 6 + k - 1;
            // Level 8 gets type 8 and colours 0, 3 and 5. The offsets 0, 3 and 5 differ modulo 8,
            // so a level never repeats a colour.
            items["item0" + std::to_string(k)] = levelItem(std::to_string(level % 12), colours[level % 8],
                                                           colours[(level + 3) % 8], colours[(level + 5) % 8]);
        }
        // The "row0" prefix is fixed and not zero padding, so the tenth row is "row010", not
        // "row10".
        rows["row0" + std::to_string(r)] = engine::Value(engine::ValueMap{{"items", engine::Value(std::move(items))}});
    }
    writeList(path, std::move(rows));
}

// Gaps and fields of the wrong kind.
void brokenLevelList(const fs::path& path) {
    // item02 is left out as the gap, item03 is text where a map belongs, and item04 has a numeric
    // type and no parts.
    engine::ValueMap items{{"item01", levelItem("3", "255,0,0", "0,0,255", "")},
                           {"item03", engine::Value("not a level")},
                           {"item04", engine::Value(engine::ValueMap{{"type", engine::Value(5)}})},
                           {"extra", engine::Value(engine::ValueMap{})}};
    // Only row01 has a map of items: row02 is a list, row010 has text for its items, and the rows
    // between are absent.
    engine::ValueMap rows{{"row01", engine::Value(engine::ValueMap{{"items", engine::Value(std::move(items))}})},
                          {"row02", engine::Value(engine::ValueVector{engine::Value(1)})},
                          {"row010", engine::Value(engine::ValueMap{{"items", engine::Value("none")}})}};
    writeList(path, std::move(rows));
}

// Colour texts with blanks, tabs, empty tokens, missing and out-of-range channels.
void oddColourList(const fs::path& path) {
    // The types are odd as well: a leading blank, trailing letters and a negative number.
    // 99999999999 does not fit in 32 bits.
    engine::ValueMap items{{"item01", levelItem(" 7", "  0 , 255 ,\t0", ",,", "300,-4,99999999999")},
                           {"item02", levelItem("11abc", "1", "2 5 5,1\t0,7x", "")},
                           {"item03", levelItem("-1", "a,b,c", "0,0,0,0,0", "255,255,255")}};
    writeList(path, {{"row01", engine::Value(engine::ValueMap{{"items", engine::Value(std::move(items))}})}});
}

// Writes the root map as it stands, while writeList first wraps its rows under a "rows" key.
void writeMap(const fs::path& path, const engine::ValueMap& root) {
    std::ofstream(path, std::ios::binary) << engine::FileUtils::valueMapToXml(root);
}

// One sticker whose fields all follow from n: sticker 69 has xPos 69, yPos -69 and type 5001 + 69
// % 4 = 5002. Types stay within 5001 to 5004, and numbers are stored as integers here, unlike the
// level types.
engine::Value sticker(int n) {
    return engine::Value(engine::ValueMap{
        {"properties", engine::Value(engine::ValueMap{{"name", engine::Value("sticker" + std::to_string(n))},
                                                      {"path", engine::Value("stickers/" + std::to_string(n) + ".png")},
                                                      {"xPos", engine::Value(n)},
                                                      {"yPos", engine::Value(-n)},
                                                      {"rotation", engine::Value(0)},
                                                      {"type", engine::Value(5001 + n % 4)}})}});
}

// All 69 stickers in the packaged list's form.
void stickerList(const fs::path& path) {
    engine::ValueMap objects;
    // The prefix is fixed here too, so the keys run from "object01" to "object069".
    for (int n = 1; n <= 69; ++n) objects["object0" + std::to_string(n)] = sticker(n);
    writeMap(path, {{"objects", engine::Value(std::move(objects))}});
}

// Missing entries and properties, fields of the wrong kind.
void brokenStickerList(const fs::path& path) {
    // The name in object016 is a list and its other properties apart from path are missing.
    // object070 lies one past the 69 entries of the full list.
    engine::ValueMap objects{{"object01", sticker(1)},
                             {"object02", engine::Value("not a sticker")},
                             {"object03", engine::Value(engine::ValueMap{{"properties", engine::Value(7)}})},
                             {"object016", engine::Value(engine::ValueMap{
                                               {"properties", engine::Value(engine::ValueMap{
                                                                  {"name", engine::Value(engine::ValueVector{})},
                                                                  {"path", engine::Value("x.png")}})}})},
                             {"object069", sticker(69)},
                             {"object070", sticker(70)}};
    writeMap(path, {{"objects", engine::Value(std::move(objects))}});
}

// A flight path of "x,y" texts, with elements a reader must not trip over.
void pathFile(const fs::path& path) {
    engine::ValueVector points;
    // x grows by 40 a point and y repeats every five: the first text is "100,200.5" and the
    // twentieth "860,320.5".
    for (int i = 0; i < 20; ++i)
        points.push_back(engine::Value(std::to_string(100 + i * 40) + "," + std::to_string(200 + (i % 5) * 30) + ".5"));
    points.push_back(engine::Value("no comma"));
    // 1e40 is beyond the range of a float but fits a double.
    points.push_back(engine::Value("1e40,-1e40"));
    // A number in a list of texts.
    points.push_back(engine::Value(12));
    writeMap(path, {{"0", engine::Value(std::move(points))}});
}

} // namespace

// Writes the generated seeds under the first argument; a second argument adds copies of packaged
// files. A wrong argument count returns 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> [<package root>]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    // The folders must exist before the writers run, since std::ofstream does not create them.
    // Folders left from an earlier run are accepted.
    for (const char* name : {"krt_reader", "qma_reader", "glp_reader", "qma_frames", "game_lists"})
        fs::create_directories(root / name);

    container(root / "krt_reader" / "mapped_root.krt", KRT::BLOCK_TYPE_MAPPED_GROUP);
    container(root / "krt_reader" / "hashed_root.krt", KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP);
    // An animation file is built from the same blocks, so it also serves as a deeper tree for the
    // container reader.
    animation(root / "krt_reader" / "animation.qma", 2, true);

    // The minimal file has a single frame and no named sets; the rich one has three frames and
    // every layer kind. Both go to the reader and to the renderer.
    animation(root / "qma_reader" / "minimal.qma", 1, false);
    animation(root / "qma_reader" / "rich.qma", 3, true);
    animation(root / "qma_frames" / "minimal.qma", 1, false);
    animation(root / "qma_frames" / "rich.qma", 3, true);

    shader(root / "glp_reader" / "shifted_tables_dx.glp", false, true, true);
    shader(root / "glp_reader" / "plain_no_tables.glp", true, false, false);
    shader(root / "glp_reader" / "plain_tables.glp", true, true, false);

    levelList(root / "game_lists" / "levels_60.plist");
    brokenLevelList(root / "game_lists" / "levels_gaps.plist");
    oddColourList(root / "game_lists" / "levels_odd_colours.plist");
    stickerList(root / "game_lists" / "stickers_69.plist");
    brokenStickerList(root / "game_lists" / "stickers_gaps.plist");
    pathFile(root / "game_lists" / "path_odd_points.plist");
    // The packaged level list itself, when the package is given.
    if (argc == 3) {
        const fs::path packaged = fs::path(argv[2]) / "SD" / "patterns2.plist";
        // A packaged file that is absent is skipped without an error. Overwriting lets the tool
        // run again on the same folder, where copy_file would otherwise throw on the existing
        // target.
        if (fs::exists(packaged))
            fs::copy_file(packaged, root / "game_lists" / "packaged_patterns2.plist",
                          fs::copy_options::overwrite_existing);
        // The packaged sticker list and flight paths.
        const fs::path sd = fs::path(argv[2]) / "SD";
        if (fs::exists(sd / "objects.plist"))
            fs::copy_file(sd / "objects.plist", root / "game_lists" / "packaged_objects.plist",
                          fs::copy_options::overwrite_existing);
        // For "blue" this copies birdie-bonus-blue.plist to packaged_path_blue.plist.
        for (const char* colour : {"blue", "pink", "red", "violet", "yellow"}) {
            const fs::path file = sd / "paths" / (std::string("birdie-bonus-") + colour + ".plist");
            if (fs::exists(file))
                fs::copy_file(file, root / "game_lists" / ("packaged_path_" + std::string(colour) + ".plist"),
                              fs::copy_options::overwrite_existing);
        }
    }
    return 0;
}
