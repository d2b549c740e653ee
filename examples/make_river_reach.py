#!/usr/bin/env python3
"""Writes the example project: a meandering river reach on a curvilinear 21 x 161 mesh.

The geometry file uses the program's mesh layout: a header line "ni<TAB>nj", then one line
per node (i fastest) with x, y, water surface, bed elevation, node type and roughness,
TAB-separated, fixed notation with 8 decimals, CR LF line ends.

The node types are those the program gives a mesh it makes ("Generate Rectangular Mesh"):
the rim of boundary nodes, the rest active, the ground without water inactive, and the
inactive nodes next to an active interior node made boundary nodes, as the program marks
them when it loads the mesh. So the inlet and the outlet can be drawn across the two ends,
and a load and save of the mesh leaves every type as it is.
"""
import math
import os

NI, NJ = 21, 161          # across, along the reach
LENGTH = 1800.0           # m along the centre line
WIDTH = 300.0             # m bank to bank
SLOPE = 0.0008            # bed slope along the reach
DEPTH = 2.5               # m of water at the thalweg
MANNING = 0.032
ACTIVE, BOUNDARY, INACTIVE = 0, -20000, -10000


def centre(s):
    """Point and unit normal of the meandering centre line at distance parameter s in [0, 1]."""
    x = s * LENGTH
    amp, wave = 120.0, LENGTH / 1.5
    y = amp * math.sin(2 * math.pi * x / wave)
    dy = amp * 2 * math.pi / wave * math.cos(2 * math.pi * x / wave)
    norm = math.hypot(1.0, dy)
    return x, y, -dy / norm, 1.0 / norm


def node_type(i, j):
    """The type the program's mesh generation gives node (i, j): boundary on the rim, active
    inside, inactive over the two small islands of dry ground at the banks."""
    if (i in (0, 1) and 28 <= j <= 33) or (i >= NI - 2 and 110 <= j <= 114):
        return INACTIVE
    if i in (0, NI - 1) or j in (0, NJ - 1):
        return BOUNDARY
    return ACTIVE


def mark_boundary_nodes(types):
    """The program's rule on load: an inactive neighbour of an active interior node is a
    boundary node."""
    for j in range(1, NJ - 1):
        for i in range(1, NI - 1):
            if types[j][i] != ACTIVE:
                continue
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    if types[j + dj][i + di] == INACTIVE:
                        types[j + dj][i + di] = BOUNDARY


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    case = os.path.join(here, "river_reach", "river_reach_Case-1")
    os.makedirs(case, exist_ok=True)
    types = [[node_type(i, j) for i in range(NI)] for j in range(NJ)]
    mark_boundary_nodes(types)
    lines = [f"{NI}\t{NJ}"]
    for j in range(NJ):
        s = j / (NJ - 1)
        cx, cy, nx, ny = centre(s)
        surface = 100.0 - SLOPE * s * LENGTH
        for i in range(NI):
            t = i / (NI - 1) * 2 - 1          # -1 left bank .. 1 right bank
            x = cx + nx * t * WIDTH / 2
            y = cy + ny * t * WIDTH / 2
            # A parabolic section whose deepest point shifts to the outside of each bend.
            shift = 0.35 * math.sin(2 * math.pi * s * 1.5)
            bed = surface - DEPTH * (1 - ((t - shift) / (1 + abs(shift))) ** 2) + 0.3
            lines.append("\t".join([f"{x:.8f}", f"{y:.8f}", f"{surface:.8f}", f"{bed:.8f}",
                                    str(types[j][i]), f"{MANNING:.8f}"]))
    # The project's geometry file and the geometry of its first case.
    for folder in (os.path.dirname(case), case):
        with open(os.path.join(folder, "river_reach.geo"), "w", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
