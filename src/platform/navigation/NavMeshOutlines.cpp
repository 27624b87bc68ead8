// Read-only views of the baked mesh for drawing tools.
#include "platform/navigation/NavInternal.h"

namespace platform {

// Tile slots without a header are empty and are skipped. A polygon holds vertex indices, and each
// vertex is three floats, so index 4 starts at float 12.
std::vector<std::vector<Vec3>> NavigationWorld::polygonOutlines() const {
    std::vector<std::vector<Vec3>> out;
    const dtNavMesh* mesh = impl_->mesh.get();
    if (!mesh) return out;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are polygons too; they are drawn as links.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<Vec3>& outline = out.emplace_back();
            for (int v = 0; v < poly.vertCount; ++v) outline.push_back(nav::toVec(&tile->verts[poly.verts[v] * 3]));
        }
    }
    return out;
}

// Reads the list kept from the bake, not Detour's connections, so links that are switched off or
// failed to join the mesh are included.
std::vector<NavigationWorld::LinkEnds> NavigationWorld::offMeshLinkEnds() const {
    std::vector<LinkEnds> out;
    if (!impl_->mesh) return out;
    for (const nav::BakedLink& l : impl_->links) out.push_back({l.a, l.b, l.biDirectional});
    return out;
}

}  // namespace platform
