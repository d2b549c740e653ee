#pragma once
// Cheap checks of a geometry, flow-result or sediment-result file before it is loaded: the
// project has a readable geometry file, the file exists and its first line or bytes look
// like a file of its kind. A failed check has told the user why in a message box.
#include <string>

class CInputFileChecker {
public:
    CInputFileChecker() = default;
    virtual ~CInputFileChecker() = default;

    // 1 when stem + ".geo" (or, without it, stem + ".ge_") passes; stores the mesh layout
    // (2 2D, 3 3D, 4 unstructured, 5 geo-referenced) in the shared state.
    int CheckGeometryFile(const std::wstring& stem);
    // The geometry check on the project key.
    int CheckCurrentGeometryFile();
    // kind 2 intermediate, 3 final results, 4 history: the kind when the file passes, 0
    // when the geometry check fails or the file cannot be opened, 1 when it is empty or
    // malformed.
    int CheckFlowResultFile(int kind, const std::wstring& path);
    // kind 1 intermediate, 2 final results, 3 history: the sediment transport mode stored
    // in the file when it passes, 0 on every failure.
    int CheckSedimentResultFile(const int& kind, const std::wstring& path);
};
