// Opening a large generated animation (1000 frames) against reading its bytes.
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Both benchmarks call this before their loops, so generating the file is never timed. Later calls
// return the same path.
const std::string& animationFile() {
    static const std::string path = [] {
        // The process id keeps the files of simultaneous runs apart.
        const auto dir = std::filesystem::temp_directory_path() / ("egg_bench_qma_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(animationFile()).parent_path(), ignored);
        });
        const std::string file = (dir / "large.qma").string();

        constexpr int frames = 1000, bitmaps = 8, polygons = 2000, colours = 256;
        QMA::Dao dao(file);
        dao.setFileHeader({1, 0, 1366, 768, 24, 0});
        dao.setBoundingSize({800, 600});
        // Each bitmap is 256 * 256 * 4 = 262144 bytes filled with its own index, so the eight
        // differ and hand over 2 MiB of pixels.
        for (int b = 0; b < bitmaps; ++b) dao.addTexture(256, 256, std::vector<unsigned char>(256 * 256 * 4, static_cast<unsigned char>(b)));
        for (int c = 0; c < colours; ++c)
            dao.addColor({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c), 7, static_cast<std::uint8_t>(c | 1)});
        for (int p = 0; p < polygons; ++p) {
            std::vector<QMA::sVec2> points(24);
            // The largest x is 1999 + 23 * 20 = 2459 and the largest y is 23 * 40 = 920, so both
            // casts to 16 bits keep the value.
            for (int i = 0; i < 24; ++i) points[i] = {static_cast<std::int16_t>(p + i * 20), static_cast<std::int16_t>(i * 40)};
            dao.addPolygon(std::move(points));
        }
        for (int m = 0; m < frames; ++m) dao.addMatrix(QMA::translate(float(m), 0, 0));
        for (int s = 0; s < 20; ++s) dao.addAnimSet("set" + std::to_string(s), {{0, 499}, {999, 500}});
        for (int k = 0; k < frames; ++k) {
            dao.addBoundingOffset({float(k % 50), float(k % 30)});
            QMA::FrameBuilder frame;
            for (int layer = 0; layer < 12; ++layer) {
                QMA::RenderCode code(static_cast<std::uint16_t>(1000 - layer * 10));
                code.matrix(static_cast<std::uint16_t>(k));
                // The remainders keep the indices within the colours and polygons added above, and
                // must follow if those counts change. For k = 300, layer 2 and i = 3 the colour is
                // 303 % 256 = 47 and the polygon 2119 % 2000 = 119. Twelve layers of eight give 96
                // polygons per frame.
                for (int i = 0; i < 8; ++i)
                    code.color(static_cast<std::uint16_t>((k + i) % colours)).polygon(static_cast<std::uint16_t>((k * 7 + layer * 8 + i) % polygons));
                frame.layer().render(code).close();
            }
            dao.addFrame(frame.build());
        }
        dao.save();
        return file;
    }();
    return path;
}

std::int64_t fileBytes() { return static_cast<std::int64_t>(std::filesystem::file_size(animationFile())); }

void open(benchmark::State& state) {
    const std::string& file = animationFile();
    for (auto _ : state) {
        // A new Dao per iteration means no object state carries over from the previous open;
        // construction and close are timed too.
        QMA::Dao dao(file);
        benchmark::DoNotOptimize(dao.open());
        dao.close();
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

void readBytes(benchmark::State& state) {
    const std::string& file = animationFile();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        // The size query, the allocation and the zero fill are inside the timed loop, so the
        // baseline covers slightly more than the read.
        std::vector<char> bytes(static_cast<std::size_t>(fileBytes()));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

} // namespace

BENCHMARK(open)->Name("qma_open/1000frames/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(readBytes)->Name("qma_open/1000frames/read_bytes")->Unit(benchmark::kMillisecond);
