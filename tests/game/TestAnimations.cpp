#include "TestAnimations.h"

#include <gtest/gtest.h>

#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"

namespace gametest {

void writeAnimation(const std::filesystem::path& path, const AnimationSpec& spec) {
    std::filesystem::create_directories(path.parent_path());
    QMA::Dao dao(path.string());
    dao.setBoundingSize({float(spec.width), float(spec.height)});
    dao.addMatrix(QMA::mat4());
    const int count = static_cast<int>(spec.colours.size());
    const int column = std::max(1, spec.width / std::max(1, count));
    std::vector<std::uint16_t> squares;
    for (int k = 0; k < count; ++k) {
        dao.addColor(spec.colours[static_cast<size_t>(k)]);
        auto p = [](int v) { return static_cast<std::int16_t>(v * 20); };
        const int x = k * column;
        // Strip order: a quad as two triangles.
        squares.push_back(static_cast<std::uint16_t>(dao.addPolygon(
            {{p(x), p(0)}, {p(x + column), p(0)}, {p(x), p(spec.height)}, {p(x + column), p(spec.height)}})));
    }
    for (const auto& [name, colours] : spec.palettes) dao.addColorPalette(name, colours);
    for (int f = 0; f < spec.frames; ++f) {
        QMA::FrameBuilder frame;
        for (int k = 0; k < count; ++k) {
            QMA::RenderCode code(100);
            code.matrix(0).color(static_cast<std::uint16_t>(k)).polygon(squares[static_cast<size_t>(k)]).end();
            frame.render(code);
        }
        dao.addFrame(frame.build());
        dao.addBoundingOffset({0, 0});
    }
    dao.setFileHeader({0, 0, std::uint16_t(spec.width), std::uint16_t(spec.height), std::uint16_t(spec.fps), 0});
    ASSERT_TRUE(dao.save());
}

} // namespace gametest
