#pragma once
// The limits of the navigation bake settings. The level reader checks them when a level is
// read (so a designer learns which field is wrong before anything is baked) and the bake checks
// them again for settings set in code.
//
//   agentRadius    0 .. 50 m, and at most 127 cells of cellSize (the erosion counts in bytes)
//   agentHeight    0.01 .. 100 m
//   agentClimb     0 .. 100 m
//   agentSlope     0 .. below 90 degrees
//   cellSize       0.01 .. 10 m
//   cellHeight     0.01 .. 10 m
//   minRegionArea  0 .. 10000 square metres
//   maxAgents      1 .. 65536
//
// The grid the geometry needs is checked by the bake itself: at least one cell along x and z,
// at most 40 million cells across and 8191 cells of cellHeight from the lowest point to the
// agent's head above the highest one.
#include <string>
#include <vector>

#include "platform/navigation/NavigationWorld.h"

namespace platform {

struct NavSettingFault {
    std::string field;    // the NavMeshSettings member, e.g. "cellSize"
    std::string message;  // e.g. "must be between 0.01 and 10 metres (got 1e-06)"
};

// Every setting outside its range, in declaration order; empty when all are usable.
std::vector<NavSettingFault> navMeshSettingsFaults(const NavMeshSettings& settings);

}  // namespace platform
