/*
 * Keeps a named map of layer switches that the frame walk consults to decide whether a named layer
 * is drawn.
 */
#pragma once

#include <map>
#include <string>

namespace QMA {

// Named layer visibilities; a layer the set does not list is visible.
class VisibilitySet {
public:
    explicit VisibilitySet(std::string name = {}) : name_(std::move(name)) {}

    [[nodiscard]] bool getVisibility(const std::string& layer) const {
        // Uses find because operator[] would add the layer to the map.
        const auto it = layers_.find(layer);
        return it == layers_.end() || it->second;
    }
    void setVisibility(const std::string& layer, bool visible) { layers_[layer] = visible; }
    void setAllVisible() {
        // Entries are kept, so getLayers still lists the same names afterwards.
        for (auto& entry : layers_) entry.second = true;
    }
    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::map<std::string, bool>& getLayers() const { return layers_; }

private:
    std::string name_;
    std::map<std::string, bool> layers_;
};

} // namespace QMA
