#pragma once
// Triangle lists of simple shapes (own axes, centred on the origin), shared by the
// colliders' surfaces and the built-in meshes. Each triangle (a, b, c) faces outwards:
// Cross(b - a, c - a) points out of the shape.

#include "engine/core/Vector.h"

#include <vector>

namespace engine::primitives {

void Box(Vector3 half, std::vector<Vector3>& points, std::vector<int>& triangles);
/// A sphere of the given radius from rings × segments quads.
void Sphere(float radius, int rings, int segments, std::vector<Vector3>& points, std::vector<int>& triangles);
/// A capsule along y: cylinder part of halfLength each side of the origin, capped by hemispheres.
void Capsule(float radius, float halfLength, int segments, std::vector<Vector3>& points, std::vector<int>& triangles);
/// A closed cylinder along y.
void Cylinder(float radius, float halfHeight, int segments, std::vector<Vector3>& points, std::vector<int>& triangles);

}  // namespace engine::primitives
