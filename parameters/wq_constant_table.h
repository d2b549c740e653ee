#pragma once
// The 81 kinetic constants of the water-quality module as the "Constants" page shows them:
// 16 groups, each row with the texts of its list line and the record member behind its
// edit. The "Default", "Min" and "Max" texts are shown only and limit nothing.
#include <array>
#include <vector>

class CFFOrva2d_parameters;

struct WqConstant {
    const wchar_t* name;
    const wchar_t* defaultText;
    const wchar_t* minText;
    const wchar_t* maxText;
    double& (*member)(CFFOrva2d_parameters& record);
};

struct WqConstantGroup {
    const wchar_t* name;
    int first;  // index of its first constant in WqConstants()
    int count;
};

inline constexpr int kWqConstantGroupCount = 16;
inline constexpr int kWqGroupDo2 = 7, kWqGroupRatios = 10;

const std::vector<WqConstant>& WqConstants();
const std::array<WqConstantGroup, kWqConstantGroupCount>& WqConstantGroups();
