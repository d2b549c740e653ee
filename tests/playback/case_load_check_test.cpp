// A case load is all or nothing: each file the load reads and could refuse after it began
// (the mesh, the 3D level file, the bed file) is checked first; a refusal names the file
// and its line, and nothing passes on to the load.
#include <gtest/gtest.h>

#include <string>

#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/case_load_check.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kMesh2D = "2 2\n0 0 1 1 0 0.03\n10 0 1 1 0 0.03\n0 10 1 1 0 0.03\n10 10 1 1 0 0.03\n";
const std::string kMesh3D = "2 2 1\n0 0 1 1 0 0.03\n10 0 1 1 0 0.03\n0 10 1 1 0 0.03\n10 10 1 1 0 0.03\n";

// Two levels for each of the four nodes.
std::string Levels(int blocks)
{
    std::string text;
    for (int b = 1; b <= blocks; ++b)
        text += std::to_string(b) + " 2 0 0 0 0.0 1.0\n";
    return text;
}

// One size class, three layers, one sample, four nodes.
std::string Bed(int nodes)
{
    std::string text = "1\t3\n0.05\n1\n1\t0.4\t1.0\n";
    for (int n = 0; n < nodes; ++n) {
        text += std::to_string(n / 2 + 1) + "\t" + std::to_string(n % 2 + 1) + "\t1\t0.5\t0.5\n";
        for (int l = 1; l <= 3; ++l)
            text += std::to_string(l) + "\t0.1\t1\n";
    }
    for (int n = 0; n < nodes; ++n)
        text += std::to_string(n / 2 + 1) + "\t" + std::to_string(n % 2 + 1) + "\t0\n";
    return text;
}

}

TEST(CaseLoadCheck, EachFileThatWouldFailTheLoadRefusesItBeforeItBegins)
{
    const struct {
        const char* what;
        std::string geo, model, levels, bed;
        bool missingGeo;
        const wchar_t* refusal;  // the message's start, or null when the load may go on
        const char* file;        // the file the message names
    } rows[] = {
        {"a whole 2D case", kMesh2D, "", "", Bed(4), false, nullptr, ""},
        {"no bed file", kMesh2D, "", "", "", false, nullptr, ""},
        {"a bed file with too few layers, said by the load itself", kMesh2D, "", "", "1\t2\n", false, nullptr, ""},
        {"a whole 3D case", kMesh3D, "6\n", Levels(4), Bed(4), false, nullptr, ""},
        {"the mesh file missing", "", "", "", "", true, L"Fail to load geometry file (.geo) !\n", "river.geo"},
        {"the mesh file cut", kMesh2D.substr(0, 30), "", "", "", false, L"Invalid geometry file (.geo) !\n",
         "river.geo"},
        {"the level file cut", kMesh3D, "6\n", Levels(3), "", false, L"Invalid level file (.fuz) !\n", "river.fuz"},
        {"a cut level file of a 2D kind is not read", kMesh3D, "0\n", Levels(3), "", false, nullptr, ""},
        {"the bed file cut", kMesh2D, "", "", Bed(4).substr(0, 60), false, L"Fail to load .bed file !\n",
         "river.bed"},
        {"the bed file for fewer nodes", kMesh2D, "", "", Bed(3), false, L"Fail to load .bed file !\n", "river.bed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        orva::test::TempFolder folder;
        CGlobalDataOwner global;
        global->m_projectKey = orva::Widen(folder / "river");
        global->m_caseName = L"Case-1";
        global->m_modelKind = 0;
        const CaseFiles files = CaseFiles::Of(global.Get());
        folder.WriteFile("river_Case-1/keep", "");
        if (!row.missingGeo)
            folder.WriteFile("river_Case-1/river.geo", row.geo);
        for (const auto& [ending, text] : {std::pair{".model", row.model}, {".fuz", row.levels}, {".bed", row.bed}})
            if (!text.empty())
                folder.WriteFile(std::string("river_Case-1/river") + ending, text);
        const std::wstring geometry = orva::Widen(folder / "river_Case-1/river.geo");

        const CaseLoadCheck check = CheckCaseLoad(geometry, files, global.Get());
        EXPECT_EQ(check.passed, row.refusal == nullptr);
        if (row.refusal) {
            EXPECT_EQ(check.message.rfind(row.refusal, 0), 0u) << orva::Narrow(check.message);
            const std::wstring file = orva::Widen(folder / (std::string("river_Case-1/") + row.file));
            EXPECT_NE(check.message.find(file), std::wstring::npos) << orva::Narrow(check.message);
            if (!row.missingGeo && std::string(row.file) != "river.fuz") {
                EXPECT_NE(check.message.find(L"Line "), std::wstring::npos) << orva::Narrow(check.message);
            }
        }
        // A passed check hands its parse of the mesh to the load; a refused one nothing.
        GeoMeshFile held;
        EXPECT_EQ(TakeCheckedGeoMesh(geometry, held), check.passed);
        EXPECT_EQ(global->m_modelKind, 0) << "the check changes no state";
        const bool madeModelFile = orva::PathExists(folder / "river_Case-1/river.model") && row.model.empty();
        EXPECT_FALSE(madeModelFile) << "and writes no file";
    }
}
