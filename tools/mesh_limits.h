#pragma once
// The largest mesh the mesh tools make (generation, extension, local refinement): each
// node carries its own record and a dozen or more field values, so beyond this a typed
// count would ask for gigabytes instead of a message.
namespace mesh_limits {

inline constexpr long long kMaxNodes = 20'000'000;

inline bool Allowed(long long ni, long long nj)
{
    return ni >= 1 && nj >= 1 && ni <= kMaxNodes && nj <= kMaxNodes && ni * nj <= kMaxNodes;
}

}
