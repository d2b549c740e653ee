#pragma once
// The document. It holds no data: opening a geometry (".geo") or project-name (".lof")
// file only turns the file's path into the project key of the shared state.
#include <functional>
#include <string>

class CORVA_GUIDoc {
public:
    // The load hub's geometry check of a stem (stem + ".geo"): 1 when it passes; it
    // reports its own failures. Provided by the result-browsing subsystem
    // (CInputFileChecker::CheckGeometryFile); until it is installed a geometry file
    // passes when it exists.
    using GeometryCheck = std::function<int(const std::wstring& stem)>;
    static void SetGeometryCheck(GeometryCheck check);

    // Project-name words of a file name joined by "_" ("my  river " -> "my_river").
    static std::wstring JoinBlanks(const std::wstring& name);

    bool OnNewDocument();
    // True keeps the document; false discards the open.
    bool OnOpenDocument(const std::wstring& path);
    const std::wstring& GetPathName() const { return m_pathName; }

private:
    std::wstring m_pathName;
};
