// The vertical-distribution file ".given.fu3" of a 3D case whose bed cuts through the
// levels: per node its bed level, the lower neighbour it drains to, and the fractions of
// the levels from its bed level to the surface.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/vertical_levels.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

namespace {

constexpr int kNoString = -111;
constexpr int kActive = 0;
constexpr std::size_t kChunk = 1 << 20;

struct NodeState {
    int kind = kNoString;
    int flag = 0;
    int neighbourLevel = 1;
    int neighbour = 0;
};

// A stored level as the comparisons of the neighbour search read it.
int Truncated(double level)
{
    if (!std::isfinite(level))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(level), -2147483647.0, 2147483647.0));
}

// The lines of one node at a bed level: the levels below it collapse onto the bed (0), the
// bed lies at 0 and the surface at 1. A level outside 1 to n counts as the nearer end,
// and a node on the top level reads 0 below and 1 there, so that every node writes n
// defined numbers.
std::string LevelBlock(const std::vector<double>& positions, int level)
{
    const int n = static_cast<int>(positions.size());
    const int L = std::clamp(level, 1, n);
    std::string out;
    for (int l = 1; l <= n; ++l) {
        double v = 0;
        const double span = positions[static_cast<std::size_t>(n - 1)] - positions[static_cast<std::size_t>(L - 1)];
        if (l == n && (L == n || !(span > 0)))
            v = 1;
        else if (l >= L && span > 0)
            v = (positions[static_cast<std::size_t>(l - 1)] - positions[static_cast<std::size_t>(L - 1)]) / span;
        orva::AppendFixed(out, v, 8);
        out += "\r\n";
    }
    return out;
}

}

bool CFFOrva2d_eem::WriteBedLevelDistribution(const std::wstring& path, int E, double D, double S)
{
    CGlobalData* g = g_pGlobalData;
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHBndNodeStringSet* strings = dataSet ? dataSet->GetNodeStringSet(L"3D_EDS") : nullptr;
    CWHScalarField* bedLevels = m_fieldSet ? m_fieldSet->GetScalarField(display_name::k3DBedLevel) : nullptr;
    if (!g || !strings || !bedLevels || !m_mesh)
        return false;
    if (g->m_levelCount < 1 && m_mesh->GetK() > 0)
        g->m_levelCount = m_mesh->GetK();
    const int n = g->m_levelCount;
    const int I = m_mesh->GetI(), J = m_mesh->GetJ();
    const long long total = static_cast<long long>(I) * J;
    if (n < 1 || I < 1 || J < 1 || total > m_mesh->GetNodeCount() || total > bedLevels->GetValueCount())
        return false;

    const CWHMeshNode* nodes = m_mesh->GetNodes();
    const double* stored = bedLevels->GetValues();
    std::vector<int> level(static_cast<std::size_t>(total));
    for (long long k = 0; k < total; ++k)
        level[static_cast<std::size_t>(k)] = Truncated(stored[k]);
    std::vector<NodeState> state(static_cast<std::size_t>(total));
    auto at = [I](int i, int j) { return i + j * I; };
    auto inside = [I, J](int i, int j) { return i >= 0 && i < I && j >= 0 && j < J; };

    // The strings: their nodes take the string's kind, and the nodes on their sides look
    // across the side for an active neighbour lower than themselves (the last one found wins).
    for (const auto& s : strings->GetStrings()) {
        const int i1 = std::max(std::min(s->m_i1, s->m_i2) - 1, 0), i2 = std::min(std::max(s->m_i1, s->m_i2) - 1, I - 1);
        const int j1 = std::max(std::min(s->m_j1, s->m_j2) - 1, 0), j2 = std::min(std::max(s->m_j1, s->m_j2) - 1, J - 1);
        if (i1 > i2 || j1 > j2)
            continue;
        for (int j = j1; j <= j2; ++j)
            for (int i = i1; i <= i2; ++i)
                state[static_cast<std::size_t>(at(i, j))].kind = s->m_kind;
        auto look = [&](int i, int j, int ni, int nj) {
            if (!inside(ni, nj))
                return;
            const int self = at(i, j), other = at(ni, nj);
            if (nodes[other].m_type != kActive || !(stored[other] < stored[self]))
                return;
            NodeState& st = state[static_cast<std::size_t>(self)];
            st.flag = 1;
            st.neighbourLevel = level[static_cast<std::size_t>(other)];
            st.neighbour = other;
        };
        for (int j = j1; j <= j2; ++j)
            for (int i : {i1, i2}) {
                look(i, j, i - 1, j);
                look(i, j, i + 1, j);
                if (i1 == i2)
                    break;
            }
        for (int i = i1; i <= i2; ++i)
            for (int j : {j1, j2}) {
                look(i, j, i, j - 1);
                look(i, j, i, j + 1);
                if (j1 == j2)
                    break;
            }
    }

    // The lowest neighbour below a node among those given, the first of the order on ties.
    auto search = [&](int i, int j, std::initializer_list<std::array<int, 2>> offsets) {
        const int self = at(i, j);
        int best = -1;
        for (const auto& o : offsets) {
            const int ni = i + o[0], nj = j + o[1];
            if (!inside(ni, nj))
                continue;
            const int other = at(ni, nj);
            if (nodes[other].m_type == kInactiveNodeType || level[static_cast<std::size_t>(other)] >= level[static_cast<std::size_t>(self)])
                continue;
            if (best < 0 || level[static_cast<std::size_t>(other)] < level[static_cast<std::size_t>(best)])
                best = other;
        }
        if (best < 0)
            return;
        NodeState& st = state[static_cast<std::size_t>(self)];
        st.flag = 1;
        st.neighbourLevel = level[static_cast<std::size_t>(best)];
        st.neighbour = best;
    };
    for (int j = 1; j <= J - 2; ++j)
        for (int i = 1; i <= I - 2; ++i) {
            state[static_cast<std::size_t>(at(i, j))].kind = E;
            search(i, j, {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}});
        }
    // The rim looks inwards; a corner only at its inner diagonal neighbour.
    auto rim = [&](int i, int j) {
        const bool cornerI = i == 0 || i == I - 1, cornerJ = j == 0 || j == J - 1;
        const int di = i == 0 ? 1 : -1, dj = j == 0 ? 1 : -1;
        if (cornerI && cornerJ) {
            search(i, j, {{di, dj}});
            return;
        }
        if (cornerI)
            search(i, j, {{di, 1}, {di, -1}, {di, 0}});
        else
            search(i, j, {{1, dj}, {-1, dj}, {0, dj}});
    };
    for (int j = 0; j < J; ++j)
        for (int i : {0, I - 1}) {
            rim(i, j);
            if (I == 1)
                break;
        }
    for (int i = 0; i < I; ++i)
        for (int j : {0, J - 1}) {
            rim(i, j);
            if (J == 1)
                break;
        }

    std::vector<double> positions(static_cast<std::size_t>(n));
    ComputeLayerDistribution(E, D, S, n, positions.data());
    std::string plain;
    for (double p : positions) {
        orva::AppendFixed(plain, p, 8);
        plain += "\r\n";
    }
    // One text per bed level, the only thing a node's lines depend on.
    std::vector<std::string> blocks(static_cast<std::size_t>(n));

    orva::AtomicFileWriter out(orva::Narrow(path));
    std::string text;
    text.reserve(kChunk + 4096);
    for (long long k = 0; k < total && out.IsOpen(); ++k) {
        const NodeState& st = state[static_cast<std::size_t>(k)];
        const int L = level[static_cast<std::size_t>(k)];
        const int written = std::clamp(L, 1, n);
        orva::AppendInt(text, k + 1);
        text += '\t';
        orva::AppendInt(text, written);
        text += '\t';
        orva::AppendInt(text, st.flag);
        text += '\t';
        orva::AppendInt(text, st.neighbourLevel);
        text += '\t';
        orva::AppendInt(text, static_cast<long long>(st.neighbour) + 1);
        text += "\r\n";
        if (st.kind == kNoString) {
            text += plain;
        } else {
            std::string& block = blocks[static_cast<std::size_t>(written - 1)];
            if (block.empty())
                block = LevelBlock(positions, written);
            text += block;
        }
        if (text.size() >= kChunk) {
            out.Write(text);
            text.clear();
        }
    }
    if (out.IsOpen())
        out.Write(text);
    if (out.IsOpen() && out.Commit())
        return true;
    orva::ShowMessage(orva::WriteFailureText(L"The \".given.fu3\" file may be write protected or used by other application.",
                                             path, out.Reason()),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    return false;
}
