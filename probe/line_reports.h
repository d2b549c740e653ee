#pragma once
// The Probe dialog's reports along mesh lines: every node of the I or J line through the
// probed node with the values of the data source (and the discharge across the line for
// 2D flow results), and the vertical profile of the 3D velocity at the probed node with
// the levels of the case's ".fuz" file.
#include <string>

class CGlobalData;
class CWHFieldSet;
class CWHStructuredMesh;

namespace probe {

enum class MeshLine { I, J };

struct ReportContext {
    const CGlobalData& globals;
    const CWHStructuredMesh& mesh;
    CWHFieldSet* fields;  // null: every field reads 0
    int dataSource = 0;
    int planePosition = 1;  // 1-based IJ plane of the 3D kind
};

// The report of the line of constant I (`index` = 1-based I) or J. False, with the
// message shown, when the file could not be written (an old report then stays).
bool WriteLineReport(const std::wstring& path, MeshLine line, int index, const ReportContext& context);

// The K-line report of node (nodeI, nodeJ), 1-based, at 1-based node number `nodeNumber`,
// with the levels of the case's own "<project>.fuz" in `caseFolder` (else the level file
// FindLevelFile finds). Without a usable level file the report keeps its two heading lines
// and the reason is shown.
bool WriteKLineReport(const std::wstring& path, int nodeI, int nodeJ, int nodeNumber, const std::wstring& caseFolder,
                      const ReportContext& context);

// The level file of a case folder: "<projectName>.fuz" when it is there, else the last name
// ending in ".fuz" (case-insensitive) that does not contain ".given.fuz"; empty when there
// is none.
std::wstring FindLevelFile(const std::wstring& caseFolder, const std::wstring& projectName);

}
