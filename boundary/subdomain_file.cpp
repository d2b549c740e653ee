/*
 * Reads a window count and that many lines of corner indices, checks each window against the mesh
 * size and returns the list only when all of them pass.
 */
#include "boundary/subdomain_file.h"

#include "platform/text_reader.h"

namespace boundary {

bool WindowFitsMesh(const SubdomainWindow& w, int ni, int nj)
{
    return w.i1 >= 0 && w.j1 >= 0 && w.i1 <= w.i2 && w.j1 <= w.j2 && w.i2 < ni && w.j2 < nj;
}

bool ParseSubdomainFile(std::string_view text, int ni, int nj, std::vector<SubdomainWindow>& windows,
                        std::wstring& error)
{
    windows.clear();
    orva::LineReader lines(text);
    std::string_view line;
    auto fail = [&](const std::wstring& what) {
        error = L"Line " + std::to_wstring(lines.LineNumber()) + L": " + what;
        // Windows read before the bad line are dropped too, so a failed parse never leaves a
        // partial list.
        windows.clear();
        return false;
    };
    int count = 0;
    if (!lines.Next(line) || !orva::TokenScanner(line).ReadInt(count) || count < 0)
        return fail(L"the number of windows is missing");
    for (int k = 0; k < count; ++k) {
        if (!lines.Next(line))
            return fail(L"the file ends before window " + std::to_wstring(k + 1) + L" of " + std::to_wstring(count));
        orva::TokenScanner scan(line);
        SubdomainWindow w;
        if (!scan.ReadInt(w.i1) || !scan.ReadInt(w.j1) || !scan.ReadInt(w.i2) || !scan.ReadInt(w.j2))
            return fail(L"four corner indices expected");
        // The line "3 2 10 8" becomes 2, 1, 9, 7, which just fits a mesh of 10 x 8 nodes.
        --w.i1, --w.j1, --w.i2, --w.j2;
        if (!WindowFitsMesh(w, ni, nj))
            return fail(L"the window lies outside the mesh of " + std::to_wstring(ni) + L" x " + std::to_wstring(nj) +
                        L" nodes");
        windows.push_back(w);
    }
    return true;
}

}
