/*
 * Fills the award tables inherited from the base class with constants compiled into the program.
 * generate() is the single entry point: the base clears its state first, then the packs, the
 * milestones, the sign-in award and the final award are written in turn. Each identifier is also a
 * key in the points table, whose values here sum to 350 (96 for packs, 104 for milestones, 100 and
 * 50).
 */
#include "game/MyAchievements.h"

#include <array>
#include <utility>

namespace {

constexpr int kPackPoints = 8;

constexpr std::array<const char*, 12> kPackIds = {
    "aafb78c8-191a-4d85-a42e-32dff3c60c8f", "b529becc-ef15-49aa-9ba4-b9d11ae46b3c",
    "40395076-e4c1-4b2a-9baa-c09686ab2280", "55a6e334-a5cf-4ff7-8ad5-301d78de72e7",
    "5beab03d-b7c2-499d-8d21-3db239bec23a", "01188527-a217-4abe-8487-5f2e06ecc7b1",
    "160868b6-643e-4372-bec0-e13ffbe7dc3a", "cec395e8-edcd-4a8c-9883-0e3d3356d7a8",
    "9d1563bf-0cfd-4ff6-9e43-51b297598ea0", "37481dba-d90c-466a-9c70-7b6254f01b01",
    "f2676460-68c3-474c-ab9b-54d4a6a03a59", "b2bd87d6-a8fe-4987-ad85-d4f33a5cc013",
};

struct Milestone {
    // Serves as the index into extraIds, so of two rows with the same number only the later one
    // would remain there.
    int packs;
    const char* id;
    int points;
};
constexpr std::array<Milestone, 4> kMilestones = {{
    {3, "8227e21d-1174-4dc1-9bef-93d8c9fd7121", 10},
    {6, "3b4bba26-d040-419d-a77b-4c0a90b03ccf", 20},
    {9, "b67d3cc4-50f0-4b6d-b230-246a369cbde9", 32},
    {12, "4b30ff76-e0a6-450a-ae8c-66a86bbfc2be", 42},
}};

constexpr const char* kSignInId = "37f0222a-976f-4054-9ee4-bed556533d56";
constexpr int kSignInPoints = 100;
constexpr const char* kFinalId = "5fe22f0d-ddbc-4162-bc46-d544aa4b796d";
constexpr int kFinalPoints = 50;

} // namespace

void MyAchievements::generate() {
    // The base empties the table, so running this again gives the same table.
    zl::Achievements::generate();
    for (const char* id : kPackIds) {
        // Appending keeps the array order, so kPackIds[0] ends up at index 0.
        levelIds.emplace_back(id);
        points[id] = kPackPoints;
    }
    for (const Milestone& m : kMilestones) {
        extraIds[m.packs] = m.id;
        points[m.id] = m.points;
    }
    loginId = kSignInId;
    points[kSignInId] = kSignInPoints;
    finalId = kFinalId;
    points[kFinalId] = kFinalPoints;
}
