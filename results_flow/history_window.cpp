#include "results_flow/history_window.h"

#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/structured_mesh.h"
#include "platform/binary_reader.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace history_window {

// The window must lie inside the mesh, as the indices are not checked here. An empty or reversed
// window gives an empty list.
std::vector<int> WindowNodes(const CWHStructuredMesh& mesh, int ni, const Window& w)
{
    std::vector<int> nodes;
    // Room for the whole window: a frame of a large mesh asks for this list at every read.
    if (w[2] > w[0] && w[3] > w[1])
        nodes.reserve(static_cast<std::size_t>(w[2] - w[0]) * static_cast<std::size_t>(w[3] - w[1]));
    const CWHMeshNode* all = mesh.GetNodes();
    const int inactive = mesh.GetInactiveCode();
    for (int j = w[1]; j < w[3]; ++j)
        for (int i = w[0]; i < w[2]; ++i)
            if (all[i + j * ni].m_type != inactive)
                nodes.push_back(i + j * ni);
    return nodes;
}

namespace {

std::wstring FileName(const std::wstring& path)
{
    return orva::Widen(orva::FileNamePart(orva::Narrow(path)));
}

}

int SubdomainNumber(const std::wstring& path)
{
    const std::wstring name = FileName(path);
    const std::size_t at = name.find(L"subdomain_");
    if (at == std::wstring::npos)
        return -1;
    int n = 0;
    bool digits = false;
    // The digits begin 10 characters after the start of "subdomain_", so "subdomain_12.his" gives
    // 12. The limit stops reading once n has nine digits, so n * 10 cannot overflow an int.
    for (std::size_t k = at + 10; k < name.size() && name[k] >= L'0' && name[k] <= L'9' && n < 100000000; ++k) {
        n = n * 10 + (name[k] - L'0');
        digits = true;
    }
    return digits ? n : -1;
}

bool NamesSubdomainHistory(const std::wstring& path)
{
    return FileName(path).find(L"subdomain") != std::wstring::npos;
}

bool NodeWindow(CFFOrva2d_eem& m, const std::wstring& path, const std::wstring& tag,
                const std::wstring& restartSuffix, Window& w)
{
    // The default that the early returns below leave in place.
    w = {0, 0, m.m_ni, m.m_nj, -1};
    if (orva::IsRegularFile(orva::Narrow(CaseSideFilePath(m, restartSuffix))))
        return true;
    if (tag.find(L"subdomain") == std::wstring::npos)
        return true;
    const int n = SubdomainNumber(path);
    if (n < 0)
        return true;
    // Set before the region is read, so a missing or short region file yields the whole mesh but
    // still a sub-domain number.
    w[4] = n;
    const std::wstring regionsPath = CaseSideFilePath(m, L".subdomain");
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(regionsPath), text))
        return true;
    orva::TokenScanner scan(text);
    int count = 0;
    if (!file_scan::Int(scan, count) || n < 1 || n > count)
        return true;
    int r[4] = {};
    // Regions stand one after another, four integers each. All up to number n are read and r ends
    // with the last one.
    for (int region = 1; region <= n; ++region)
        for (int& v : r)
            if (!file_scan::Int(scan, v))
                return true;
    if (r[0] < 1 || r[1] < 1 || r[0] > r[2] || r[1] > r[3] || r[2] > m.m_ni || r[3] > m.m_nj) {
        orva::ShowMessage(L"The sub-domain region " + std::to_wstring(n) + L" of " + regionsPath + L" (" +
                              std::to_wstring(r[0]) + L" " + std::to_wstring(r[1]) + L" " + std::to_wstring(r[2]) +
                              L" " + std::to_wstring(r[3]) + L") lies outside the mesh.",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return false;
    }
    // From 1-based inclusive corners to 0-based exclusive ends: the region 3 5 10 8 becomes 2, 4,
    // 10, 8, which is 8 columns by 4 rows.
    w = {r[0] - 1, r[1] - 1, r[2], r[3], n};
    return true;
}

bool FrameFitsMesh(const std::wstring& path, const Window& window, std::size_t recordsStart, std::size_t recordBytes,
                   std::size_t numberOffset, const std::vector<int>& nodes)
{
    if (window[4] > 0 || nodes.empty() || recordBytes < numberOffset + 4)
        return true;
    orva::BinaryReader reader;
    // The first frame alone is read, up to its last record.
    const std::uint64_t frame = recordsStart + nodes.size() * recordBytes;
    if (!reader.Open(orva::Narrow(path)) || reader.Size() < frame)
        return true;
    std::vector<char> first(frame);
    if (!reader.ReadBytes(first.data(), first.size()))
        return true;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const std::int32_t named =
            orva::DecodeLittleEndian<std::int32_t>(first.data() + recordsStart + k * recordBytes + numberOffset);
        if (named != nodes[k] + 1) {
            orva::ShowMessage(L"The history file " + path + L" was written for another mesh: its record " +
                                  std::to_wstring(k + 1) + L" is of node " + std::to_wstring(named) + L", not of node " +
                                  std::to_wstring(nodes[k] + 1) + L" of the current mesh.",
                              L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

bool RecordsCarryNodeNumbers(const CWHStructuredMesh& mesh, int ni, int nj, const std::wstring& path,
                             std::size_t recordBytes, double& secondHeader)
{
    // The node number fills bytes 4 to 7 of a record, so a shorter record cannot hold one.
    if (ni <= 0 || nj <= 0 || mesh.GetNodeCount() != ni * nj || recordBytes < 8)
        return false;
    orva::BinaryReader reader;
    double header[2] = {};
    // Reading the two header reals also moves the reader to the first record.
    if (!reader.Open(orva::Narrow(path)) || !reader.ReadDoubles(header, 2))
        return false;
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int inactive = mesh.GetInactiveCode();
    const int count = ni * nj;
    std::size_t remaining = 0;
    for (int k = 0; k < count; ++k)
        remaining += nodes[k].m_type != inactive;
    if (!reader.CanRead(remaining, recordBytes))
        return false;
    // The first frame of a large mesh's history is tens of megabytes: it is checked block by
    // block through one buffer, the record nodes taken in row order as they come.
    constexpr std::size_t kBlockRecords = 16384;
    std::vector<char> block(std::min(remaining, kBlockRecords) * recordBytes);
    std::size_t held = 0, next = 0;
    for (int k = 0; k < count; ++k) {
        if (nodes[k].m_type == inactive)
            continue;
        // Refills the buffer when its records are used up. For 40000 record nodes the blocks hold
        // 16384, 16384 and 7232 records.
        if (next == held) {
            held = std::min(remaining, kBlockRecords);
            remaining -= held;
            next = 0;
            if (!reader.ReadBytes(block.data(), held * recordBytes))
                return false;
        }
        if (orva::DecodeLittleEndian<std::int32_t>(block.data() + next++ * recordBytes + 4) != k + 1)
            return false;
    }
    // A file that does not fit leaves the value of the file read before.
    secondHeader = header[1];
    return true;
}

}
