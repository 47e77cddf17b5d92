#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Legacy boxed values, kept for the older analytics calls that take a
// dictionary of Ref objects.

class BoxedString : public Ref {
public:
    static BoxedString* create(const std::string& text);
    bool init(const std::string& text) { text_ = text; return true; }
    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] const char* getCString() const { return text_.c_str(); }
    [[nodiscard]] int intValue() const;

private:
    std::string text_;
};

class BoxedInteger : public Ref {
public:
    static BoxedInteger* create(int value);
    bool init(int value) { value_ = value; return true; }
    [[nodiscard]] int getValue() const { return value_; }

private:
    int value_ = 0;
};

// String-keyed dictionary that retains its values.  Keys iterate in sorted order.
class BoxedDictionary : public Ref {
public:
    static BoxedDictionary* create();
    bool init() { return true; }
    ~BoxedDictionary() override;

    // Replaces (and releases) an earlier value under the same key; a null
    // object removes the key.
    void setObject(Ref* object, const std::string& key);
    [[nodiscard]] Ref* objectForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    [[nodiscard]] size_t count() const { return items_.size(); }
    [[nodiscard]] std::vector<std::string> allKeys() const;
    [[nodiscard]] const std::map<std::string, Ref*>& items() const { return items_; }

private:
    std::map<std::string, Ref*> items_;
};

} // namespace engine
