#pragma once

#include <cstddef>
#include <memory>
#include <string>

class GLPShader;

// A uniform's value kept between draws: `count` elements of one of the
// GLPShader type names.
class GLPUniform {
public:
    GLPUniform() = default;
    // The element size follows the type (0 for a name that is not one of them).
    explicit GLPUniform(const char* type) { setType(type); }

    // Changing the element size drops the stored data.
    void setType(const char* type);
    // Grows the array when count exceeds the current one, copies data in
    // (when given) and takes count as the new count.
    void set(const void* data, std::size_t count);
    // Uploads the value to the shader's location for `name`; -1 does nothing.
    void use(const GLPShader& shader, const std::string& name) const;

    [[nodiscard]] const char* getType() const { return type_; }
    [[nodiscard]] std::size_t getElementSize() const { return elementSize_; }
    [[nodiscard]] std::size_t getCount() const { return count_; }
    [[nodiscard]] const unsigned char* getData() const { return data_.get(); }

private:
    const char* type_ = nullptr;
    std::size_t elementSize_ = 0;
    std::unique_ptr<unsigned char[]> data_;
    std::size_t count_ = 0;
};
