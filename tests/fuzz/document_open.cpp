// Opens a fuzzed file as File > Open does (CORVA_GUIDoc::OnOpenDocument, with the program's
// geometry check): the file's header checked, the mesh read whole, the project file of the
// key read for the case it opens and that case's mesh, level and bed files checked. The
// first byte chooses the file opened (a ".geo", a ".lof", a ".geo" whose name has blanks, a
// ".geo" inside a case folder, a file of another extension) and, when odd beyond that, the
// user answers Yes to questions. The rest is cut at "@@\n" into the opened file, the project
// file (".orva"), and the first case's ".geo", ".bed" and ".model"; an empty part makes no
// file. The seed opens the small mesh of 3 x 3 nodes whose first case is a copy of it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "platform/seams.h"
#include "playback/input_file_checker.h"
#include "shell/orva_gui_doc.h"
#include "tests/fuzz/fuzz_case.h"

namespace {

class Answers : public orva::IMessageBox {
public:
    explicit Answers(bool yes) : m_yes(yes) {}
    int Show(const std::wstring&, const std::wstring&, orva::MessageIcon, orva::MessageButtons buttons) override
    {
        if (buttons == orva::MessageButtons::Ok)
            return orva::kAnswerOk;
        return m_yes ? orva::kAnswerYes : orva::kAnswerNo;
    }

private:
    bool m_yes;
};

const char* const kOpened[] = {"proj.geo", "proj.lof", "my proj.geo", "proj_Case-1/proj.geo", "proj.txt"};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // As the view installs it.
    CORVA_GUIDoc::SetGeometryCheck([](const std::wstring& stem) { return CInputFileChecker().CheckGeometryFile(stem); });
    const std::string mesh = orva::fuzz::kSmallMesh;
    orva::fuzz::WriteSeed(*argc, *argv, std::string(1, '\0') + orva::fuzz::Join({mesh, "", mesh, "", "0\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % 5;
    const auto parts = orva::fuzz::Split(data + 1, size - 1, 5);
    const std::string folder = orva::fuzz::InFolder("open");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    orva::MakeDirectories(orva::JoinPath(folder, "proj_Case-1"));
    auto write = [&](const std::string& name, std::string_view part) {
        if (!part.empty())
            orva::fuzz::WriteFile(orva::JoinPath(folder, name), part);
    };
    const std::string opened = orva::JoinPath(folder, kOpened[choice]);
    orva::fuzz::WriteFile(opened, parts[0]);
    write("proj.orva", parts[1]);
    write("proj_Case-1/proj.geo", parts[2]);
    write("proj_Case-1/proj.bed", parts[3]);
    write("proj_Case-1/proj.model", parts[4]);

    Answers answers((data[0] / 5) % 2 == 1);
    const orva::UserSeams kept = orva::Seams();
    orva::Seams().messageBox = &answers;
    {
        CGlobalDataOwner global;
        CORVA_GUIDoc document;
        document.OnOpenDocument(orva::Widen(opened));
        // The load that would follow takes the checked mesh; nothing loads here.
        DropCheckedGeoMesh();
    }
    orva::Seams() = kept;
    return 0;
}
