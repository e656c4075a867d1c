#pragma once
// Matrix4x4: a 4 x 4 float matrix in column-major order (m[column * 4 + row]), the layout
// OpenGL takes. Used for object placement (TRS), camera views and projections.
//
// Projections follow the GL clip convention (view space looks down -z, depth -1..1); the
// camera's view matrix turns the game's +z-forward camera space into that (Camera.h).

#include "engine/core/Quaternion.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Translate(Vector3 position);
    /// Perspective projection; fovY in degrees, near/far in metres (> 0).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection of the box [left, right] x [bottom, top] x [-near, -far] (view space).
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// Full product with the point (x, y, z, 1), without the divide by w.
    void Transform(Vector3 p, float out[4]) const;
    /// Point transformed and divided by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Point transformed by the upper 3 x 4 part (affine matrices).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Direction transformed by the upper 3 x 3 part.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Transposed() const;
    /// General inverse; identity for a singular matrix.
    Matrix4x4 Inverse() const;
    /// Determinant of the upper 3 x 3 part (negative for mirroring scales).
    float Determinant3x3() const;
};

}  // namespace engine
