// The block container's readers over arbitrary bytes: a whole-tree load and
// a header-only walk with seeks into every offset table.
#include "FuzzFile.h"

#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/KRT/KRTDao.h"

namespace {

// Walks the nested groups depth first, reading headers only. The input decides how deep groups
// nest, so the cap on depth bounds the recursion: depths 0 to 32 are walked and anything deeper is
// skipped.
void walk(KRT::FileReader& in, const KRT::Header& group, int depth) {
    if (depth > 32) return;
    for (KRT::BlockHeaderGroupIterator it(in, group); !it.eob(); ++it) {
        const KRT::Header child = *it;
        if (child.type != KRT::BLOCK_TYPE_DATA && child.type != KRT::BLOCK_TYPE_PLAIN) walk(in, child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeInput("input.krt", data, size);
    try {
        KRT::Dao dao(path);
        if (dao.load()) {
            for (auto& child : dao.getBlocks())
                if (auto* mapped = dynamic_cast<KRT::BlockMappedGroup*>(child.get())) (void)mapped->copy();
            // The map's size comes from the input, so at most 64 entries are sought to keep one
            // run short.
            for (std::uint32_t i = 0; i < dao.getMap().size() && i < 64; ++i) (void)dao.seekTo(dao.getIStream(), i);
        }
    } catch (const KRT::Exception&) {
    }
    try {
        // A fresh Dao in its own try block, so the header walk runs even when the full load above
        // threw.
        KRT::Dao dao(path);
        if (dao.loadHeader()) walk(dao.getIStream(), dao.getHead(), 0);
    } catch (const KRT::Exception&) {
    }
    return 0;
}
