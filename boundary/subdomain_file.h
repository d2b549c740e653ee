#pragma once
// The ".subdomain" file of a case's 3D sub-domain windows: the window count, then one line
// per window with its 1-based corners i1, j1, i2, j2.
#include <string>
#include <string_view>
#include <vector>

namespace boundary {

struct SubdomainWindow {
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;  // 0-based
};

// True when the window lies inside a mesh of ni x nj nodes, with i1 <= i2 and j1 <= j2.
bool WindowFitsMesh(const SubdomainWindow& w, int ni, int nj);

// Reads and checks the whole file; false with "Line N: ..." in `error`.
bool ParseSubdomainFile(std::string_view text, int ni, int nj, std::vector<SubdomainWindow>& windows,
                        std::wstring& error);

}
