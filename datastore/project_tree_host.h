#pragma once
// What the case data manager asks of the "File View" tree beyond filling it: the tree's
// click protocol keeps the catalogue of the project, its case count and a filled flag.
// The shell's tree control implements it; the manager reaches it through
// CFFOrva2d_eem::SetProjectTreeHost.
class CFMFileManager;

class IProjectTreeHost {
public:
    virtual ~IProjectTreeHost() = default;
    // The catalogue in which clicked case files and runs are looked up; not owned, and
    // valid until the next call.
    virtual void SetFileManager(CFMFileManager* catalogue) = 0;
    // The highest case number of the project.
    virtual void SetCaseCount(int count) = 0;
    // 1 once the project tree is built.
    virtual void SetFilledFlag(int flag) = 0;
};
