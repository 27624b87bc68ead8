// Recast build of a single-tile navigation mesh from the level's triangle soup.
#include <cmath>
#include <string>

#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/StaticGeometry.h"
#include "platform/navigation/NavInternal.h"
#include "platform/navigation/NavMeshBake.h"

namespace platform {
namespace {

constexpr float kMinCell = 0.01f;
constexpr float kMaxCell = 10.0f;
constexpr float kMaxAgentRadius = 50.0f;
// Erosion compares byte-sized distances with twice the radius in cells. 127 cells give 254, which
// fits in a byte; 128 would give 256 and wrap to 0.
constexpr int kMaxRadiusCells = 127;
constexpr int kMaxAgents = 65536;
constexpr double kMaxGridCells = 40'000'000.0;

// These deleters pair each Recast object with its own free function, so an early return from
// bakeMesh releases whatever Recast objects exist by then.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast's context without logging or timers.
class QuietContext : public rcContext {
public:
    QuietContext() : rcContext(false) {}
};

bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

// The bake's grid along one axis: cells of `cell` over [lo, hi], rounded as the heightfield
// rounds it. Worked out in double, since a float-to-int conversion out of range is undefined.
double cellsAlong(float lo, float hi, float cell) { return std::floor((double(hi) - double(lo)) / cell + 0.5); }

}  // namespace

// Collects all faults instead of stopping at the first; bakeMesh reports only the front one. NaN
// counts as a fault because the tests ask whether a value lies inside its range.
std::vector<NavSettingFault> navMeshSettingsFaults(const NavMeshSettings& s) {
    std::vector<NavSettingFault> out;
    auto range = [&out](const char* field, float v, float lo, float hi, const char* unit) {
        if (!inRange(v, lo, hi))
            out.push_back({field, "must be between " + formatFloat(lo) + " and " + formatFloat(hi) + " " + unit +
                                      " (got " + formatFloat(v) + ")"});
    };
    range("agentRadius", s.agentRadius, 0.0f, kMaxAgentRadius, "metres");
    // Two settings can be fine alone and clash together: a radius of 50 m with 0.2 m cells is
    // about 250 cells, over 127. The test waits until both pass their own range, which keeps the
    // divisor at 0.01 or more and reports agentRadius only once.
    if (inRange(s.agentRadius, 0.0f, kMaxAgentRadius) && inRange(s.cellSize, kMinCell, kMaxCell) &&
        std::ceil(s.agentRadius / s.cellSize) > float(kMaxRadiusCells))  // as the bake rounds it
        out.push_back({"agentRadius", "must be at most " + std::to_string(kMaxRadiusCells) + " cells of cellSize (" +
                                          formatFloat(s.cellSize) + " m), got " + formatFloat(s.agentRadius)});
    range("agentHeight", s.agentHeight, kMinCell, 100.0f, "metres");
    range("agentClimb", s.agentClimb, 0.0f, 100.0f, "metres");
    // The upper end is open, unlike the closed ranges of the helper. The negated form also catches
    // NaN.
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f))
        out.push_back({"agentSlope", "must lie in [0, 90) degrees (got " + formatFloat(s.agentSlope) + ")"});
    range("cellSize", s.cellSize, kMinCell, kMaxCell, "metres");
    range("cellHeight", s.cellHeight, kMinCell, kMaxCell, "metres");
    range("minRegionArea", s.minRegionArea, 0.0f, 10000.0f, "square metres");
    if (s.maxAgents < 1 || s.maxAgents > kMaxAgents)
        out.push_back({"maxAgents", "must be between 1 and " + std::to_string(kMaxAgents) + " (got " +
                                        std::to_string(s.maxAgents) + ")"});
    return out;
}

namespace nav {

// Runs Recast's stages in order, each fed by earlier ones, then packs the polygons into a Detour
// tile. Failure sets error and returns false with out untouched, because out is written only in
// the last lines. links comes by value so that its poly fields can be filled in and the list
// handed back through out.
bool bakeMesh(const StaticGeometry& geometry, const NavMeshSettings& s, std::vector<BakedLink> links, BakeResult& out,
              std::string& error) {
    if (auto faults = navMeshSettingsFaults(s); !faults.empty()) {
        error = faults.front().field + " " + faults.front().message;
        return false;
    }

    // The triangles of the baked layers.
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const Vec3& v = geometry.vertices[i];
        // Tests every vertex, even one that no baked triangle uses, because rcCalcBounds later
        // reads them all and a single infinite or NaN value would spoil the grid's extent.
        if (!finite(v)) {
            error = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    std::vector<int> tris;
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
        // A triangle past the end of triangleLayers counts as layer 0. Triangles on layers left
        // out are skipped before their indices are checked.
        int layer = t < geometry.triangleLayers.size() ? geometry.triangleLayers[t] : 0;
        if ((layerBit(layer) & s.layers.value) == 0) continue;
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            int i = geometry.indices[t * 3 + static_cast<std::size_t>(k)];
            if (i < 0 || i >= vertexCount) inRange = false;
        }
        if (!inRange) {
            error = "triangle " + std::to_string(t) + " refers to a vertex that does not exist";
            return false;
        }
        for (int k = 0; k < 3; ++k) tris.push_back(geometry.indices[t * 3 + static_cast<std::size_t>(k)]);
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    if (triCount == 0) {
        error = "no static geometry on the baked layers";
        return false;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so that rounding errs on the strict side.
    // With the defaults, 2.0 / 0.1 gives 20 cells, 0.4 / 0.1 gives 4, and 0.5 / 0.2 = 2.5 becomes
    // 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Border edges are split at about 12 m, expressed in cells. The largest cell size of 10 m
    // still gives 1; a 0 would turn the splitting off.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast wants areas in cells: 2 square metres at a 0.5 m cell size are 2 / 0.25 = 8. The
    // merge threshold below is already in cells, so its real size shifts with cellSize: 400 cells
    // are 100 square metres at 0.5 m.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch * 1.0f;
    // The bounds take in all vertices, so those of layers left out of the bake can enlarge the
    // grid too.
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent's clearance.
    cfg.bmax[1] += s.agentHeight;
    // Checked before Recast sees the grid: an empty extent leaves it without cells (and
    // rasterizing into no cells crashes), a huge one overflows its int sizes.
    const double width = cellsAlong(cfg.bmin[0], cfg.bmax[0], cfg.cs);
    const double depth = cellsAlong(cfg.bmin[2], cfg.bmax[2], cfg.cs);
    const double tall = (double(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
    // An extent under half a cell rounds to no cells: 0.08 m at 0.2 m cells is floor(0.4 + 0.5) =
    // 0.
    if (width < 1 || depth < 1) {
        error = std::string("the baked geometry is narrower than one cell (cell size ") + formatFloat(cfg.cs) +
                ") along " + (width < 1 ? "x" : "z");
        return false;
    }
    // Both counts are at least 1 by now, so a product within the limit also bounds each of them,
    // and the casts to int below cannot overflow.
    if (!(width * depth <= kMaxGridCells)) {
        error = "the level is too large for cell size " + formatFloat(cfg.cs);
        return false;
    }
    // Spans store heights in 13 bits. At 0.1 m per cell that allows about 819 m, the agent's
    // height included.
    if (!(tall <= RC_SPAN_MAX_HEIGHT)) {
        error = "the level is too tall for cell height " + formatFloat(cfg.ch);
        return false;
    }
    cfg.width = static_cast<int>(width);
    // Recast calls the grid's z extent its height; the vertical range travels in bmin and bmax.
    cfg.height = static_cast<int>(depth);

    QuietContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    // Zero is Recast's unwalkable area. Marking raises only the triangles within the slope limit;
    // steeper ones are still rasterized, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triCount, *hf,
                              cfg.walkableClimb)) {
        error = "rasterization failed";
        return false;
    }
    // This filter must come before the ledge filter, because it makes low steps walkable again and
    // would otherwise undo the ledge filter's result.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "compact height field failed";
        return false;
    }
    // Later stages read only the compact field, so the larger one is freed before they allocate.
    hf.reset();
    // Erosion goes first so that regions grow only where the agent's centre fits; the region
    // builder then needs the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "region building failed";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "contour building failed";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "polygon mesh building failed";
        return false;
    }
    // Heights are sampled from the compact field again, so chf has to live until this stage is
    // done.
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "detail mesh building failed";
        return false;
    }
    if (pmesh->npolys == 0) {
        error = "no walkable surface (check the slope, climb and agent size settings)";
        return false;
    }
    // Detour's filter passes a polygon only if it shares a flag with the filter's include mask, so
    // a polygon left without flags could not be used by queries.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalk;
    }

    // Off-mesh connections, one per link.
    std::vector<float> conVerts, conRad;
    std::vector<unsigned char> conDir, conAreas;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned int> conIds;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const BakedLink& l = links[i];
        for (const Vec3& p : {l.a, l.b}) {
            conVerts.push_back(p.x);
            conVerts.push_back(p.y);
            conVerts.push_back(p.z);
        }
        // Detour searches this far around each end for ground to join. An agent radius of 0 would
        // leave nothing to search, so one cell stands in.
        conRad.push_back(s.agentRadius > 0.0f ? s.agentRadius : cfg.cs);
        conDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        conAreas.push_back(0);
        // A deactivated link is baked as well, with its own flags, so that switching it later
        // needs no new bake.
        conFlags.push_back(linkFlags(l.link ? l.link->activated : true));
        // The index serves as user id and leads back to the link after Detour has packed its own
        // list.
        conIds.push_back(static_cast<unsigned int>(i));
    }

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
    params.offMeshConCount = static_cast<int>(links.size());
    if (!links.empty()) {
        params.offMeshConVerts = conVerts.data();
        params.offMeshConRad = conRad.data();
        params.offMeshConDir = conDir.data();
        params.offMeshConAreas = conAreas.data();
        params.offMeshConFlags = conFlags.data();
        params.offMeshConUserID = conIds.data();
    }
    // Detour takes these three in metres, not in the cell counts held by cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "Detour could not build the mesh data (too many vertices for one tile?)";
        return false;
    }
    MeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it belongs to
    // this function, so the failure path frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour could not load the mesh data";
        return false;
    }

    // Find each link's connection polygon.
    const dtNavMesh& m = *mesh;
    const dtMeshTile* tile = m.getTile(0);
    if (tile && tile->header) {
        const dtPolyRef base = m.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->offMeshConCount; ++i) {
            // Detour does not store a connection that starts outside the tile, so positions here
            // may differ from those in links and userId makes the match. A link that was dropped
            // keeps the poly it came in with.
            const dtOffMeshConnection& con = tile->offMeshCons[i];
            if (con.userId < links.size()) links[con.userId].poly = base | static_cast<dtPolyRef>(con.poly);
        }
    }
    out.polygons = pmesh->npolys;
    out.mesh = std::move(mesh);
    out.links = std::move(links);
    return true;
}

}  // namespace nav
}  // namespace platform
