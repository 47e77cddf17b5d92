// The animation file reader over arbitrary bytes: open, then every frame is
// sought and its items walked by headers, and the tables are queried.
#include "FuzzFile.h"

#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"

#include <cstdio>

namespace {

// Recurses into every item that is neither a data nor a plain block. Nested calls share one
// reader, and the depth limit keeps input that nests groups endlessly from exhausting the stack.
void walk(KRT::FileReader& in, const KRT::Header& group, int depth) {
    if (depth > 32) return;
    for (KRT::BlockHeaderGroupIterator it(in, group); !it.eob(); ++it) {
        const KRT::Header item = *it;
        if (item.type != KRT::BLOCK_TYPE_DATA && item.type != KRT::BLOCK_TYPE_PLAIN) walk(in, item, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's seek warning would flood the output.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeInput("input.qma", data, size);
    try {
        QMA::Dao dao(path);
        dao.open();
        const std::uint32_t frames = dao.getFramesCount();
        // The bound is inclusive, so a file with 3 frames is asked for 0, 1, 2 and then 3, one
        // past the last. An exception from any of these leaves for the outer handlers and skips
        // the table queries below.
        for (std::uint32_t k = 0; k <= frames && k < 64; ++k) {
            dao.seekToFrame(k);
            KRT::Header frame;
            // Reads from wherever seekToFrame left the stream, so it has to follow the seek
            // directly.
            KRT::DataProvider::readHeader(dao.getIStream(), frame);
            walk(dao.getIStream(), frame, 0);
            (void)dao.getBoundingOffset(k < frames ? k : 0);
        }
        // The try sits inside the loop: a QMA exception drops the remaining lookups for that
        // index, and the next index is still tried.
        for (std::uint32_t i = 0; i < 4; ++i) {
            try {
                (void)dao.getColorByIndex(i);
                (void)dao.getMatrixByIndex(static_cast<std::uint16_t>(i));
                (void)dao.getTextureByIndex(i);
                (void)dao.getPolygonByIndex(static_cast<std::uint16_t>(i));
            } catch (const QMA::Exception&) {
            }
        }
        (void)dao.getColorDataByName("");
    } catch (const QMA::Exception&) {
    } catch (const KRT::Exception&) {
    }
    return 0;
}
