/*
 * Writes small animation files for tests and gives the stage a temporary folder that is searched
 * first. A test writes its files, lets the game load them by relative path, then drives the stage
 * with touches and asks which sounds were played. The writers put plain files on disk and keep
 * nothing in memory, whereas frames loaded from them stay in the engine's caches, which TearDown
 * therefore destroys.
 */
#include "TestAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/PNGCodec.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"

namespace gametest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

void writeAnimation(const std::filesystem::path& path, const AnimationRecipe& recipe) {
    std::filesystem::create_directories(path.parent_path());
    QMA::Dao dao(path.string());
    dao.setBoundingSize({float(recipe.width), float(recipe.height)});
    // The only matrix, stored at index 0; every render code below refers to it by matrix(0).
    dao.addMatrix(QMA::mat4());
    const int count = static_cast<int>(recipe.colours.size());
    // With 64 pixels and 4 colours each square is 16 wide. The inner max avoids a division by zero
    // when there are no colours, the outer one keeps a square at least 1 wide when there are more
    // colours than pixels.
    const int column = std::max(1, recipe.width / std::max(1, count));
    std::vector<std::uint16_t> squares;
    for (int k = 0; k < count; ++k) {
        dao.addColor(recipe.colours[static_cast<size_t>(k)]);
        // Coordinates are stored in twentieths of a pixel, so 64 becomes 1280. In 16 bits that
        // leaves room for sizes up to 1638.
        auto p = [](int v) { return static_cast<std::int16_t>(v * 20); };
        const int x = k * column;
        // Strip order: a quad as two triangles.
        squares.push_back(static_cast<std::uint16_t>(dao.addPolygon(
            {{p(x), p(0)}, {p(x + column), p(0)}, {p(x), p(recipe.height)}, {p(x + column), p(recipe.height)}})));
    }
    for (const auto& [name, colours] : recipe.palettes) dao.addColorPalette(name, colours);
    // All frames are drawn alike: square k takes colour k of the main table by its index, in the
    // order in which addColor() was called.
    for (int f = 0; f < recipe.frames; ++f) {
        QMA::FrameBuilder frame;
        for (int k = 0; k < count; ++k) {
            QMA::RenderCode code(100);
            code.matrix(0).color(static_cast<std::uint16_t>(k)).polygon(squares[static_cast<size_t>(k)]).end();
            frame.render(code);
        }
        dao.addFrame(frame.build());
        dao.addBoundingOffset({0, 0});
    }
    dao.setFileHeader({0, 0, std::uint16_t(recipe.width), std::uint16_t(recipe.height), std::uint16_t(recipe.fps), 0});
    // A failed assertion ends this function only; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(dao.save());
}

void writeFrameAnimations(const std::filesystem::path& sheet, const std::filesystem::path& list,
                          const std::vector<FrameAnimation>& animations) {
    std::filesystem::create_directories(sheet.parent_path());
    std::filesystem::create_directories(list.parent_path());
    int total = 0;
    for (const auto& a : animations) total += a.frames;
    // All frames lie in one row of 8 x 8 cells: animations of 2 and 3 frames give a picture of 40
    // x 8. With no frames it is still one cell wide.
    const int width = 8 * std::max(1, total);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * 8 * 4, 255);
    std::filesystem::path picture = sheet;
    // The sheet names its picture by file name alone, so both have to lie in the same folder.
    picture.replace_extension(".png");
    ASSERT_TRUE(engine::png::writeFile(picture.string(), pixels.data(), width, 8, 4));

    ValueMap frames;
    ValueMap named;
    int x = 0;
    for (const auto& a : animations) {
        ValueVector names;
        // x runs on from one animation to the next, so no two frames share a cell: after an
        // animation of 2 frames the next one starts at {{16,0},{8,8}}.
        for (int k = 0; k < a.frames; ++k, x += 8) {
            const std::string name = a.name + "/" + std::to_string(k);
            frames[name] = Value(ValueMap{{"frame", Value("{{" + std::to_string(x) + ",0},{8,8}}")}});
            names.push_back(Value(name));
        }
        named[a.name] = Value(ValueMap{{"frames", Value(std::move(names))}, {"delay", Value(a.delay)}});
    }
    const ValueMap sheetFile{{"frames", Value(std::move(frames))},
                             {"metadata", Value(ValueMap{{"textureFileName", Value(picture.filename().string())}})}};
    const ValueMap listFile{{"animations", Value(std::move(named))}};
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(sheetFile, sheet.string()));
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(listFile, list.string()));
}

void OwnFilesStage::SetUp() {
    GameStageTest::SetUp();
    auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    // Put at the front, so that a test's file hides a packaged one with the same relative path.
    paths.insert(paths.begin(), files.withSlash());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

void OwnFilesStage::TearDown() {
    // Frame animations of one test must not answer for the next.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    GameStageTest::TearDown();
}

void OwnFilesStage::searchOnlyOurFiles() const { engine::FileUtils::getInstance()->setSearchPaths({files.withSlash()}); }

// The view counts y from the top and the tests from the bottom of the 768-point stage: a press at
// y = 100 reaches the view as 668.
void OwnFilesStage::press(float x, float y, int id) const { view()->touchBegan(id, x, 768.f - y); }
void OwnFilesStage::move(float x, float y, int id) const { view()->touchMoved(id, x, 768.f - y); }
void OwnFilesStage::release(float x, float y, int id) const { view()->touchEnded(id, x, 768.f - y); }
void OwnFilesStage::cancel(float x, float y, int id) const { view()->touchCancelled(id, x, 768.f - y); }

bool OwnFilesStage::played(const std::string& effect) const { return count(effect) > 0; }

long OwnFilesStage::count(const std::string& effect) const {
    return std::count(sound.effects.begin(), sound.effects.end(), effect);
}

} // namespace gametest
