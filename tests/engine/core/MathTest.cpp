/*
 * Pins the conventions other code relies on: the order and sign of Euler angles, the range they
 * read back in, interpolation along the shorter arc, and the bounds of random draws. Rotations are
 * compared by their angles, by what they do to a vector or by an absolute dot product, because q
 * and -q are the same rotation. The tests share no state, only the tolerance helper.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A failure in here is reported at the helper's own lines, so a caller that loops needs
// SCOPED_TRACE to tell which case broke.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Euler conventions: degrees in [0, 360), applied z, x, y; positive yaw turns +z towards +x.
TEST(Math, EulerRoundTripsAndReadBacksAreWrappedToZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 readBack;
    } cases[] = {
        {{0, 60, 0}, {0, 60, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, -60, 0}, {0, 300, 0}},        // negative yaw reads back as 300
        {{0, 0, -60}, {0, 0, 300}},        // roll likewise
        {{-60, 0, 0}, {300, 0, 0}},        // pitch up reads back as 300
        {{30, 45, 10}, {30, 45, 10}},
        {{0, 420, 0}, {0, 60, 0}},
        {{10, 200, 350}, {10, 200, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(e, c.readBack, 0.01f);
        // The tolerance above would accept -0.005 for an expected 0, so the half-open range is
        // checked on its own.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Math, AxesFollowTheGameConventions) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());  // yaw: +z towards +x
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());   // pitch: nose down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());       // roll: +x towards +y
    // Order z, then x, then y: roll first, yaw last.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                        Quaternion::AngleAxis(50, Vector3::Forward());
    // A product applies its right factor first, so manual reads z, x, y from right to left. The
    // absolute value accepts either sign of the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.0f, 1e-5f);
}

TEST(Math, LookRotationSlerpAndAngles) {
    Quaternion look = Quaternion::LookRotation(Vector3{1, 0, 1});
    EXPECT_NEAR(look.EulerAngles().y, 45.0f, 1e-3f);
    ExpectNear(look * Vector3::Up(), Vector3::Up());
    Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 120)), 120.0f, 1e-2f);
    // From 350 to 10 the difference is +20, half of it is 10, and the result stays 360 rather than
    // being wrapped to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);  // the short way round
    EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(7.0f, 0.0f, 5.0f), 5.0f);
    float angle;
    Vector3 axis;
    // The axis has length 2 on purpose: it must read back as a unit vector and leave the angle at
    // 70.
    Quaternion::AngleAxis(70, Vector3{0, 0, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::Forward());
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeBoth) {
    // The fixed seed makes the outcome repeatable, and 20000 draws from three values leave ample
    // room to meet both 0 and 2.
    RandomStream r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range

    RandomStream a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));  // seeded: repeatable
}
