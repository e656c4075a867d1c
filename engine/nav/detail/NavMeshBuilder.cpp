// Recast bake: rasterize, filter, region, contour, polygonize, detail mesh, Detour data.

#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::detail {

namespace {

constexpr int kMaxCells = 4096 * 4096;  // one tile: bigger scenes get coarser cells
// Tested as !(span <= limit), so a NaN span, which fails every ordered comparison, is refused too.
constexpr float kMaxExtent = 100000.0f;  // metres along an axis: no level is larger

// Frees a Recast object with its matching function on scope exit, so the early returns in
// BuildNavMesh need no cleanup of their own.
template <typename T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() {
        if (p) Free(p);
    }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

}  // namespace

// Each stage feeds the next, and the first failure ends the bake with its reason, stored only if
// why is non-null.
dtNavMesh* BuildNavMesh(const std::vector<float>& verts, const std::vector<int>& tris, NavBakeSettings s, std::string* why) {
    auto fail = [&](const char* what) -> dtNavMesh* {
        if (why) *why = what;
        return nullptr;
    };
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    if (nv == 0 || nt == 0) return fail("no walkable geometry");

    rcContext ctx(false);
    rcConfig cfg{};
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Geometry far past any level (or not finite) would overflow the grid size: refused.
    for (int i = 0; i < 3; ++i)
        if (!(cfg.bmax[i] - cfg.bmin[i] <= kMaxExtent)) return fail("the walkable geometry spans more than 100 km");
    float cs = s.cellSize;
    // No side of the grid above 4096 cells before the grid size is computed in int.
    const float longest = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Coarsens the cells of wide scenes: a span of 2048 m gives 2048 / 4096 = 0.5 m in place of
    // the default 0.25 m.
    if (cs < longest / 4096.0f) cs = longest / 4096.0f;
    int w = 0, h = 0;
    for (;;) {
        rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &w, &h);
        if (static_cast<long long>(w) * h <= kMaxCells) break;
        cs *= 1.5f;
    }
    // Cell height grows in step with cell size, so cells keep their proportions: 0.125 * (0.5 /
    // 0.25) = 0.25.
    const float ch = s.cellHeight * (cs / s.cellSize);
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.width = w;
    cfg.height = h;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Metres become whole cells, rounded to the cautious side: height and radius up, climb down.
    // The defaults give 2.0 / 0.125 = 16 cells of headroom, floor(3.2) = 3 of climb and 0.5 / 0.25
    // = 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells: with 0.25 m cells, 64 of them cover 4 square metres and 400 cover 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cs;
    cfg.detailSampleMaxError = 1.0f * ch;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid, w, h, cfg.bmin, cfg.bmax, cs, ch)) return fail("out of memory (heightfield)");
    // Zero is the unwalkable area, and the marking below changes only triangles that are flat
    // enough and wound to face up. The rest are still rasterized, so walls and steep slopes act as
    // obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("could not rasterize the geometry");
    // Must run before the next two filters: it can turn spans walkable again, which they then test
    // for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact heightfield");
    // Shrinks the area by the agent's radius before regions form, so paths for the agent's centre
    // keep that distance from walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not erode the walkable area");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("could not build regions");

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("could not build contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("could not build polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("could not build the detail mesh");
    if (pmesh->npolys == 0) return fail("nothing walkable is left after the agent's radius and height are taken off");
    // Detour indexes vertices with 16 bits and reserves 0xffff.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices for one navigation tile");

    // A polygon with no flags is rejected by Detour's default query filter, so 1 makes it
    // passable.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs the borrowed arrays into one new buffer, so pmesh and dmesh may be freed on return.
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("could not create the Detour mesh data");
    dtNavMesh* mesh = dtAllocNavMesh();
    // On success the mesh owns data through DT_TILE_FREE_DATA; on failure it is still ours to
    // free.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("could not initialise the Detour mesh");
    }
    return mesh;
}

}  // namespace engine::detail
