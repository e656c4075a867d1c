#pragma once
// Rotations. Euler angles are degrees in [0, 360), applied z (roll), then x (pitch), then
// y (yaw): q = yaw * pitch * roll. A positive yaw turns +z towards +x; a positive pitch
// tips +z down towards -y.

#include "engine/core/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    /// Rotation of angleDegrees around axis (any length but zero).
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    /// Rotation from Euler angles in degrees (applied z, x, y).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation whose +z looks along forward and whose +y is as close to up as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle between two rotations, degrees in [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360), such that Euler(result) == *this.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    bool operator==(const Quaternion&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
