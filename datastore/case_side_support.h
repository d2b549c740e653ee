#pragma once
// What the readers and writers of the case side files share: the node order, the files'
// place in the case folder and the report of a failed write.
#include <cmath>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWHScalarField;
class CWHStructuredMesh;

// Node indices n = i + j * ni row by row (I fastest) that the mesh holds and whose type
// is not its inactive code.
std::vector<int> ActiveNodeIndices(const CWHStructuredMesh& mesh, int ni, int nj);

// The loaded case's folder; without the shared state, the first case of the manager's
// project.
std::wstring CaseFolderOf(const CFFOrva2d_eem& manager);
// The case folder, a separator, the project's base name and the suffix.
std::wstring CaseSideFilePath(const CFFOrva2d_eem& manager, const std::wstring& suffix);

// Makes the mesh of that name in data set 0 and its field set the current ones, where
// they exist (the writers of a named mesh).
void UseNamedMesh(CFFOrva2d_eem& manager, const std::wstring& meshName);

// Writes the content over the file, or leaves the old file and tells the user.
bool WriteSideFile(const std::wstring& path, const std::string& content);

// A value written as an integer: truncated towards zero, 0 for what no integer holds.
inline long long TruncatedValue(double v)
{
    return std::isfinite(v) && std::fabs(v) < 9e18 ? static_cast<long long>(v) : 0;
}

// Keeps the lowest and highest of the values given.
struct ValueSpan {
    double minimum = 1e20;
    double maximum = -1e20;
    void Add(double v)
    {
        if (v < minimum)
            minimum = v;
        if (v > maximum)
            maximum = v;
    }
};
