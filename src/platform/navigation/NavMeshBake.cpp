// Recast build of a single-tile navigation mesh from the level's triangle soup.
#include <cmath>
#include <string>

#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/StaticGeometry.h"
#include "platform/navigation/NavInternal.h"

namespace platform::nav {
namespace {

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

bool valid(const NavMeshSettings& s, std::string& error) {
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
        error = "cell size and cell height must be positive";
        return false;
    }
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f)) {
        error = "agent radius, height and climb must not be negative (height above 0)";
        return false;
    }
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f)) {
        error = "agent slope must lie in [0, 90) degrees";
        return false;
    }
    return true;
}

}  // namespace

bool bakeMesh(const StaticGeometry& geometry, const NavMeshSettings& s, std::vector<BakedLink> links,
              BakeResult& out, std::string& error) {
    if (!valid(s, error)) return false;

    // The triangles of the baked layers.
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const Vec3& v = geometry.vertices[i];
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
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch * 1.0f;
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent's clearance.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > 40'000'000LL) {
        error = "the level is too large for cell size " + formatFloat(cfg.cs);
        return false;
    }

    QuietContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triCount, *hf,
                              cfg.walkableClimb)) {
        error = "rasterization failed";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "compact height field failed";
        return false;
    }
    hf.reset();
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
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "detail mesh building failed";
        return false;
    }
    if (pmesh->npolys == 0) {
        error = "no walkable surface (check the slope, climb and agent size settings)";
        return false;
    }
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
        conRad.push_back(s.agentRadius > 0.0f ? s.agentRadius : cfg.cs);
        conDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        conAreas.push_back(0);
        conFlags.push_back(linkFlags(l.link ? l.link->activated : true));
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
            const dtOffMeshConnection& con = tile->offMeshCons[i];
            if (con.userId < links.size()) links[con.userId].poly = base | static_cast<dtPolyRef>(con.poly);
        }
    }
    out.polygons = pmesh->npolys;
    out.mesh = std::move(mesh);
    out.links = std::move(links);
    return true;
}

}  // namespace platform::nav
