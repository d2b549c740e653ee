// A stand-in for a program another program starts: it writes the folder it was started in
// and its arguments, one a line, to "recorded_start.txt" in that folder, and ends.
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder))
        return 1;
    std::FILE* out = std::fopen("recorded_start.txt", "w");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n", folder);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    return std::fclose(out) == 0 ? 0 : 1;
}
