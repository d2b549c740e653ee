#pragma once
// What a command hands the dialog seam to run the parameter sheet modally: the sheet's
// arguments. The program's runner (parameters/ui/ps_set_parameters.h) shows the real
// sheet on them; command tests script the user on the record instead.
#include <string>

class CFFOrva2d_parameters;

struct ParameterSheetRequest {
    std::wstring caption;
    std::wstring caseName;
    int mode = 0;
    CFFOrva2d_parameters* record = nullptr;
    int modelKind = 0;
};
