// Reads fuzzed boundary files into a 10 x 10 case: the first byte chooses the reader (the
// ".nsg" file, which may relocate strings, rewrite itself and compile; the ".subdomain"
// file followed by the window writer; or the three kinds of series files as the compile
// reads them), the rest is the file. For the ".nsg" the rest is cut at "@@\n" into the file
// and the series file the user picks when a file it names is missing; the first byte also
// says whether the user answers Yes to the search (else No). The seed is an ".nsg" written
// by the program's own writer: an inlet naming the case's hydrograph and a bed-load file
// that is missing, and an outlet of a given level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_series_file.h"
#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The project's folder, the process's scratch folder (removed when the process ends).
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string& project = orva::fuzz::Folder();
        orva::MakeDirectories(orva::JoinPath(project, "proj_Case-1"));
        std::string geo = "10\t10\n";
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                const bool rim = i == 0 || j == 0 || i == 9 || j == 9;
                geo += std::to_string(10 * i) + "\t" + std::to_string(10 * j) + "\t5\t1\t" + (rim ? "-20000" : "0") +
                       "\t0.03\n";
            }
        orva::WriteFileAtomically(orva::JoinPath(project, "proj_Case-1/proj.geo"), geo);
        orva::WriteFileAtomically(orva::JoinPath(project, "proj_Case-1/q.dhg"), "2\n0 1\n1 2\n");
        return project;
    }();
    return folder;
}

// The user of the ".nsg" read: answers every question alike and picks one file.
class User : public orva::IMessageBox, public orva::IFileChooser {
public:
    User(bool yes, std::string picked) : m_yes(yes), m_picked(std::move(picked)) {}
    int Show(const std::wstring&, const std::wstring&, orva::MessageIcon, orva::MessageButtons buttons) override
    {
        if (buttons == orva::MessageButtons::Ok)
            return orva::kAnswerOk;
        return m_yes ? orva::kAnswerYes : orva::kAnswerNo;
    }
    bool Choose(const orva::FileChooserRequest&, std::vector<std::wstring>& paths) override
    {
        paths = {orva::Widen(m_picked)};
        return true;
    }
    bool ChooseFolder(const std::wstring&, const std::wstring&, std::wstring&) override { return false; }

private:
    bool m_yes;
    std::string m_picked;
};

// Installs the user for its lifetime.
class UserScope {
public:
    explicit UserScope(User& user) : m_kept(orva::Seams())
    {
        orva::Seams().messageBox = &user;
        orva::Seams().fileChooser = &user;
    }
    ~UserScope() { orva::Seams() = m_kept; }

private:
    orva::UserSeams m_kept;
};

std::string SeedConditions()
{
    CWHBndNodeStringSet set;
    CWHBndNodeString* outlet = boundary::AddBoundaryString(set);
    outlet->SetIndexRange(9, 1, 9, 8);
    outlet->SetKind(2);
    outlet->SetFlowType(1);
    outlet->SetValue(4.5);
    CWHBndNodeString* inlet = boundary::AddBoundaryString(set);
    inlet->SetIndexRange(0, 1, 0, 8);
    inlet->SetKind(1);
    inlet->SetFlowType(3);
    inlet->SetInletSeriesFile(L"q.dhg");
    inlet->SetSedimentType(1);
    inlet->SetBedLoadFile(L"gone.sbc");
    return boundary::FormatBoundaryConditionFile(set);
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, std::string(1, '\6') + orva::fuzz::Join({SeedConditions(), "2\n0 1\n1 2\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (mode == 2) {
        for (auto kind : {boundary::SeriesKind::Inflow, boundary::SeriesKind::WaterLevel, boundary::SeriesKind::Sediment}) {
            boundary::SeriesTable table;
            std::wstring reason;
            boundary::ParseSeriesFile(file, kind, table, reason);
        }
        return 0;
    }

    const std::string stem = orva::JoinPath(Folder(), "proj_Case-1/proj");
    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(Folder(), "proj"));
    global->m_modelKind = (data[0] / 3) % 2 ? 7 : 0;
    CWareHouse warehouse;
    warehouse.AddDataSet(global->m_projectKey, 0);
    CFFOrva2d_eem manager;
    manager.SetName(global->m_projectKey);
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = L"proj";
    manager.ReadGeoMesh(orva::Widen(stem + ".geo"), global->m_projectKey);
    if (mode == 0) {
        const auto parts = orva::fuzz::Split(data + 1, size - 1, 2);
        const std::string picked = orva::JoinPath(Folder(), "picked.sbc");
        orva::WriteFileAtomically(stem + ".nsg", parts[0]);
        orva::WriteFileAtomically(picked, parts[1]);
        // A copy the last input's search made would be found by this one's.
        const std::string caseFolder = orva::JoinPath(Folder(), "proj_Case-1");
        for (const char* side : {"Inlet", "Outlet", "Coast"})
            for (const std::string& name : orva::ListFolder(caseFolder, side, {}, orva::ListKind::Files))
                orva::RemoveFile(orva::JoinPath(caseFolder, name));
        User user((data[0] / 6) % 2 == 1, picked);
        UserScope scope(user);
        if (manager.ReadBoundaryConditions(orva::Widen(stem + ".nsg")))
            manager.CompileBoundaryInputs(orva::Widen(stem + ".bnd"));
    } else {
        orva::WriteFileAtomically(stem + ".subdomain", file);
        manager.ReadSubdomainFile(orva::Widen(stem + ".subdomain"));
        // A few windows exercise the writer; each one is a folder of copies.
        if (manager.m_subdomainStrings && manager.m_subdomainStrings->GetStringCount() <= 3)
            manager.CreateLocalMeshCases(orva::Widen(stem + ".subdomain2"));
    }
    return 0;
}
