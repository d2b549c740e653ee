#pragma once
// The node window of the flow and sediment histories: the whole mesh, or for a sub-domain
// history the region of the case's ".subdomain" file whose number follows "subdomain_"
// in the history's name.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWHStructuredMesh;

namespace history_window {

// First I, first J, end I, end J (0-based, ends exclusive) and the sub-domain number.
using Window = std::array<int, 5>;

// The number after "subdomain_" in the file name of the path, or -1. Only the name counts:
// a folder called "subdomain_runs" makes no history a sub-domain one.
int SubdomainNumber(const std::wstring& path);

// Whether the file name of the path (not its folders) contains "subdomain".
bool NamesSubdomainHistory(const std::wstring& path);

// The window of a history read with `tag`: the whole mesh when the case folder holds the
// restart companion (`restartSuffix`, ".his_r" or ".sed_r") or the tag does not contain
// "subdomain"; otherwise the region of the number in the path. False, after the message,
// when that region lies outside the mesh.
bool NodeWindow(CFFOrva2d_eem& manager, const std::wstring& path, const std::wstring& tag,
                const std::wstring& restartSuffix, Window& window);

// Record nodes of the window in row order.
std::vector<int> WindowNodes(const CWHStructuredMesh& mesh, int ni, const Window& window);

// Whether every record of frame 1 of the history at `path` (16-byte header, then records of
// `recordBytes` whose second integer is the node's 1-based number) carries the number of
// its record node on an I x J mesh; false for a file that cannot be read. The header's
// second value goes into `secondHeader`.
bool RecordsCarryNodeNumbers(const CWHStructuredMesh& mesh, int ni, int nj, const std::wstring& path,
                             std::size_t recordBytes, double& secondHeader);

// Whether the first frame of the whole-mesh history at `path` was written for this mesh:
// each record k (`recordBytes` apart, the first at `recordsStart`) names node nodes[k] by
// its 1-based number in the integer at `numberOffset`; checked before the opener counts the
// frames, so that a file of another mesh gets one message, this one. True for a sub-domain
// history (window number > 0) and for a file the opener itself refuses (unreadable, shorter
// than a frame).
bool FrameFitsMesh(const std::wstring& path, const Window& window, std::size_t recordsStart, std::size_t recordBytes,
                   std::size_t numberOffset, const std::vector<int>& nodes);

// Reals of the block after the records of a sub-domain flow frame, or 0.
inline std::int64_t BlockValues(const Window& w)
{
    return w[4] > 0 ? std::int64_t(w[2] - w[0] + 1) * (w[3] - w[1] + 1) : 0;
}

}
