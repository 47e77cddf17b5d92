#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/Vector.h"

class FreePlayObject;

// The catalogue of stickers from "objects.plist" and the selected profile's
// won flags (P + sticker name in the user-defaults store).
//
// The list may come from a downloaded asset set, so it is read defensively:
// an entry that is missing or lacks one of its six properties leaves an
// empty (null) slot at its position, and every user skips empty slots.
// Positions therefore stay those of the file.
class SpecialObjectsManager : public engine::Ref {
public:
    static constexpr int kStickerCount = 69;
    static constexpr const char* kListFile = "objects.plist";
    // Owned by every profile; stored as won whenever the won list is read.
    static constexpr std::array<int, 4> kAlwaysWon = {16, 35, 44, 58};

    // One sticker's record as the list gives it.
    struct Entry {
        std::string name;
        std::string path;
        int xPos = 0;
        int yPos = 0;
        int rotation = 0;
        int type = 0;
    };

    // Created (and the catalogue read) on first use; never destroyed.
    static SpecialObjectsManager* shared();

    // Fills `arr` from the list, sticker 1 first.
    void readObjects();
    // A copy of the whole catalogue in order, empty slots included.
    [[nodiscard]] engine::Vector<FreePlayObject*> getAllArray() const;
    // Reads the list again; new records of the won stickers in catalogue
    // order.  Stores the always-won stickers on the way and flushes.
    [[nodiscard]] engine::Vector<FreePlayObject*> getTakenArray();
    // Reads the list again and stores every sticker as not won (no flush).
    void removeObjectsFromCCDefault();

    // The sticker number won with the k-th finished pack (k = 1 to 12; the
    // table also has 4 for k = 0); 0 for any other k.
    [[nodiscard]] static int levelStickerNumber(int k);
    // That sticker from the catalogue; null for no number or an empty slot.
    [[nodiscard]] FreePlayObject* getLevelSticker(int k) const;
    // Marks the k-th pack's sticker as won: stores and flushes only when it
    // was not won yet; true then (a new sticker), false otherwise.
    bool markLevelStickerWon(int k);

    [[nodiscard]] static std::string wonKey(const std::string& name);
    [[nodiscard]] static bool isWon(const FreePlayObject& sticker);

    // The list's kStickerCount records by position; an empty optional for
    // an entry that is missing or incomplete.
    [[nodiscard]] static std::vector<std::optional<Entry>> parseList(const engine::ValueMap& list);

    static engine::Vector<FreePlayObject*> arr;

private:
    SpecialObjectsManager() = default;
    [[nodiscard]] static std::vector<std::optional<Entry>> readList();
};
