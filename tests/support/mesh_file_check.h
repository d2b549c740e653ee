#pragma once
// A mesh file (".geo") read back as the model programs read it, without the program's reader:
// I and J (and K) on the first line, then one line per node, I fastest, with x, y, the water
// surface, the bed elevation, the node type and the roughness.
#include <string>

namespace orva::test {

// The nodes the file marks inactive (type -10000); -1 for a file that does not hold its
// I x J node lines.
int InactiveNodesOfMeshFile(const std::string& path);

}
