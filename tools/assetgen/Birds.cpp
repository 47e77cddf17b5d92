/*
 * Draws two cartoon birds and writes their animations as four files. A rig lists coloured
 * outlines, each tied to a bone index and some to an eye tag. For each frame a pose of plain
 * numbers is worked out from the frame index, turned into one matrix per bone, and handed to
 * QmaWriter with a filter that picks the eye drawing. The rig has to be added before the frames
 * that use it, frames are appended in playing order, and save() comes last. Coordinates have y
 * growing downwards, so a negative dy lifts a bird.
 */
#include "Birds.h"

#include "QmaWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Smooth step: flat at both ends, so movements start and stop gently. Input outside 0..1 is
// clamped, which callers rely on when they pass t / edge or a shifted t. For example 0.25 gives
// 0.0625 * 2.5 = 0.156.
float ease(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
// Rises from 0 to 1 at the middle and returns to 0. Multiplying a movement by it makes a clip
// begin and end at rest.
float bump(float t) { return std::sin(kPi * clamp01(t)); }
// 0 outside a..b, rising over the first and falling over the last fraction.
float envelope(float t, float edge) { return std::min(ease(t / edge), ease((1 - t) / edge)); }
// Position of frame f within a..b, held at 0 before and at 1 after. The two bounds must differ.
// For example phase(61, 33, 89) is 28 / 56 = 0.5.
float phase(int f, int a, int b) { return clamp01(static_cast<float>(f - a) / static_cast<float>(b - a)); }
// Eyes shut for a few frames around `at`.
float blink(int f, int at) { return std::abs(f - at) <= 2 ? 0.1f + 0.3f * static_cast<float>(std::abs(f - at)) : 1.0f; }

QMA::RGBA rgba(unsigned hex) { return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 255}; }

// Three alternative drawings of the eyes; shownFor() lets exactly one of them through in a frame.
enum Tag { OPEN = 1, BLINK = 2, HAPPY = 3 };

// The defaults are the bird standing at rest, so a clip sets just what it moves. Angles are in
// degrees, and offsets in stage units.
struct Pose {
    float dx = 0, dy = 0;
    float scale = 1;
    float squash = 1;   // height factor about the feet
    float lean = 0;     // degrees about the feet
    float head = 0;     // degrees about the neck (negative: looking up)
    float headDy = 0;
    float wingNear = 0; // degrees about the shoulder (positive raises it behind)
    float wingFar = 0;  // (negative raises it)
    float eyes = 1;     // openness
    bool happy = false; // eyes closed in a smile
    float beak = 0;     // lower beak open, degrees
    float legs = 1;     // 1 standing, 0 tucked
    float tail = 0;
    float crest = 0;
};

// A smile wins over the openness. Otherwise eyes below 0.35 switch to the drawn lid line: blink()
// gives 0.1 on its middle frame, 0.4 beside it and 0.7 two frames away, so just the middle frame
// shows the line and the others a squeezed eye. The flags are captured by value, so the result may
// outlive the pose.
std::function<bool(int)> shownFor(const Pose& p) {
    const bool happy = p.happy, open = p.eyes >= 0.35f;
    return [=](int tag) { return happy ? tag == HAPPY : tag == (open ? OPEN : BLINK); };
}

// ---- the mother: a round blue bird facing right, feet at the stage bottom

constexpr int kMotherW = 387, kMotherH = 556;
// Used as indices into the bone vector, so M_BONES has to stay last: it is the vector's size.
enum MotherBone { M_ROOT, M_HEAD, M_EYES, M_BEAK, M_WING_NEAR, M_WING_FAR, M_LEG_L, M_LEG_R, M_TAIL, M_CREST, M_BONES };

// Groups run from the face in front to the far wing at the back, and within a group the nearer
// piece comes first, such as the white glint before its eye or the belly before the body.
// Coordinates lie in the 387 x 556 box, for the unposed bird; the pivots in motherBones() are in
// the same units and must move with the parts.
Rig motherRig() {
    const QMA::RGBA body = rgba(0x4fb3e8), belly = rgba(0xfff1c9), wing = rgba(0x3a8fd0), farWing = rgba(0x2c70b0),
                    beak = rgba(0xffa62b), mouth = rgba(0xbe3c3c), ink = rgba(0x2b3a55), white = rgba(0xffffff),
                    cheek = rgba(0xf78fb3);
    Rig rig;
    // The open eyes hang on M_EYES, which is squeezed in height. The lid lines and smile strokes
    // hang on M_HEAD, or a nearly shut eye would flatten them as well.
    rig.push_back({
        {M_EYES, ellipseOutline({287, 159}, 5.5f, 5.5f), white, false, OPEN},
        {M_EYES, ellipseOutline({282, 168}, 13, 19), ink, false, OPEN},
        {M_EYES, ellipseOutline({221, 160}, 4, 4), white, false, OPEN},
        {M_EYES, ellipseOutline({218, 167}, 10, 16), ink, false, OPEN},
        {M_HEAD, capsuleOutline({268, 170}, {296, 170}, 3), ink, false, BLINK},
        {M_HEAD, capsuleOutline({208, 169}, {228, 169}, 2.5f), ink, false, BLINK},
        {M_HEAD, capsuleOutline({268, 175}, {282, 160}, 3), ink, false, HAPPY},
        {M_HEAD, capsuleOutline({282, 160}, {296, 175}, 3), ink, false, HAPPY},
        {M_HEAD, capsuleOutline({207, 173}, {218, 161}, 2.5f), ink, false, HAPPY},
        {M_HEAD, capsuleOutline({218, 161}, {229, 173}, 2.5f), ink, false, HAPPY},
        {M_HEAD, ellipseOutline({300, 212}, 15, 9), cheek, false},
    });
    // The upper half belongs to the head and the lower half to its own bone, so opening the beak
    // turns just the lower one and uncovers the mouth listed after it.
    rig.push_back({{M_HEAD, convexOutline({{316, 188}, {368, 206}, {316, 220}}, 4), beak},
                   {M_BEAK, convexOutline({{316, 213}, {350, 221}, {316, 231}}, 3), beak}});
    rig.push_back({{M_HEAD, ellipseOutline({321, 216}, 12, 9), mouth, false}});
    rig.push_back({{M_HEAD, ellipseOutline({240, 185}, 92, 90), body}});
    rig.push_back({{M_CREST, ellipseOutline({214, 96}, 11, 28, -25), wing},
                   {M_CREST, ellipseOutline({238, 88}, 12, 32), wing},
                   {M_CREST, ellipseOutline({262, 96}, 11, 27, 25), wing}});
    rig.push_back({{M_WING_NEAR, ellipseOutline({160, 392}, 50, 86, 12), wing},
                   {M_WING_NEAR, ellipseOutline({143, 458}, 17, 24, 20), wing},
                   {M_WING_NEAR, ellipseOutline({166, 466}, 16, 22, 5), wing}});
    rig.push_back({{M_ROOT, ellipseOutline({212, 402}, 88, 86), belly, false}, {M_ROOT, ellipseOutline({185, 372}, 135, 128), body}});
    // A leg and its three toes share one bone, so tucking shrinks them together towards the hip at
    // y = 470.
    rig.push_back({
        {M_LEG_L, capsuleOutline({150, 470}, {146, 528}, 7), beak},
        {M_LEG_L, capsuleOutline({146, 530}, {122, 540}, 6), beak},
        {M_LEG_L, capsuleOutline({146, 530}, {150, 545}, 6), beak},
        {M_LEG_L, capsuleOutline({146, 530}, {170, 541}, 6), beak},
        {M_LEG_R, capsuleOutline({222, 470}, {226, 528}, 7), beak},
        {M_LEG_R, capsuleOutline({226, 530}, {204, 541}, 6), beak},
        {M_LEG_R, capsuleOutline({226, 530}, {232, 545}, 6), beak},
        {M_LEG_R, capsuleOutline({226, 530}, {252, 540}, 6), beak},
    });
    rig.push_back({{M_TAIL, ellipseOutline({58, 318}, 16, 45, -60), wing},
                   {M_TAIL, ellipseOutline({52, 346}, 15, 42, -80), wing},
                   {M_TAIL, ellipseOutline({60, 374}, 14, 38, -100), wing}});
    rig.push_back({{M_WING_FAR, ellipseOutline({262, 380}, 42, 78, -15), farWing}});
    return rig;
}

// `at` places the bird's own 387 x 556 box (its top-left) on the stage.
std::vector<Affine> motherBones(const Pose& p, Vec at = {0, 0}) {
    const Vec feet{185, 540}, centre{kMotherW / 2.0f, kMotherH / 2.0f};
    // The width changes by 1 / sqrt(squash), so a bird pressed to 0.88 of her height gets about
    // 1.07 times as wide. Squash must stay above 0. Scaling is about the box centre, while leaning
    // and squashing keep the feet in place.
    const Affine root = Affine::translate(at.x + p.dx, at.y + p.dy) * Affine::scale(p.scale, p.scale, centre) *
                        Affine::rotate(p.lean, feet) * Affine::scale(1 / std::sqrt(p.squash), p.squash, feet);
    // Eyes, beak and crest are built on this matrix and not on root, so they follow a turn of the
    // head.
    const Affine head = root * Affine::translate(0, p.headDy) * Affine::rotate(p.head, {232, 262});
    std::vector<Affine> b(M_BONES);
    b[M_ROOT] = root;
    b[M_HEAD] = head;
    // The floor keeps the eyes from collapsing to zero height. The legs below have the same limit.
    b[M_EYES] = head * Affine::scale(1, std::max(p.eyes, 0.05f), {250, 167});
    b[M_BEAK] = head * Affine::rotate(p.beak, {316, 214});
    b[M_WING_NEAR] = root * Affine::rotate(p.wingNear, {175, 318});
    b[M_WING_FAR] = root * Affine::rotate(p.wingFar, {245, 318});
    b[M_LEG_L] = root * Affine::scale(1, std::max(p.legs, 0.05f), {150, 470});
    b[M_LEG_R] = root * Affine::scale(1, std::max(p.legs, 0.05f), {222, 470});
    b[M_TAIL] = root * Affine::rotate(p.tail, {80, 350});
    b[M_CREST] = head * Affine::rotate(p.crest, {238, 112});
    return b;
}

// Wings in flight: near and far wing up and down together.
void flap(Pose& p, float cycle) {
    // Cycle 0 gives 150 for the near and -135 for the far wing, cycle 0.5 gives 10 and -5. Legs
    // and lean are overwritten too, so a caller with its own values must set them after the call.
    const float s = std::cos(2 * kPi * cycle);  // 1 up, -1 down
    p.wingNear = 80 + 70 * s;
    p.wingFar = -(70 + 65 * s);
    p.legs = 0.3f;
    p.lean = -4;
}

// How high she flies inside her stage.
constexpr float kAloft = 45;

// The mother's timeline: every clip starts and ends on the perched pose, so
// clips chain without a jump; 469 to 483 fly and land inside the jump.
Pose motherPose(int f) {
    // Breathing and tail sway depend on the frame number alone and run on beneath the clips.
    // Frames that no branch takes, such as 294 to 393 or 419 to 437, show just these two.
    Pose p;
    const float ff = static_cast<float>(f);
    p.squash = 1 + 0.012f * std::sin(2 * kPi * ff / 45);
    p.tail = 4 * std::sin(2 * kPi * ff / 60);
    if (f <= 33) {  // joy
        const float t = phase(f, 0, 33), e = bump(t);
        // The absolute sine has two humps in the clip, so this makes two jumps of 45.
        p.dy = -45 * std::abs(std::sin(2 * kPi * t));
        p.wingNear = (100 + 25 * std::sin(6 * kPi * t)) * e;
        p.wingFar = -(80 + 20 * std::sin(6 * kPi * t)) * e;
        // The smile leaves out both ends of the clip, so the open eyes of the resting pose are
        // back at its borders.
        p.happy = t > 0.1f && t < 0.9f;
        p.beak = 18 * e;
        p.head = -8 * e;
        p.legs = 1 - 0.25f * std::abs(std::sin(2 * kPi * t));
    } else if (f <= 89) {  // idle: looks around
        // Counted from 33, the last frame of the clip before, so that frame 34 is already one step
        // into the movement.
        const float t = phase(f, 33, 89);
        p.head = 12 * std::sin(2 * kPi * t);
        // Frame 61 is the middle, where the head passes straight ahead from one side to the other.
        p.eyes = blink(f, 61);
        p.crest = 6 * std::sin(4 * kPi * t);
    } else if (f <= 114) {  // looks up
        const float e = bump(phase(f, 90, 114));
        p.head = -22 * e;
        p.headDy = -6 * e;
    } else if (f <= 144) {  // presents the sample
        // With an edge of 0.3 over 30 frames, the gesture is complete from frame 123 to 135 and
        // eases in and out around that.
        const float e = envelope(phase(f, 114, 144), 0.3f);
        // Negative, unlike in the other clips, so the wing swings to the front.
        p.wingNear = -95 * e;
        p.head = -14 * e;
        p.beak = 10 * e;
        p.lean = -3 * e;
    } else if (f <= 156) {  // a stroke: a nod
        p.head = 10 * bump(phase(f, 144, 156));
    } else if (f <= 181) {  // a happy nod
        const float t = phase(f, 156, 181), e = bump(t);
        p.happy = t > 0.15f && t < 0.85f;
        p.head = 12 * std::sin(4 * kPi * t) * e;
        p.wingNear = 35 * e;
        p.beak = 12 * e;
    } else if (f <= 203) {  // and looks at the egg
        p.head = -10 * bump(phase(f, 181, 203));
    } else if (f <= 293) {  // stands and blinks
        // blink() is 1 away from its own frame, so the smallest of the three is the blink under
        // way.
        p.eyes = std::min({blink(f, 222), blink(f, 252), blink(f, 280)});
    } else if (f >= 394 && f <= 418) {  // scratches her head
        const float t = phase(f, 394, 418), e = envelope(t, 0.25f);
        p.lean = 6 * e;
        p.head = 16 * e;
        p.wingNear = (150 + 12 * std::sin(8 * kPi * t)) * e;
        // Goes down to 0.5, above the 0.35 limit, so the eyes look half shut and don't become a
        // line.
        p.eyes = 1 - 0.5f * e;
    } else if (f >= 438 && f <= 452) {  // jump: crouch
        p.squash = 1 - 0.12f * bump(phase(f, 438, 452));
    } else if (f > 452 && f < 469) {  // rise
        const float t = phase(f, 452, 469);
        p.dy = -kAloft * ease(t);
        // Half a beat in three frames, so a full one in six.
        flap(p, 0.5f * static_cast<float>(f - 452) / 3.0f);
        // Set after flap(), which would replace them. Both glide to its fixed values, 0.3 and -4,
        // by frame 469, where the flying pose takes over.
        p.legs = 1 - 0.7f * t;
        p.lean = -4 * t;
    } else if (f >= 469 && f <= 471) {  // flying: up, middle, down
        p.dy = -kAloft;
        // Frames 469, 470 and 471 are cycles 0, 0.25 and 0.5, so the near wing stands at 150, 80
        // and 10 degrees.
        flap(p, static_cast<float>(f - 469) / 4.0f);
    } else if (f > 471 && f <= 483) {  // landing
        // Ends at 484, one frame past this branch, where the plain perched pose stands.
        const float t = phase(f, 471, 484);
        p.dy = -kAloft * (1 - ease(t));
        // A scratch pose, since flap() would also overwrite the legs and lean of p. Its beat
        // starts at 0.5, wings down, as frame 471 left them, and fades out towards rest.
        Pose w;
        flap(w, 0.5f + static_cast<float>(f - 471) / 4.0f);
        const float fade = 1 - ease(t);
        p.wingNear = w.wingNear * fade;
        p.wingFar = w.wingFar * fade;
        p.legs = 0.3f + 0.7f * ease(t / 0.6f);
        p.lean = -4 * fade;
        // The last fifth, from frame 482, gives at the knees as the weight comes down.
        if (t > 0.8f) p.squash = 1 - 0.08f * bump((t - 0.8f) / 0.2f);
    } else if (f > 484 && f <= 528) {  // two happy hops
        const float t = phase(f, 484, 528);
        p.dy = -22 * std::abs(std::sin(2 * kPi * t));
        p.happy = t > 0.05f && t < 0.95f;
        p.wingNear = 30 * std::abs(std::sin(2 * kPi * t));
    } else if (f >= 533 && f <= 590) {  // laughs
        const float e = envelope(phase(f, 533, 590), 0.15f);
        p.happy = e > 0.2f;
        p.beak = (20 + 8 * std::sin(ff * 1.6f)) * e;
        p.head = (-15 + 3 * std::sin(ff * 1.6f)) * e;
        p.dx = 3 * std::sin(ff * 2.1f) * e;
        // Added to the breathing, where the crouches replace it.
        p.squash += 0.03f * std::sin(ff * 1.6f) * e;
        p.wingNear = 25 * e;
    } else if (f >= 597 && f <= 688) {  // waves
        const float t = phase(f, 597, 688), e = envelope(t, 0.15f);
        p.wingNear = (120 + 22 * std::sin(8 * kPi * t)) * e;
        p.head = 8 * e;
        p.beak = 12 * e;
    } else if (f > 688) {  // flies away
        if (f <= 694) {
            p.squash = 1 - 0.1f * bump(phase(f, 688, 694));
        } else {
            // The rise is over at frame 706. The phase stays at 1 after that, so she hovers with
            // beating wings until the last frame instead of returning to the perch.
            const float t = phase(f, 694, 706);
            p.dy = -kAloft * ease(t);
            flap(p, static_cast<float>(f - 694) / 6.0f);
        }
    }
    return p;
}

// 723 frames at 30 a second, about 24 seconds. The last index, 722, is the end of the final clip
// in motherPose().
bool writeMother(const fs::path& path) {
    constexpr int kFrames = 723;
    QmaWriter out(path.string(), kMotherW, kMotherH, 30, {float(kMotherW), float(kMotherH)});
    const int rig = out.addRig(motherRig());
    for (int f = 0; f < kFrames; ++f) {
        const Pose p = motherPose(f);
        out.frame(rig, motherBones(p), shownFor(p));
    }
    return out.save();
}

// The bonus show's mother: flies in from below to the centre, cheers while
// the chicks fly, flies off at the top; the last frames are empty, since the
// player stays on the last one over the present.
bool writeBonusMother(const fs::path& path) {
    constexpr int kW = 1366, kH = 768, kFrames = 192;
    const Vec bounds{420, 600};
    QmaWriter out(path.string(), kW, kH, 24, bounds);
    const int rig = out.addRig(motherRig());
    // The left edge that centres her box on the stage: 683 - 193.5 = 489.5.
    const Vec rest{kW / 2.0f - kMotherW / 2.0f, 90};
    for (int f = 0; f < kFrames; ++f) {
        Pose p;
        p.scale = 0.9f;
        Vec at = rest;
        if (f < 30) {
            const float t = phase(f, 0, 30);
            // At 0.9 size her box spans y 118 to 618 at rest. 700 lower puts it below the 768 high
            // stage, and the 720 upwards at the end lifts it past the top.
            at.y = rest.y + 700 * (1 - ease(t));
            flap(p, static_cast<float>(f) / 6.0f);
        } else if (f < 150) {
            // Cheering: the joy clip four times over, then a wave.
            const int k = f - 30;
            // k from 0 to 67 runs through frames 0 to 33 twice, which makes four jumps. The other
            // 52 frames sample the 91 frames of the wave: k = 119 gives 51 * 91 / 52 = 89, so
            // frame 686. Multiplying before the integer division keeps the steps even.
            p = k < 68 ? motherPose(k % 34) : motherPose(597 + (k - 68) * 91 / 52);
            // motherPose() returned a fresh pose with scale 1, so the size has to be set again.
            p.scale = 0.9f;
        } else if (f < 180) {
            const float t = phase(f, 150, 180);
            at.y = rest.y - 720 * ease(t);
            flap(p, static_cast<float>(f - 150) / 6.0f);
        } else {
            out.emptyFrame({rest.x, rest.y});
            continue;
        }
        // Centres the 420 x 600 frame area on her box, wherever she is: at rest that is (473, 68).
        const Vec offset{at.x + kMotherW / 2.0f - bounds.x / 2, at.y + kMotherH / 2.0f - bounds.y / 2};
        out.frame(rig, motherBones(p, at), shownFor(p), offset);
    }
    return out.save();
}

// ---- the chick: a round ball in the nine marker colours

enum ChickBone { C_ROOT, C_WING_L, C_WING_R, C_CREST, C_EYES, C_BONES };

// Drawn around the origin, with the body's centre at (0, 10) and the feet near y = 78. Groups run
// from front to back as for the mother. The marker values must stay exact, while eyes, beak and
// cheeks use ordinary colours.
Rig chickRig() {
    // Markers: green for part 1, red for part 2, blue for part 3, each at
    // full, three-quarter and half strength.
    const QMA::RGBA g1 = rgba(0x00ff00), g2 = rgba(0x00be00), g3 = rgba(0x008000);
    const QMA::RGBA r1 = rgba(0xff0000), r2 = rgba(0xbe0000), r3 = rgba(0x800000);
    const QMA::RGBA b1 = rgba(0x0000ff), b2 = rgba(0x0000be), b3 = rgba(0x000080);
    const QMA::RGBA ink = rgba(0x2b3a55), white = rgba(0xffffff), beak = rgba(0xffa62b), cheek = rgba(0xf78fb3);
    Rig rig;
    rig.push_back({
        {C_EYES, ellipseOutline({-17, -16}, 3.5f, 3.5f), white, false, OPEN},
        {C_EYES, ellipseOutline({-20, -12}, 9, 13), ink, false, OPEN},
        {C_EYES, ellipseOutline({25, -16}, 3.5f, 3.5f), white, false, OPEN},
        {C_EYES, ellipseOutline({22, -12}, 9, 13), ink, false, OPEN},
        {C_ROOT, capsuleOutline({-30, -10}, {-10, -10}, 2.5f), ink, false, BLINK},
        {C_ROOT, capsuleOutline({12, -10}, {32, -10}, 2.5f), ink, false, BLINK},
        {C_ROOT, capsuleOutline({-30, -6}, {-20, -16}, 2.5f), ink, false, HAPPY},
        {C_ROOT, capsuleOutline({-20, -16}, {-10, -6}, 2.5f), ink, false, HAPPY},
        {C_ROOT, capsuleOutline({12, -6}, {22, -16}, 2.5f), ink, false, HAPPY},
        {C_ROOT, capsuleOutline({22, -16}, {32, -6}, 2.5f), ink, false, HAPPY},
        {C_ROOT, ellipseOutline({-38, 8}, 9, 6), cheek, false},
        {C_ROOT, ellipseOutline({40, 8}, 9, 6), cheek, false},
    });
    rig.push_back({{C_ROOT, convexOutline({{-11, 3}, {11, 3}, {0, 19}}, 3), beak}});
    rig.push_back({{C_ROOT, ellipseOutline({-18, 40}, 7, 4), g2, false},
                   {C_ROOT, ellipseOutline({0, 46}, 7, 4), g3, false},
                   {C_ROOT, ellipseOutline({18, 40}, 7, 4), g2, false}});
    rig.push_back({{C_ROOT, ellipseOutline({0, 10}, 66, 62), g1}});
    rig.push_back({{C_WING_L, ellipseOutline({-72, 24}, 8, 16, 30), r2, false},
                   {C_WING_L, ellipseOutline({-68, 36}, 6, 9, 30), r3, false},
                   {C_WING_R, ellipseOutline({72, 24}, 8, 16, -30), r2, false},
                   {C_WING_R, ellipseOutline({68, 36}, 6, 9, -30), r3, false}});
    rig.push_back({{C_WING_L, ellipseOutline({-66, 22}, 18, 32, 30), r1}, {C_WING_R, ellipseOutline({66, 22}, 18, 32, -30), r1}});
    rig.push_back({{C_CREST, ellipseOutline({-8, -58}, 7, 16, -20), b1}, {C_CREST, ellipseOutline({7, -60}, 7, 18, 20), b2}});
    rig.push_back({{C_ROOT, ellipseOutline({56, 54}, 10, 18, -50), b3}});
    rig.push_back({{C_ROOT, ellipseOutline({-22, 72}, 16, 7), beak}, {C_ROOT, ellipseOutline({22, 72}, 16, 7), beak}});
    return rig;
}

struct ChickPose {
    float dx = 0, dy = 0, scale = 1, squash = 1, tilt = 0;
    float wings = 0;  // raised by this many degrees, both sides
    float eyes = 1;
    bool happy = false;
    float crest = 0;
};

// The origin says where the chick's own (0, 0) lands on the stage. Size changes about the body's
// centre, tilt and squash about the feet.
std::vector<Affine> chickBones(const ChickPose& p, Vec origin) {
    const Vec feet{0, 78};
    const Affine root = Affine::translate(origin.x + p.dx, origin.y + p.dy) * Affine::scale(p.scale, p.scale, {0, 10}) *
                        Affine::rotate(p.tilt, feet) * Affine::scale(1 / std::sqrt(p.squash), p.squash, feet);
    std::vector<Affine> b(C_BONES);
    b[C_ROOT] = root;
    b[C_WING_L] = root * Affine::rotate(p.wings, {-52, 0});
    // The opposite sign mirrors the left wing, so one number raises both.
    b[C_WING_R] = root * Affine::rotate(-p.wings, {52, 0});
    b[C_CREST] = root * Affine::rotate(p.crest, {0, -48});
    b[C_EYES] = root * Affine::scale(1, std::max(p.eyes, 0.05f), {0, -12});
    return b;
}

// Borrows the mother's rule, so both birds change to the lid line at the same openness.
std::function<bool(int)> shownFor(const ChickPose& p) {
    Pose q;
    q.eyes = p.eyes;
    q.happy = p.happy;
    return shownFor(q);
}

// Hatching: pops up where the egg was, hops, flies off the top.
bool writeHatchingChick(const fs::path& path) {
    constexpr int kW = 360, kH = 768, kFrames = 66;
    QmaWriter out(path.string(), kW, kH, 30, {float(kW), float(kH)});
    const int rig = out.addRig(chickRig());
    const Vec origin{kW / 2.0f, 380};
    // Covers frames 0 to 64; the 66th is the empty one added after the loop.
    for (int f = 0; f < kFrames - 1; ++f) {
        ChickPose p;
        if (f <= 8) {
            const float t = phase(f, 0, 8);
            // Overshoots: from 0.3 up to 1.1 at frame 6, then back to 1.0 at frame 8.
            p.scale = 0.3f + 0.8f * ease(t / 0.75f) - 0.1f * ease((t - 0.75f) / 0.25f);
            p.eyes = t < 0.8f ? 0.1f : 1.0f;
            p.wings = 30 * bump(t);
        } else if (f <= 40) {
            const float t = phase(f, 8, 40);
            p.dy = -30 * std::abs(std::sin(2 * kPi * t));
            p.wings = 50 * std::abs(std::sin(4 * kPi * t));
            p.happy = f >= 14 && f <= 24;
            p.eyes = blink(f, 33);
            p.crest = 10 * std::sin(4 * kPi * t);
        } else if (f <= 48) {
            p.squash = 1 - 0.15f * bump(phase(f, 40, 48));
        } else {
            const float t = phase(f, 48, 64);
            // Squaring makes the climb speed up. At t = 1 the origin stands at 380 - 640 = -260,
            // well above the stage.
            p.dy = -640 * t * t;
            p.wings = 60 + 45 * std::cos(2 * kPi * static_cast<float>(f - 48) / 4.0f);
            p.happy = true;
            p.tilt = -8 * t;
        }
        out.frame(rig, chickBones(p, origin), shownFor(p));
    }
    out.emptyFrame();
    return out.save();
}

// The bonus chick flying in a loop; the last frame repeats the first, since
// a repeating player never shows the last one.
bool writeFlyingChick(const fs::path& path) {
    constexpr int kW = 200, kH = 180, kCycle = 12;
    QmaWriter out(path.string(), kW, kH, 24, {float(kW), float(kH)});
    const int rig = out.addRig(chickRig());
    for (int f = 0; f <= kCycle; ++f) {
        // The remainder makes frame 12 equal to frame 0, so the loop has 12 different frames, half
        // a second at 24 a second.
        const float t = static_cast<float>(f % kCycle) / kCycle;
        ChickPose p;
        p.scale = 0.8f;
        p.wings = 65 + 50 * std::cos(2 * kPi * t);
        p.dy = 5 * std::sin(2 * kPi * t);
        p.tilt = -6;
        p.crest = 8 * std::sin(2 * kPi * t);
        out.frame(rig, chickBones(p, {kW / 2.0f, 86}), shownFor(p));
    }
    return out.save();
}

} // namespace

bool writeBirdAnimations(const fs::path& gameDir) {
    const fs::path dir = gameDir / "animations";
    // Accepts a folder that already exists. A failure here throws and isn't reported through the
    // return value.
    fs::create_directories(dir);
    bool ok = writeMother(dir / "matka.qma");
    // The call stands before "&& ok", so each file is still attempted after an earlier one failed.
    ok = writeBonusMother(dir / "matka-bonus.qma") && ok;
    ok = writeHatchingChick(dir / "mlade-recolor.qma") && ok;
    ok = writeFlyingChick(dir / "raward-mlade-recolor.qma") && ok;
    if (!ok) std::fprintf(stderr, "assetgen: bird animations failed\n");
    return ok;
}

} // namespace assetgen
