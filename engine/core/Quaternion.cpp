/*
 * Builds, blends and takes apart rotations kept as unit quaternions, converting to and from axis
 * and angle, Euler degrees and direction vectors. Results that rounding or blending could stretch
 * go through Normalized. Since q and -q are the same rotation, the blending and measuring code
 * settles the sign around its dot product. Degenerate input such as a zero axis falls back to the
 * identity or a substitute axis.
 */
#include "engine/core/Quaternion.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {
// Fmod keeps the sign of deg, so -90 stays -90 and then becomes 270. Adding 360 to a tiny negative
// rounds to 360 itself, which the second test brings back to 0.
float WrapDegrees(float deg) {
    float d = Mathf::Fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d == 0.0f ? 0.0f : d;  // no negative zero in read-backs
}
}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    // A unit axis (Up, Right, ... in most calls) is its own normal: the same numbers without
    // the square root and divisions.
    const Vector3 n = axis.SqrMagnitude() == 1.0f ? axis : axis.Normalized();
    // Normalized gives exactly zero for an axis of length 1e-5 or less, which has no usable
    // direction.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    // The parts are the sine and cosine of half the angle: 90 degrees around up gives (0, 0.7071,
    // 0, 0.7071).
    float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A turn of +0° is the identity to the last bit, so its sine and cosine are not worked
    // out (a wheel's steer pose is Euler(0, angle, 0) every frame).
    auto turn = [](float degrees, Vector3 axis) {
        return degrees == 0.0f && !std::signbit(degrees) ? Identity() : AngleAxis(degrees, axis);
    };
    return turn(yDeg, Vector3::Up()) * turn(xDeg, Vector3::Right()) * turn(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of q = Ry * Rx * Rz; m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    Quaternion q = Normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Looking straight up or down: fold roll into yaw.
        ex = sinX > 0 ? 90.0f : -90.0f;
        // At pitch 90 yaw and roll turn about the same line and only their difference shows: yaw
        // 30 with roll 10 reads back as yaw 20, roll 0.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ey = Mathf::Atan2(-m20, m00) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = Mathf::Asin(sinX) * Mathf::Rad2Deg;
        // Both arguments of each Atan2 below carry the factor cos(x), which is positive in this
        // branch and so cancels out.
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = Mathf::Atan2(m02, m22) * Mathf::Rad2Deg;
        ez = Mathf::Atan2(m10, m11) * Mathf::Rad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // Of the two signs for one rotation, w >= 0 is the one whose angle is at most 180 degrees.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    angleDegrees = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - q.w * q.w);
    // s is the sine of the half angle; near zero there is no axis to recover, so Right is
    // reported.
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // forward parallel to up: pick any perpendicular right axis
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace is 4w² - 1. Each branch takes the root for a component well away from zero, making
    // s four times that component, so the divisions stay accurate. Looking along -z with +y up has
    // trace -1 and reaches the m11 > m22 branch: s = 4, q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        // Opposite directions have no cross product to turn around, so any axis perpendicular to a
        // serves; Up replaces Right when a lies along x.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // For an angle θ this is (axis * sin θ, 1 + cos θ), which normalizes to the half-angle form
    // without trigonometry. A zero input vector leaves c and d at 0, hence the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosTheta = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // sinTheta nears zero here and would spoil the divisions below. The branch also keeps a dot
    // product rounded above 1 away from Acos.
    if (cosTheta > 0.9995f) return Lerp(a, b, t);
    float theta = Mathf::Acos(cosTheta);
    float sinTheta = Mathf::Sin(theta);
    float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    float wb = Mathf::Sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle; dropping its sign makes q and -q measure 0
    // apart.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * Mathf::Acos(Mathf::Min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. Slerp clamps the t of a negative step to
    // 0, so nothing moves.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace engine
