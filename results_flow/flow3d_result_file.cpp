// The 3D flow result text ".flw3d"/".mdw3d": a header (time, a real, two integers, the
// pressure flag), then per record node its three node numbers, one record per level (u,
// v, w, eddy viscosity and, with the flag, the pressure) and a trailer of five values.
// Beside it the level file ".fuz" and the pressure file ".prss3du" of the project.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "results_flow/flow3d_fields.h"
#include "results_flow/plane_writer.h"

namespace {

using namespace flow3d;
using plane_slices::Dimensions;

constexpr wchar_t kCaption[] = L"ORVA_GUI-File Error";

struct Flow3DFile {
    double time = 0;
    double second = 0;
    long long first = 0;
    long long secondInt = 0;
    int pressure = 0;
    int perLevel = 4;                              // values per level record
    std::vector<std::array<long long, 3>> numbers;  // per record node
    std::vector<double> levels;                    // per record node L x perLevel
    std::vector<double> trailers;                  // per record node 5
};

// Each value of a text file takes at least one character and a separator: a file shorter
// than that cannot hold `values` values, and nothing is allocated for it.
bool CanHold(std::string_view text, std::uint64_t values)
{
    // The added 1 covers a last value with no separator after it: "1 2 3" has 5 characters, and (5
    // + 1) / 2 = 3 values still pass.
    return values <= (static_cast<std::uint64_t>(text.size()) + 1) / 2;
}

// Reads the text strictly in file order. The record and level counts come from the mesh, not from
// the file, so a result of another mesh shows up as a short file or a bad token. On failure, error
// holds the reason and file may be partly filled, so callers must drop it.
bool ParseFlow3D(std::string_view text, std::size_t records, int L, Flow3DFile& file, std::wstring& error)
{
    orva::TokenScanner scan(text);
    // Returns false so that each check can leave with one return statement. If the scanner has run
    // out of text, the early end is reported instead of the reason passed in.
    auto fail = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return false;
    };
    if (!file_scan::Double(scan, file.time) || !file_scan::Double(scan, file.second) ||
        !file_scan::Int64(scan, file.first) || !file_scan::Int64(scan, file.secondInt) ||
        !file_scan::Int(scan, file.pressure))
        return fail(L"the header needs a time, a real, two integers and the pressure flag.");
    // Any nonzero flag means five values per level. This count is also the stride for every later
    // index into levels.
    file.perLevel = file.pressure != 0 ? 5 : 4;
    // Three node numbers, L level records and five trailer values: 10 levels without pressure give
    // 3 + 40 + 5 = 48 values, with pressure 58.
    const std::uint64_t perNode = 3 + std::uint64_t(L) * std::uint64_t(file.perLevel) + 5;
    if (!CanHold(text, perNode * records)) {
        error = L"The file is too short for the " +
                orva::CountText(static_cast<long long>(records), L"node", L"nodes") + L" and " +
                orva::CountText(L, L"level", L"levels") + L" of the mesh.";
        return false;
    }
    file.numbers.resize(records);
    file.levels.resize(records * static_cast<std::size_t>(L) * static_cast<std::size_t>(file.perLevel));
    file.trailers.resize(records * 5);
    // The two pointers run on across the nodes, so the arrays have no gaps. Value q of level k in
    // record r lies at (r * L + k) * perLevel + q; with L = 3, four values, r = 2, k = 1 and q = 3
    // that is 31.
    double* level = file.levels.data();
    double* trailer = file.trailers.data();
    for (std::size_t r = 0; r < records; ++r) {
        for (long long& v : file.numbers[r])
            if (!file_scan::Int64(scan, v))
                return fail(L"a node's record must start with three integers.");
        for (int k = 0; k < L * file.perLevel; ++k)
            if (!file_scan::Double(scan, *level++))
                return fail(L"a level value is not a number.");
        for (int k = 0; k < 5; ++k)
            if (!file_scan::Double(scan, *trailer++))
                return fail(L"a node's trailer value is not a number.");
    }
    return true;
}

// A file that cannot be read gives false without a message, while a file that is read but does not
// parse also shows a warning.
bool ReadFlow3D(const std::wstring& path, std::size_t records, int L, Flow3DFile& file)
{
    std::string text;
    std::wstring error;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;  // no such result: nothing changes
    if (ParseFlow3D(text, records, L, file, error))
        return true;
    orva::ShowMessage(L"Invalid 3D flow result file " + path + L"\n" + error, kCaption, orva::MessageIcon::Warning);
    return false;
}

struct PressureFile {
    double time = 0;
    std::vector<double> values;  // per record node L pressures
};

// Same scheme as ParseFlow3D: the size is checked before the array is allocated, and a false
// return may leave file partly filled.
bool ParsePressure(std::string_view text, std::size_t records, int L, PressureFile& file, std::wstring& error)
{
    orva::TokenScanner scan(text);
    auto fail = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return false;
    };
    if (!file_scan::Double(scan, file.time))
        return fail(L"the file must start with a time.");
    // Each node has one integer, then an integer and a pressure per level, so 10 levels need 21
    // values per node.
    if (!CanHold(text, records * (1 + 2 * std::uint64_t(L)))) {
        error = L"The file is too short for the " +
                orva::CountText(static_cast<long long>(records), L"node", L"nodes") + L" and " +
                orva::CountText(L, L"level", L"levels") + L" of the mesh.";
        return false;
    }
    file.values.resize(records * static_cast<std::size_t>(L));
    double* out = file.values.data();
    // The integers must parse but are not compared with the mesh; a pressure is assigned to its
    // node and level purely by its position in the file.
    long long skipped = 0;
    for (std::size_t r = 0; r < records; ++r) {
        if (!file_scan::Int64(scan, skipped))
            return fail(L"a node's record must start with an integer.");
        for (int k = 0; k < L; ++k)
            if (!file_scan::Int64(scan, skipped) || !file_scan::Double(scan, *out++))
                return fail(L"a level needs an integer and a pressure.");
    }
    return true;
}

// The project's side file of a 3D result: the folder of the result, the project's base
// name and the suffix.
std::wstring CompanionPath(const std::wstring& resultPath, const wchar_t* suffix)
{
    std::wstring folder, stem;
    SplitPath(resultPath, folder, 0);
    SplitPath(g_pGlobalData ? g_pGlobalData->m_projectKey : std::wstring(), stem, 1);
    return folder + L"/" + stem + suffix;
}

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Writes count values with tabs between them and ends the line. SaveFlow3DResults asks for fixed
// notation, ResetFlow3DResultsTime for scientific.
void AppendLine(std::string& out, const double* values, int count, bool scientific)
{
    for (int k = 0; k < count; ++k) {
        if (k)
            out += '\t';
        if (scientific)
            orva::AppendScientific(out, values[k], 8);
        else
            orva::AppendFixed(out, values[k], 8);
    }
    out += '\n';
}

}

// Reads and checks the result and its two side files before any field is touched, so a false
// return leaves the loaded results as they were. A side file that cannot be read is simply left
// out, but one that is read and does not parse stops the whole load.
bool CFFOrva2d_eem::LoadFlow3DResults(const std::wstring& givenPath)
{
    Dimensions d;
    if (!plane_slices::MeshDimensions(*this, d))
        return false;
    // A path without either marker is taken as the name of the 2D result and gets the ending
    // added: "run.flw" becomes "run.flw3d".
    const std::wstring path =
        Contains(givenPath, L".flw3d") || Contains(givenPath, L".mdw3d") ? givenPath : givenPath + L"3d";
    // Grid indices of the nodes that have a record. The position in this list is the record number
    // in all three files.
    const std::vector<int> nodes = plane_slices::RecordNodes(*this);
    const int L = d.levels;
    Flow3DFile file;
    if (!ReadFlow3D(path, nodes.size(), L, file))
        return false;

    LevelFile levels;
    bool haveLevels = false;
    const std::wstring levelPath = CompanionPath(path, L".fuz");
    // The text lives only inside this if statement, so its memory is released before the next file
    // is read.
    if (std::string text; orva::ReadWholeFile(orva::Narrow(levelPath), text)) {
        std::wstring error;
        if (!ParseLevelFile(text, static_cast<int>(nodes.size()), L, levels, error)) {
            orva::ShowMessage(L"Invalid level file (.fuz) !\n" + levelPath + L"\n" + error, kCaption,
                              orva::MessageIcon::Warning);
            return false;
        }
        haveLevels = true;
    }
    PressureFile pressure;
    bool havePressure = false;
    const std::wstring pressurePath = CompanionPath(path, L".prss3du");
    if (std::string text; orva::ReadWholeFile(orva::Narrow(pressurePath), text)) {
        std::wstring error;
        if (!ParsePressure(text, nodes.size(), L, pressure, error)) {
            orva::ShowMessage(L"Invalid pressure file (.prss3du) !\n" + pressurePath + L"\n" + error, kCaption,
                              orva::MessageIcon::Warning);
            return false;
        }
        havePressure = true;
    }
    // The last check that can refuse the load; it stands before the first change to members and
    // fields.
    if (!plane_slices::FitsInMemory(PlaneBytes(d), L"The 3D flow result " + path))
        return false;

    // The files are whole: the fields change from here on.
    if (g_pGlobalData)
        g_pGlobalData->m_flow3dHasPressure = file.pressure;
    // These header values are not used by the load itself; they are kept so that SaveFlow3DResults
    // can write them back.
    m_flow3dHeaderValue = file.second;
    m_flow3dHeaderInts[0] = file.first;
    m_flow3dHeaderInts[1] = file.secondInt;
    Fields fields;
    fields.RecreateAveraged(*this, d.ni, d.nj, file.time);
    plane_slices::PlaneWriter planes(*this, LayerNames(), L, true);
    // Scratch buffer for one node column. StoreLevel fills it level by level, planes.Node takes
    // it, and the next node overwrites it.
    std::vector<double> node(static_cast<std::size_t>(kLayerCount * L));
    // The loop over the rows takes nj of these steps; the bar is then handed to planes.Finish.
    CProgressBar progress(L"Loading 3D Flow Results...", d.ni + 2 * d.nj + L);

    std::array<Span, kLayerCount> spans;
    std::size_t record = 0;
    const std::size_t perLevel = static_cast<std::size_t>(file.perLevel);
    for (int j = 0; j < d.nj; ++j) {
        for (int i = 0; i < d.ni; ++i) {
            const int n = i + d.ni * j;
            // This walk and the list must run in the same row by row order. With nodes {0, 2, 3},
            // index 1 is skipped while record stays at 1 until index 2 matches.
            if (record >= nodes.size() || nodes[record] != n)
                continue;  // inactive: zeros everywhere
            const double* level = file.levels.data() + record * static_cast<std::size_t>(L) * perLevel;
            for (int k = 0; k < L; ++k, level += perLevel) {
                // The fourth value below is the speed from all three components, which the file
                // does not hold: u = 2, v = 3, w = 6 gives 7.
                const double u = level[0], v = level[1], w = level[2];
                std::array<double, kLayerCount> values = {
                    u, v, w, std::sqrt(u * u + v * v + w * w), level[3], file.pressure ? level[4] : 0.0, 0.0};
                for (int x = 0; x < kLayerCount; ++x)
                    spans[static_cast<std::size_t>(x)].Add(values[static_cast<std::size_t>(x)]);
                // The pressure file replaces the result's pressures.
                if (havePressure) {
                    // The pressures are stored node by node with L values each, so with 10 levels,
                    // record 3 and level 4 read entry 34.
                    values[kPressure] = pressure.values[record * static_cast<std::size_t>(L) + static_cast<std::size_t>(k)];
                    spans[kPressure].Add(values[kPressure]);
                }
                StoreLevel(node.data(), L, k, values);
            }
            planes.Node(n, node.data());
            if (haveLevels) {
                const double* z = levels.levels.data() + record * static_cast<std::size_t>(L);
                // A column whose last level is not above its first has no height and does not
                // widen the scene.
                if (z[L - 1] > z[0])
                    for (int k = 0; k < L; ++k)
                        WidenScene(z[k]);
            }
            // The five values are surface, bed and the x, y and z shear, in the order
            // SaveFlow3DResults writes them. Two more are derived: surface 12.5 over bed 10 gives
            // a depth of 2.5, and the shear components give their magnitude.
            const double* t = file.trailers.data() + record * 5;
            StoreTrailer(fields, n, t[0], t[1], t[2], t[3], t[4], t[0] - t[1],
                         std::sqrt(t[2] * t[2] + t[3] * t[3] + t[4] * t[4]));
            WidenScene(t[1]);
            // Advances only for nodes with a record, which keeps the file position in step with
            // the list.
            ++record;
        }
        progress.StepIt();
    }

    StoreAveragedRanges(fields);
    StoreLayerRanges(spans);
    // The planes get the time of the pressure file if one was loaded, whereas the averaged fields
    // were created with the time of the result.
    planes.Finish(havePressure ? pressure.time : file.time, &progress);
    return true;
}

// Looks up every field it needs before it builds any text; one missing or undersized field ends
// the save with a warning. A nonzero resetTime writes 0 in place of the time.
bool CFFOrva2d_eem::SaveFlow3DResults(const std::wstring& path, int resetTime)
{
    Dimensions d;
    const bool mesh = plane_slices::MeshDimensions(*this, d);
    const int L = d.levels;
    Fields fields;
    // A negative level count would turn into a huge size in the cast, so it is raised to 0 first.
    std::vector<std::array<CWHScalarField*, 5>> planes(static_cast<std::size_t>(std::max(L, 0)));
    bool complete = mesh;
    if (complete) {
        for (int a : {kSurface, kBed, kXShear, kYShear, kZShear}) {
            CWHScalarField* f = m_fieldSet->GetScalarField(kAveragedName[a]);
            fields.averaged[static_cast<std::size_t>(a)] = f;
            // Once false, this stays false. The count check makes sure that GetValue can later be
            // asked for every index up to ni * nj - 1.
            complete = complete && f && f->GetValueCount() >= d.ni * d.nj;
            // Saving also refreshes the manager's slots for these fields, even if a later lookup
            // makes the save fail.
            if (f && m_fieldSlots.size() >= static_cast<std::size_t>(kResultFieldSlotCount))
                m_fieldSlots[static_cast<std::size_t>(kAveragedSlot[a])] = f;
        }
        // The column order of a level record as ParseFlow3D reads it. The speed is left out
        // because loading computes it again.
        const int columns[5] = {kU, kV, kW, kEddy, kPressure};
        for (int k = 0; k < L && complete; ++k)
            for (int c = 0; c < 5; ++c) {
                CWHScalarField* f =
                    m_fieldSet->GetScalarField(plane_slices::PlaneName(kLayerName[columns[c]], plane_slices::kHorizontal, k));
                planes[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = f;
                complete = complete && f && f->GetValueCount() >= d.ni * d.nj;
            }
    }
    if (!complete) {
        orva::ShowMessage(L"There are no 3D flow results to save in " + path + L".", kCaption,
                          orva::MessageIcon::Warning);
        return false;
    }
    const int pressure = g_pGlobalData ? g_pGlobalData->m_flow3dHasPressure : 0;
    // The whole text is built in memory and passed on in one call at the end, so nothing is
    // written before every value has been collected.
    std::string out;
    if (resetTime)
        out += '0';
    else
        orva::AppendFixed(out, fields.averaged[kSurface]->m_time, 8);
    out += '\t';
    orva::AppendFixed(out, m_flow3dHeaderValue, 8);
    out += '\t' + std::to_string(m_flow3dHeaderInts[0]) + '\t' + std::to_string(m_flow3dHeaderInts[1]) + '\t' +
           std::to_string(pressure) + '\n';
    CProgressBar progress(L"Saving 3D Flow Results...", d.nj);
    const std::vector<int> nodes = plane_slices::RecordNodes(*this);
    std::size_t record = 0;
    for (int j = 0; j < d.nj; ++j) {
        for (int i = 0; i < d.ni; ++i) {
            const int n = i + d.ni * j;
            if (record >= nodes.size() || nodes[record] != n)
                continue;
            ++record;
            // The numbers in the file count from 1: with ni = 5, i = 2 and j = 3, n is 17 and the
            // line reads 18, 3, 4.
            out += std::to_string(n + 1) + '\t' + std::to_string(i + 1) + '\t' + std::to_string(j + 1) + '\n';
            for (int k = 0; k < L; ++k) {
                double values[5];
                for (int c = 0; c < 5; ++c)
                    values[c] = planes[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]->GetValue(n);
                // The count must follow the same flag as the header, since the parser takes the
                // length of each level record from it.
                AppendLine(out, values, pressure ? 5 : 4, false);
            }
            double trailer[5];
            int c = 0;
            // This order must match the trailer positions that LoadFlow3DResults reads.
            for (int a : {kSurface, kBed, kXShear, kYShear, kZShear})
                trailer[c++] = fields.averaged[static_cast<std::size_t>(a)]->GetValue(n);
            AppendLine(out, trailer, 5, false);
        }
        progress.StepIt();
    }
    return WriteSideFile(path, out);
}

// Rewrites the file with time 0 and leaves the loaded fields alone. The mesh serves only to tell
// how many records and levels the file must have.
bool CFFOrva2d_eem::ResetFlow3DResultsTime(const std::wstring& path)
{
    Dimensions d;
    if (!plane_slices::MeshDimensions(*this, d))
        return false;
    const std::vector<int> nodes = plane_slices::RecordNodes(*this);
    Flow3DFile file;
    {
        std::string text;
        std::wstring error;
        // Unlike in ReadFlow3D, a file that cannot be read is reported here. An empty error after
        // this chain means that the parse succeeded.
        if (!orva::ReadWholeFile(orva::Narrow(path), text))
            error = L"The file cannot be read.";
        else if (ParseFlow3D(text, nodes.size(), d.levels, file, error))
            error.clear();
        if (!error.empty()) {
            orva::ShowMessage(L"Invalid 3D flow result file " + path + L"\n" + error, kCaption,
                              orva::MessageIcon::Warning);
            return false;
        }
    }
    std::string out;
    orva::AppendScientific(out, 0.0, 8);
    out += '\t';
    orva::AppendScientific(out, file.second, 8);
    out += '\t' + std::to_string(file.first) + '\t' + std::to_string(file.secondInt) + '\t' +
           std::to_string(file.pressure) + '\n';
    CProgressBar progress(L"Loading 3D Flow Results...", d.nj);
    const std::size_t perLevel = static_cast<std::size_t>(file.perLevel);
    std::size_t record = 0;
    for (int j = 0; j < d.nj; ++j) {
        for (int i = 0; i < d.ni; ++i) {
            if (record >= nodes.size() || nodes[record] != i + d.ni * j)
                continue;
            // The node numbers are written back as they were read, not computed again from the
            // grid.
            const auto& n = file.numbers[record];
            out += std::to_string(n[0]) + '\t' + std::to_string(n[1]) + '\t' + std::to_string(n[2]) + '\n';
            const double* level = file.levels.data() + record * static_cast<std::size_t>(d.levels) * perLevel;
            for (int k = 0; k < d.levels; ++k)
                AppendLine(out, level + static_cast<std::size_t>(k) * perLevel, file.perLevel, true);
            AppendLine(out, file.trailers.data() + record * 5, 5, true);
            ++record;
        }
        progress.StepIt();
    }
    // The target is the file that was just read; by now its content has been parsed in full and
    // the new text is complete.
    return WriteSideFile(path, out);
}
