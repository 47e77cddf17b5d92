#pragma once

#include <cstddef>

// RGBA8888 (alpha ignored) to YUV 4:2:0, BT.601 studio range.  One chroma
// pair is taken from each pixel whose column and row are both even, so an odd
// width or height gets ceil(w/2) x ceil(h/2) pairs; the sizes below account
// for that (for even sizes they are width x height x 1.5).
[[nodiscard]] std::size_t yuv420p_size(unsigned width, unsigned height);
[[nodiscard]] std::size_t yuv420sp_size(unsigned width, unsigned height);

// `dst` holds at least yuv420p_size / yuv420sp_size bytes.
// Planar: Y, then all U, then all V (I420).
void rgba8888_to_yuv420p(unsigned char* dst, const unsigned char* src, unsigned width, unsigned height);
// Semi-planar: Y, then U and V interleaved.
void rgba8888_to_yuv420sp(unsigned char* dst, const unsigned char* src, unsigned width, unsigned height);
