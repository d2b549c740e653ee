/*
 * Counts the inactive nodes of a mesh file from its text, giving up with -1 at the first line that
 * is missing or does not parse.
 */
#include "tests/support/mesh_file_check.h"

#include <fstream>
#include <sstream>

namespace orva::test {

int InactiveNodesOfMeshFile(const std::string& path)
{
    std::ifstream in(path);
    long long ni = 0, nj = 0;
    std::string line;
    if (!std::getline(in, line) || !(std::istringstream(line) >> ni >> nj) || ni < 1 || nj < 1)
        return -1;
    int inactive = 0;
    // A first line of 3 2 asks for six node lines; whatever follows them is not read.
    for (long long k = 0; k < ni * nj; ++k) {
        double x = 0, y = 0, surface = 0, bed = 0;
        long type = 0;
        if (!std::getline(in, line) || !(std::istringstream(line) >> x >> y >> surface >> bed >> type))
            return -1;
        inactive += type == -10000;
    }
    return inactive;
}

}
