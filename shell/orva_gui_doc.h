#pragma once
// The document. It holds no data: opening a geometry (".geo") or project-name (".lof")
// file only turns the file's path into the project key of the shared state.
#include <functional>
#include <string>
#include <vector>

class CORVA_GUIDoc {
public:
    // The load hub's geometry check of a stem (stem + ".geo"): 1 when it passes; it
    // reports its own failures. Provided by the result-browsing subsystem
    // (CInputFileChecker::CheckGeometryFile); until it is installed a geometry file
    // passes when it exists.
    using GeometryCheck = std::function<int(const std::wstring& stem)>;
    static void SetGeometryCheck(GeometryCheck check);
    static bool HasGeometryCheck();

    // Project-name words of a file name joined by "_" ("my  river " -> "my_river").
    static std::wstring JoinBlanks(const std::wstring& name);

    // Whether the file of that absolute path can be opened at all (it is there and a
    // regular file); when not, the framework's refusal is shown, with the path and the
    // reason on its second line.
    static bool FileOpens(const std::wstring& path);

    // Why the last open failed: refused (missing file, wrong extension, failed check) or
    // unreadable (the file passed its check but could not be read whole).
    enum class OpenFailure { None, Refused, Unreadable };

    // The file named on the command line at start-up, or a new document without one.
    // False ends the program: the file was refused. A file that passed its check but could
    // not be read gives a start without a file; `withFile` tells whether one was opened.
    bool OpenAtStartup(const std::vector<std::wstring>& arguments, bool& withFile);
    bool OnNewDocument();
    // True keeps the document; false discards the open and leaves the shared state as
    // it was.
    bool OnOpenDocument(const std::wstring& path);
    OpenFailure LastFailure() const { return m_failure; }
    const std::wstring& GetPathName() const { return m_pathName; }
    // The document's file named anew (a project saved under its key): the observer, the
    // recent-file list, takes it as it takes an opened file.
    void SetPathName(const std::wstring& path);
    void SetPathNamedObserver(std::function<void(const std::wstring&)> observer) { m_pathNamed = std::move(observer); }

private:
    // The geometry check of stem + ".geo", then the whole file read: 0 when the file
    // fails (reported), else the layout the check found (-1 when it set none).
    int CheckAndRead(const std::wstring& stem);
    // The open succeeds: the shared state is reset and takes the new key (and the
    // layout of a checked file, when above 0).
    bool Accept(const std::wstring& pathName, const std::wstring& key, int layout);
    bool Refuse();

    std::wstring m_pathName;
    std::function<void(const std::wstring&)> m_pathNamed;
    OpenFailure m_failure = OpenFailure::None;
};
