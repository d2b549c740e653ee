#pragma once
// The files "Load Local Mesh" reads and writes in the local cases of a case's windows (the
// names in boundary/local_mesh_names.h), and where the second instance of the program is
// found and how it is started.
#include <string>
#include <vector>

namespace local_mesh {

// The refinement factors of a window, 1 to 100 each.
struct Factors {
    int i = 1, j = 1;
};

// The paths of window k's local case in the case folder D with base name N.
struct WindowPaths {
    std::string caseFolder;     // L(k) = D/N.LocalMesh_k_Case-1
    std::string stem;           // L(k)/N.LocalMesh_k
    std::string geometry;       // the refined mesh L(k)/N.LocalMesh_k.geo
    std::string subdomain;      // L(k)/N.LocalMesh_k.subdomain
    std::string bed;            // L(k)/N.LocalMesh_k.bed
    std::string projectGeometry;  // the local project's own file D/N.LocalMesh_k.geo
};
WindowPaths PathsOf(const std::string& caseFolder, const std::string& base, int k);

// NK of a local mesh file: the third number of its first line (no more than 150
// characters read), 0 when there is none or it is not above 0 or the file cannot be read.
int ReadLayerCount(const std::string& geometryPath);
// The stored factors after the first number and the four window indices; 1 for each one
// missing, unreadable or outside 1 to 100.
Factors ReadFactors(const std::string& subdomainPath);
// "-1", the window's line as it stands in the case's window list, the two factors.
std::string SubdomainText(const std::string& windowLine, const Factors& factors);
// The window lines of a window list (the lines after its count line), as they stand.
std::vector<std::string> WindowLines(const std::string& listText);
// Whether the folder holds a file whose name ends in ".geo" (any case).
bool HoldsGeometry(const std::string& folder);
// Copies, byte for byte and overwriting, the parent case's sub-domain results of window m
// (as ".his_r", ".knb_r", ".sed_r") into L(m), and with `parameters` (a local case made
// just now) the parent's parameter files too; a missing source is skipped.
void CopyWindowInputs(const std::string& caseFolder, const std::string& base, int m, bool parameters);

// The second instance: the program ORVA_GUI_64 in the folder of the install setting (the
// setting cut at its last '/' or '\'), else in the folder of the running program, started
// in that folder.
inline constexpr const char* kProgramName = "ORVA_GUI_64";
struct SecondInstance {
    std::string program;
    std::string workingFolder;
};
SecondInstance FindSecondInstance(const std::string& installSetting, const std::string& runningProgram);
// The argument vector: the program, "--" (so that a name starting with '-' is never an
// option) and the local project's geometry file, each as it stands.
std::vector<std::string> SecondInstanceArguments(const SecondInstance& instance, const std::string& geometryPath);
// The path of the running program, empty when it cannot be found.
std::string RunningProgram();

}
