/*
 * Hands the fields to GL unchanged; with an array buffer bound, the pointer is a byte offset.
 */
#include "ui/GLPAtrribute.h"

void GLPAtrribute::use() const {
    glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}
