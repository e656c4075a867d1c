/*
 * Builds placement and projection matrices and applies them to points and directions. TRS and the
 * projections start from the default identity matrix and write only the cells that differ, so they
 * depend on that default. Points are columns on the right, so in a product the right-hand matrix
 * acts first. MultiplyPoint goes through Transform and then divides by w, as projections need,
 * while the 3x4 and vector forms ignore the bottom row.
 */
#include "engine/render/Matrix4x4.h"
#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

// Writes the rotation's columns, each multiplied by its own axis scale, which gives T * R * S
// without two matrix products. The quaternion must have unit length, or the result is skewed. A
// quarter turn about y (y = w = 0.7071) gives At(2, 0) = -1 and At(0, 2) = 1, so +x goes to -z and
// +z to +x.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.At(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
    r.At(1, 0) = (2 * (x * y + w * z)) * s.x;
    r.At(2, 0) = (2 * (x * z - w * y)) * s.x;
    r.At(0, 1) = (2 * (x * y - w * z)) * s.y;
    r.At(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
    r.At(2, 1) = (2 * (y * z + w * x)) * s.y;
    r.At(0, 2) = (2 * (x * z + w * y)) * s.z;
    r.At(1, 2) = (2 * (y * z - w * x)) * s.z;
    r.At(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
    r.At(0, 3) = p.x;
    r.At(1, 3) = p.y;
    r.At(2, 3) = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) { return TRS({}, Quaternion::Identity(), s); }
Matrix4x4 Matrix4x4::Translate(Vector3 p) { return TRS(p, Quaternion::Identity(), Vector3::One()); }

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    float t = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // A non-positive aspect counts as 1, so a viewport without a height does not divide by zero.
    r.At(0, 0) = t / (aspect > 0.0f ? aspect : 1.0f);
    r.At(1, 1) = t;
    // Maps view z = -n to depth -1 and z = -f to 1 after the divide. With n = 1 and f = 3 the two
    // cells are -2 and -3: z = -3 gives 6 - 3 = 3, over w = 3, which is 1.
    r.At(2, 2) = (f + n) / (n - f);
    r.At(2, 3) = 2.0f * f * n / (n - f);
    // Puts -z into w, so the later divide shrinks things with distance; the identity's 1 in the
    // corner has to be cleared for that.
    r.At(3, 2) = -1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    // Each pair of bounds must differ, since the difference is a divisor. For l = 0 and r = 4 the
    // scale is 0.5 and the offset -1, so x = 4 lands on 1.
    o.At(0, 0) = 2.0f / (r - l);
    o.At(1, 1) = 2.0f / (t - b);
    o.At(2, 2) = -2.0f / (f - n);
    o.At(0, 3) = -(r + l) / (r - l);
    o.At(1, 3) = -(t + b) / (t - b);
    o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The product goes into a separate matrix because the operands are still being read.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

void Matrix4x4::Transform(Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float v[4];
    Transform(p, v);
    // A w near zero (a point in the camera's plane) becomes a tiny positive number, giving a huge
    // result instead of a division by zero. A point behind the camera has negative w and comes out
    // mirrored; use Transform where w matters.
    float w = std::fabs(v[3]) > 1e-12f ? v[3] : 1e-12f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.At(row, c) = At(c, row);
    return r;
}

// Expands along the top row. For a TRS matrix this is the product of the three scales, so (-1, 1,
// 1) gives -1.
float Matrix4x4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion (column-major layout as in the classic GLU inverse).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column times the first row of cofactors, already computed above, so no further
    // expansion is needed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, not relative to the matrix's size: a uniform scale of 1e-7 has
    // determinant 1e-21 and returns identity, while 1e-6 is still inverted.
    if (std::fabs(det) < 1e-20f) return {};
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
