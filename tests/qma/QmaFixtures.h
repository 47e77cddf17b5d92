#pragma once

// Small animation files for tests, written with our own writers.
#include <string>
#include <vector>

#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"

namespace qmatest {

// A root child described by hand: a data block with `payload`, or a group of
// `type` whose children are data blocks with the given payloads.
struct Child {
    std::uint8_t type;
    std::uint8_t id;
    std::string payload;
    std::vector<std::string> children;
    // Children other than data blocks are written empty, of this type.
    std::uint8_t childType = KRT::BLOCK_TYPE_DATA;
    // The type byte written for data children: a group's type makes the
    // payload its children, already serialised.
    std::uint8_t childHeaderType = KRT::BLOCK_TYPE_DATA;
};

// Writes the children under a mapped root with the container's writer.
void writeContainer(const std::string& path, const std::vector<Child>& root);

// Blocks of a well-formed file of `frames` frames, in file order 0, 9, 4.
std::vector<Child> minimalChildren(std::uint16_t frames = 2);
Child metaBlock(std::uint16_t frames);
Child boundsBlock(std::uint16_t frames);
Child framesBlock(std::uint16_t frames);

// A complete animation through QMA::Dao's writer: two frames, one bitmap,
// colours, a polygon, a matrix, timelines, palettes and a visibility set.
void writeSample(const std::string& path);

} // namespace qmatest
