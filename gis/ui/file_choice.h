#pragma once
// The file dialogs of the GIS commands: one path chosen through the file-chooser seam.
#include <string>

namespace gis {

struct FileChoice {
    bool save = false;
    const wchar_t* caption = L"";
    const wchar_t* defaultExtension = L"";
    const wchar_t* initialName = L"";
    const wchar_t* filter = L"";
};

// False on Cancel. A save dialog asks before it replaces a file.
bool ChooseFile(const FileChoice& choice, std::wstring& path);

}
