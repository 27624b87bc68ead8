#!/usr/bin/env python3
"""Writes levels/waves.json: a fenced yard of 100 x 100 m with eight buildings, low walls, the
zombie template and 40 zombies, each patrolling its own three waypoints. Seeded, so the file
only changes when this script does. Run from the repository root."""
import json
import math
import random

rnd = random.Random(17)


def compact(o, ind=0):
    """JSON with short values kept on one line."""
    sp = "  " * ind
    flat = json.dumps(o)
    if len(flat) + len(sp) <= 110:
        return flat
    if isinstance(o, dict):
        items = [f'{sp}  {json.dumps(k)}: {compact(v, ind + 1).lstrip()}' for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    items = [sp + "  " + compact(v, ind + 1).lstrip() for v in o]
    return "[\n" + ",\n".join(items) + "\n" + sp + "]"


geometry = [{"kind": "box", "name": "Yard ground", "center": [0, -0.5, 0], "size": [100, 1, 100]}]
for name, c, s in [("North fence", [0, 1.5, 50.2], [100.8, 3, 0.4]), ("South fence", [0, 1.5, -50.2], [100.8, 3, 0.4]),
                   ("East fence", [50.2, 1.5, 0], [0.4, 3, 100]), ("West fence", [-50.2, 1.5, 0], [0.4, 3, 100])]:
    geometry.append({"kind": "box", "name": name, "center": c, "size": s})
buildings = []
for bx in (-30, 0, 30):
    for bz in (-30, 0, 30):
        if bx == 0 and bz == 0:
            continue
        w, d = (12, 10) if (bx + bz) % 60 == 0 else (10, 14)
        buildings.append((bx, bz, w / 2, d / 2))
        geometry.append({"kind": "box", "name": f"Building {len(buildings)}", "center": [bx, 3, bz], "size": [w, 6, d]})
lows = [(-15, 12, 8, 0.4), (15, -12, 8, 0.4), (12, 16, 0.4, 8), (-12, -16, 0.4, 8), (0, 22, 10, 0.4),
        (0, -22, 10, 0.4), (22, 0, 0.4, 10), (-22, 0, 0.4, 10)]
for k, (x, z, sx, sz) in enumerate(lows):
    geometry.append({"kind": "box", "name": f"Low wall {k + 1}", "center": [x, 0.3, z], "size": [sx, 0.6, sz]})


def free(x, z, margin=2.0):
    if abs(x) > 47 or abs(z) > 47:
        return False
    for bx, bz, hw, hd in buildings:
        if abs(x - bx) < hw + margin and abs(z - bz) < hd + margin:
            return False
    for lx, lz, sx, sz in lows:
        if abs(x - lx) < sx / 2 + margin and abs(z - lz) < sz / 2 + margin:
            return False
    return True


def brain(path):
    return {
        "patrolBehaviour": {"PatrolPath": path, "PatrolAnimation": 1, "PatrolDelay": 2},
        "sightBehaviour": {
            "targetsToDetect": [{"targetTag": "Player", "targetDetectionPriority": 2},
                                {"targetTag": "AwarenessTrigger", "targetDetectionPriority": 1},
                                {"targetTag": "Food", "targetDetectionPriority": 1}],
            "Range": 10, "Angle": 120, "targetMask": ["Player", "AwarenessTrigger", "Food"],
            "obstacleMask": ["Default"]},
        "attackBehaviour": {"Angle": 90}}


def zombie(name, pos, yaw, path):
    return {"name": name, "layer": "Zombie", "position": pos, "rotation": [0, yaw, 0],
            "components": [
                {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}},
                {"type": "NavAgent", "fields": {"radius": 0.35, "height": 1.8, "angularSpeed": 240, "acceleration": 12}},
                {"type": "Animator", "fields": {"controller": "Zombie"}},
                {"type": "MorvidZombieStateManager", "fields": brain(path)}],
            "children": [{"name": "Head", "position": [0, 1.7, 0]}]}


spots = []
while len(spots) < 40:
    x, z = rnd.uniform(-45, 45), rnd.uniform(-45, 45)
    if math.hypot(x, z) < 12 or not free(x, z) or any(math.hypot(x - px, z - pz) < 5 for px, pz, _ in spots):
        continue
    points = []
    for _ in range(3):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(3, 7)
        wx, wz = x + r * math.cos(a), z + r * math.sin(a)
        if free(wx, wz, 1.0):
            points.append([round(wx, 1), 0, round(wz, 1)])
    if len(points) == 3:
        spots.append((x, z, points))

paths, zombies = [], []
for n, (x, z, points) in enumerate(spots, start=1):
    name = f"Patrol {n}"
    paths.append({"name": name,
                  "components": [{"type": "WaypointsPath", "fields": {
                      "waypoints": [f"Patrols/{name}/Waypoint {k + 1}" for k in range(3)]}}],
                  "children": [{"name": f"Waypoint {k + 1}", "position": p} for k, p in enumerate(points)]})
    zombies.append(zombie(f"Zombie {n}", [round(x, 1), 0, round(z, 1)], rnd.choice([0, 90, 180, 270]),
                          f"Patrols/{name}"))

level = {
    "format": 1,
    "description": "A fenced yard of 100 x 100 m with eight buildings and low walls; 40 zombies each patrol three "
                   "waypoints of their own. The zombie template is what waves clone. Written by "
                   "scripts/make_waves_level.py.",
    "include": ["parts/player.json", "parts/hud.json", "parts/pickups.json", "parts/zombie_controller.json"],
    "physics": {"fixedStep": 0.02, "gravity": [0, -9.81, 0]},
    "navigation": {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.4, "agentSlope": 45, "cellSize": 0.25,
                   "cellHeight": 0.1, "layers": ["Default"]},
    "geometry": geometry,
    "templates": [zombie("Zombie", [0, 0, 0], 0, None)],
    "objects": [{"name": "Patrols", "children": paths}, {"name": "Zombies", "children": zombies}],
}
del level["templates"][0]["components"][4]["fields"]["patrolBehaviour"]["PatrolPath"]
with open("levels/waves.json", "w") as f:
    f.write(compact(level) + "\n")
