// A stand-in for the incidents-database program, for the test of its start: it writes
// "marker" in its working folder with its arguments, that folder and whether it leads
// its own process group, and ends.
#include <cstdio>
#include <fstream>
#include <unistd.h>

int main(int argc, char** argv)
{
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    std::ofstream marker("marker.part");
    for (int k = 0; k < argc; ++k)
        marker << "argv" << k << "=" << argv[k] << "\n";
    marker << "cwd=" << cwd << "\n";
    marker << "group_leader=" << (getpgrp() == getpid() ? 1 : 0) << "\n";
    marker.close();
    return std::rename("marker.part", "marker") == 0 ? 0 : 1;
}
