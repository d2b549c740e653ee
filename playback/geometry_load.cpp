#include "playback/geometry_load.h"

#include <string_view>

#include "boundary/sandbag_set.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace {

bool WriteSmallFile(const std::wstring& path, std::string_view text)
{
    orva::AtomicFileWriter out;
    return out.Open(orva::Narrow(path)) && out.Write(text) && out.Commit();
}

}

std::wstring CaseFiles::Path(const std::wstring& extension) const
{
    return folder + L"/" + projectName + extension;
}

CaseFiles CaseFiles::Of(const CGlobalData& global)
{
    CaseFiles files;
    files.folder = global.LoadedCaseFolder();
    SplitPath(global.m_projectKey, files.projectName, 1);
    return files;
}

bool WriteModelKindFile(const CaseFiles& files, int kind)
{
    return WriteSmallFile(files.Path(L".model"), std::to_string(kind) + "\n");
}

ModelKindFileOutcome ApplyModelKindFile(const CaseFiles& files, CGlobalData& global)
{
    ModelKindFileOutcome outcome;
    const std::wstring path = files.Path(L".model");
    // A case without the file keeps the kind in force. A load writes nothing of it: the
    // file is the Model menu's, and a load changes no file but the sandbag exchange's.
    if (orva::IsRegularFile(orva::Narrow(path))) {
        outcome.existed = true;
        std::string text;
        if (orva::ReadWholeFile(orva::Narrow(path), text)) {
            orva::TokenScanner scanner(text);
            int kind = 0;
            if (scanner.ReadInt(kind))
                global.m_modelKind = kind;
        }
    }
    // The kind kept from the case before is no 3D kind for a case without levels.
    if (global.m_modelKind == 6 && !orva::IsRegularFile(orva::Narrow(files.Path(L".fuz"))))
        global.m_modelKind = 0;
    return outcome;
}

bool ResetSandbagExchange(const CaseFiles& files, CSandbagSet& unplaced)
{
    bool written = WriteSmallFile(files.Path(L".sandbg10"), "0\t0\t0\n");
    written = WriteSmallFile(files.Path(L".leveebed"), "0\n") && written;
    const std::wstring unplacedPath = files.Path(L".un_sdg");
    if (orva::IsRegularFile(orva::Narrow(unplacedPath)))
        unplaced.ReadFile(unplacedPath);
    else
        written = WriteSmallFile(unplacedPath, "0\n") && written;
    return written;
}
