/*
 * Spreads the levels of a 3D mesh between bed and water surface and writes them to the level file.
 * ComputeLayerDistribution turns the shape values E, D and S into fractions from 0 at the bed to 1
 * at the surface, and both methods of CFFOrva2d_eem start from these. DistributeVerticalLayers
 * chooses how many levels count as bed at each node and stores that in a field, without writing a
 * file. BuildVerticalDistribution later reads the field for the block headers, so a new choice
 * reaches the file only with the next build.
 */
#include "datastore/vertical_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "datastore/display_names.h"

// Fills c with n rising fractions by summing a weight per layer and dividing by the total. With E
// = 0 all weights are 1 except the first, so n = 5 gives 0, 0.25, 0.5, 0.75 and 1.
void ComputeLayerDistribution(int E, double D, double S, int n, double* c)
{
    if (n <= 0 || !c)
        return;
    std::vector<double> w(static_cast<std::size_t>(n));
    const double exponent = std::abs(static_cast<double>(E));
    for (int i = 0; i < n; ++i) {
        const double t = (static_cast<double>(i) / n - D) * S;
        // The base is 1 / cosh(t), which is 1 at t = 0 and falls off on both sides. A positive E
        // therefore makes the steps widest around the fraction D of the layers; a negative E turns
        // the weight over and makes them narrowest there. S sets how quickly this changes.
        double v = std::pow(2.0 / (std::exp(-t) + std::exp(t)), exponent);
        if (E < 0)
            v = 1.0 / v;
        w[static_cast<std::size_t>(i)] = v;
    }
    // Puts level 0 exactly on the bed. For n = 1 it also makes the total 0, which the division
    // below allows for by giving 0.
    w[0] = 0.0;
    double total = 0.0;
    for (double v : w)
        total += v;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += w[static_cast<std::size_t>(i)];
        c[i] = total > 0.0 ? sum / total : 0.0;
    }
}

// Reads the layout that BuildVerticalDistribution writes to its .given.fuz file: levelCount
// fractions, which are skipped unread, then E, D and S. out is changed only when everything was
// read and accepted.
bool ReadStretchingParameters(const std::string& path, int levelCount, StretchingParameters& out)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return false;
    orva::TokenScanner scanner(text);
    std::string_view token;
    for (int k = 0; k < levelCount; ++k)
        if (!scanner.ReadToken(token))
            return false;
    // E is written as an integer; one written with a fraction is taken without it.
    double exponent = 0.0, deviation = 0.0, scale = 0.0;
    if (!scanner.ReadDouble(exponent) || !scanner.ReadDouble(deviation) || !scanner.ReadDouble(scale))
        return false;
    // The bound keeps the cast to int within range. The cast cuts towards zero, so -2.7 becomes
    // -2.
    if (!std::isfinite(exponent) || std::fabs(exponent) > 1e9 || !std::isfinite(deviation) || !std::isfinite(scale))
        return false;
    out.exponent = static_cast<int>(exponent);
    out.deviation = deviation;
    out.scale = scale;
    return true;
}

void AppendLevelBlockHeader(std::string& out, int nodeNumber, int bedLevelCount)
{
    orva::AppendInt(out, nodeNumber);
    out += '\t';
    orva::AppendInt(out, bedLevelCount);
    out += "\t0\t1\t0\r\n";
}

void AppendLevelLine(std::string& out, double level)
{
    orva::AppendFixed(out, level, 8);
    out += "\r\n";
}

// Levels below index b lie on the bed; the rest keep their share of the full depth, counted from
// level 0. With zb = 10, ws = 14, L = 5 and b = 2 the levels are 10, 10, 12, 13 and 14. A b of 0
// is written as 1 in the header.
void AppendLevelBlock(std::string& out, int nodeNumber, int b, double zb, double ws, int L)
{
    AppendLevelBlockHeader(out, nodeNumber, b > 0 ? b : 1);
    for (int k = 0; k < L; ++k) {
        // A single level has no spacing, and the test avoids dividing by zero.
        const double fraction = L > 1 ? static_cast<double>(k) / (L - 1) : 0.0;
        AppendLevelLine(out, k < b ? zb : zb + (ws - zb) * fraction);
    }
}

// blockOf gives each node its block in the earlier file, and those levels are written again
// unchanged. A negative entry marks a node without one, which gets evenly spaced levels. The
// nodes, zb and ws arrays need at least as many entries as blockOf.
std::string LevelBlocksFor(const LevelFile& before, const std::vector<int>& blockOf, const CWHMeshNode* nodes,
                           const double* zb, const double* ws)
{
    const int L = before.levelCount;
    std::string out;
    for (std::size_t n = 0; n < blockOf.size(); ++n) {
        if (nodes[n].m_type == kInactiveNodeType)
            continue;
        // Numbers count from 1 and include the inactive nodes, so leaving those out makes gaps
        // instead of shifting later numbers.
        const int number = static_cast<int>(n) + 1;
        const int b = blockOf[n];
        if (b < 0) {
            AppendLevelBlock(out, number, 0, zb[n], ws[n], L);
            continue;
        }
        AppendLevelBlockHeader(out, number, before.bedLevelCounts[static_cast<std::size_t>(b)]);
        // Levels are stored block after block, L values each, so block 2 with L = 5 starts at
        // index 10.
        const double* levels = before.levels.data() + static_cast<std::size_t>(b) * static_cast<std::size_t>(L);
        for (int k = 0; k < L; ++k)
            AppendLevelLine(out, levels[k]);
    }
    return out;
}

namespace {

bool WriteOrReport(const std::wstring& path, const std::string& text, const std::wstring& extension)
{
    std::string reason;
    if (orva::WriteFileAtomically(orva::Narrow(path), text, nullptr, &reason))
        return true;
    orva::ShowMessage(orva::WriteFailureText(L"The \"" + extension +
                                                 L"\" file may be write protected or used by other application.",
                                             path, reason),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    return false;
}

// A bed-level count as the level file holds it: between 1 and L.
int BlockBedLevels(const CWHScalarField* bedLevels, int n, int L)
{
    if (!bedLevels)
        return 1;
    // Cut to a whole number and checked for NaN before the cast: 3.9 gives 3, while NaN or 0 gives
    // 1.
    const double v = std::trunc(bedLevels->GetValue(n));
    if (!std::isfinite(v) || v < 1.0)
        return 1;
    return v > L ? L : static_cast<int>(v);
}

}

void CFFOrva2d_eem::BuildVerticalDistribution(const std::wstring& levelPath, int E, double D, double S)
{
    // The level files and the mesh file below are the case's mesh, written with the
    // window's edits in them.
    if (!SettleUnsavedEdits())
        return;
    CGlobalData* g = g_pGlobalData;
    if (!g || g->m_levelCount < 1 || !m_mesh || !m_fieldSet)
        return;
    const int L = g->m_levelCount;
    std::wstring stem, folder;
    SplitPath(g->m_projectKey, stem, 1);
    SplitPath(levelPath, folder, 0);

    const std::string narrowLevelPath = orva::Narrow(levelPath);
    // Keeps the previous level file under .fuz0 before it is overwritten further down.
    if (orva::PathExists(narrowLevelPath))
        orva::CopyFileOrTell(narrowLevelPath, orva::Narrow(folder + L"/" + stem + L".fuz0"));

    CWHFieldSet& fields = *m_fieldSet;
    CWHScalarField* bed = fields.GetScalarField(L"Flw Bed Elevation");
    CWHScalarField* surface = fields.GetScalarField(display_name::kWaterSurface);
    // Bed and surface are replaced together, so a depth is never taken between a flow result and
    // an initial value.
    if (!bed || !surface) {
        bed = fields.GetScalarField(display_name::kInitialBedElevation);
        surface = fields.GetScalarField(display_name::kInitialWaterSurface);
    }
    if (!bed || !surface)
        return;

    std::vector<double> c(static_cast<std::size_t>(L));
    ComputeLayerDistribution(E, D, S, L, c.data());
    std::string given;
    for (double v : c) {
        orva::AppendFixed(given, v, 6);
        given += "\r\n";
    }
    orva::AppendInt(given, E);
    given += '\t';
    orva::AppendFixed(given, D, 6);
    given += '\t';
    orva::AppendFixed(given, S, 6);
    given += "\r\n";
    // A failure is reported but does not stop the build, as the level file does not depend on this
    // one.
    WriteOrReport(folder + L"/" + stem + L".given.fuz", given, L".given.fuz");

    const CWHScalarField* bedLevels = fields.GetScalarField(display_name::k3DBedLevel);
    std::vector<CWHScalarField*> slices(static_cast<std::size_t>(L));
    for (int k = 0; k < L; ++k)
        slices[static_cast<std::size_t>(k)] = fields.GetScalarField(L"Initial Bed Elevation_IJ_" + std::to_wstring(k));
    // Grown when too short but never shrunk, so the size may exceed L.
    if (g->m_levels.size() < static_cast<std::size_t>(L))
        g->m_levels.resize(static_cast<std::size_t>(L));

    const int ni = m_mesh->GetI();
    const int nj = m_mesh->GetJ();
    const int n = std::min(ni * nj, m_mesh->GetNodeCount());
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    std::string text;
    for (int m = 0; m < n; ++m) {
        if (nodes[m].m_type == kInactiveNodeType)
            continue;
        AppendLevelBlockHeader(text, m + 1, BlockBedLevels(bedLevels, m, L));
        const double zb = bed->GetValue(m);
        const double ws = surface->GetValue(m);
        for (int k = 0; k < L; ++k) {
            // With zb = 10, ws = 14 and a fraction of 0.25 the level lies at 11.
            const double z = zb + (ws - zb) * c[static_cast<std::size_t>(k)];
            AppendLevelLine(text, z);
            // Overwritten at each active node, so after the loop it holds the levels of the last
            // one.
            g->m_levels[static_cast<std::size_t>(k)] = z;
            if (CWHScalarField* slice = slices[static_cast<std::size_t>(k)])
                slice->SetValue(m, z);
        }
    }
    // When this write fails the mesh file is left alone, but the slices and m_levels already hold
    // the new heights.
    if (!WriteOrReport(levelPath, text, L".fuz"))
        return;

    // The mesh file follows the new distribution; its writer would otherwise replace the
    // stretched levels just written by evenly spaced ones.
    WriteGeoMesh(folder + L"/" + stem + L".geo", false);
}

// Works in three passes: the mean level heights over the wet interior, a first bed level for each
// active node from its depth, then a correction for interior nodes from the bed slope. Nothing is
// changed unless the 3D_EDS node string set and all three fields exist.
void CFFOrva2d_eem::DistributeVerticalLayers(int E, double D, double S, double criticalAngle)
{
    CGlobalData* g = g_pGlobalData;
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!g || !dataSet || !dataSet->GetNodeStringSet(L"3D_EDS") || !m_mesh || !m_fieldSet)
        return;
    CWHScalarField* bedLevels = m_fieldSet->GetScalarField(display_name::k3DBedLevel);
    CWHScalarField* surface = m_fieldSet->GetScalarField(display_name::kInitialWaterSurface);
    CWHScalarField* bed = m_fieldSet->GetScalarField(display_name::kInitialBedElevation);
    const int ni = m_mesh->GetI();
    const int nj = m_mesh->GetJ();
    // Multiplied as long long so that a large grid cannot overflow. The size checks below matter
    // because the loops index the raw arrays directly.
    const long long total = static_cast<long long>(ni) * nj;
    const int L = g->m_levelCount;
    if (!bedLevels || !surface || !bed || L < 1 || total > m_mesh->GetNodeCount() ||
        total > bedLevels->GetValueCount() || total > surface->GetValueCount() || total > bed->GetValueCount())
        return;

    std::vector<double> c(static_cast<std::size_t>(L));
    ComputeLayerDistribution(E, D, S, L, c.data());
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    const double* ws = surface->GetValues();
    const double* zb = bed->GetValues();
    double* counts = bedLevels->GetValues();
    auto at = [&](int i, int j) { return i + j * ni; };
    auto distance = [&](int a, int b) { return std::hypot(nodes[a].m_x - nodes[b].m_x, nodes[a].m_y - nodes[b].m_y); };

    // Area-weighted mean height of each level above the bed over the wet interior nodes.
    std::vector<double> M(static_cast<std::size_t>(L), 0.0);
    double A = 0.0;
    for (int j = 1; j <= nj - 2; ++j)
        for (int i = 1; i <= ni - 2; ++i) {
            const int n = at(i, j);
            const double h = ws[n] - zb[n];
            if (nodes[n].m_type == kInactiveNodeType || !(h > g->m_minDepth))
                continue;
            const double a = distance(at(i, j + 1), at(i, j - 1)) * distance(at(i - 1, j), at(i, j - 1));
            A += a;
            for (int k = 0; k < L; ++k)
                M[static_cast<std::size_t>(k)] += h * c[static_cast<std::size_t>(k)] * a;
        }
    // Without a wet interior node the offsets are taken as 0, so both rules choose level 0.
    for (double& m : M)
        m = A > 0.0 ? m / A : 0.0;

    const int lastChoice = L - 5;  // levels 0..L-5 may become the bed level
    for (int n = 0; n < static_cast<int>(total); ++n) {
        if (nodes[n].m_type == kInactiveNodeType)
            continue;
        const double h = ws[n] - zb[n];
        int best = 0;
        double bestValue = std::numeric_limits<double>::infinity();
        for (int k = 0; k <= lastChoice; ++k) {
            // Picks the level above which the mean height left comes closest to this node's depth.
            // With mean heights 0 to 8 for L = 9, a depth of 5 picks k = 3 and so count 4. A depth
            // of 1 would suit k = 7, but the limit of 4 gives count 5. Ties go to the lower level,
            // and with L below 5 the loop does not run, giving count 1.
            const double v = std::fabs(h - (M[static_cast<std::size_t>(L - 1)] - M[static_cast<std::size_t>(k)]));
            if (v < bestValue) {
                bestValue = v;
                best = k;
            }
        }
        counts[n] = best + 1;
    }

    // Steep beds: the level whose surface runs closest to the bed towards the steepest
    // neighbour, halved into the count; the two nodes below a steep drop keep at least 2.
    enum Direction { North, South, East, West };
    // -1 means unmarked; the count further down only asks whether the mark is positive.
    std::vector<int> marks(static_cast<std::size_t>(total), -1);
    // Border nodes lack one of the four neighbours and keep the count from the pass above.
    for (int j = 1; j <= nj - 2; ++j)
        for (int i = 1; i <= ni - 2; ++i) {
            const int n = at(i, j);
            if (nodes[n].m_type == kInactiveNodeType)
                continue;
            const int neighbour[4] = {at(i, j + 1), at(i, j - 1), at(i + 1, j), at(i - 1, j)};
            double d[4];
            for (int q = 0; q < 4; ++q)
                d[q] = distance(n, neighbour[q]);
            // Slopes towards each neighbour, with the bed at U at this node; 0 across a
            // zero distance.
            auto slope = [&](int q, double U) {
                if (d[q] == 0.0)
                    return 0.0;
                const double z = zb[neighbour[q]];
                // The sign follows the direction of rising i or j, so opposite neighbours on an
                // even slope give the same value. The comparisons use the magnitude only.
                return (q == North || q == East) ? (z - U) / d[q] : (U - z) / d[q];
            };
            int q = North;
            double steepest = slope(North, zb[n]);
            for (int r : {South, East, West}) {
                const double s = slope(r, zb[n]);
                if (std::fabs(s) > std::fabs(steepest)) {
                    steepest = s;
                    q = r;
                }
            }
            const double angle = std::atan(steepest) * 180.0 / 3.1415926;
            // The neighbour has to be lower as well: an equally steep climb towards it sets no
            // marks.
            if (std::fabs(angle) >= criticalAngle && zb[n] > zb[neighbour[q]]) {
                marks[static_cast<std::size_t>(n)] = 1;
                static const int step[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // away from q
                for (int s = 1; s <= 2; ++s) {
                    const int ii = i + step[q][0] * s;
                    const int jj = j + step[q][1] * s;
                    if (ii >= 0 && ii < ni && jj >= 0 && jj < nj)
                        marks[static_cast<std::size_t>(at(ii, jj))] = 2;
                }
            }
            int best = 0;
            double bestValue = std::numeric_limits<double>::infinity();
            for (int k = 0; k <= lastChoice; ++k) {
                // Measures from the height of level k above this bed to the neighbour's bed. If
                // the neighbour lies 3 higher and the mean heights are 0, 1, 2, 3 and so on, k = 3
                // gives slope 0 and wins; for a lower neighbour k = 0 does.
                const double v = std::fabs(slope(q, zb[n] + M[static_cast<std::size_t>(k)]));
                if (v < bestValue) {
                    bestValue = v;
                    best = k;
                }
            }
            // A first count of 5 with best = 0 gives 6 * 0.5 = 3; a count of 4 with best = 3 gives
            // 1, which a mark raises to 2.
            double count = std::trunc((counts[n] - best + 1) * 0.5);
            if (marks[static_cast<std::size_t>(n)] > 0 && count < 2)
                count = 2;
            counts[n] = count;
        }
}
