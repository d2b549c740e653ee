#pragma once
// The file work of a geometry load that needs no window: the case's model-kind file and
// the sandbag exchange files that a running model polls.
#include <string>

class CGlobalData;
class CSandbagSet;

// The files of one case: the case folder (project key, "_", case name) and the project
// name that names the files in it.
struct CaseFiles {
    std::wstring folder;
    std::wstring projectName;

    // folder / projectName + extension
    std::wstring Path(const std::wstring& extension) const;
    static CaseFiles Of(const CGlobalData& global);
};

struct ModelKindFileOutcome {
    bool existed = false;  // the ".model" file was there (and was read or tried)
};

// The case's own model kind into m_modelKind: read from its ".model" file when there is
// one (a failed read leaves the kind in force), else the kind in force; a 3D kind without
// the case's ".fuz" level file becomes 2D (0). Writes no file.
ModelKindFileOutcome ApplyModelKindFile(const CaseFiles& files, CGlobalData& global);

// Rewrites the case's ".model" file with the kind; false when it could not be written
// (callers do not report it).
bool WriteModelKindFile(const CaseFiles& files, int kind);

// Writes ".sandbg10" (0 TAB 0 TAB 0) and ".leveebed" (0) afresh; reads ".un_sdg" into
// `unplaced` when it exists, else creates it holding 0. False when a file could not be
// written; the exchange is not reported to the user.
bool ResetSandbagExchange(const CaseFiles& files, CSandbagSet& unplaced);
