#include "gis/ui/file_choice.h"

#include <vector>

#include "platform/seams.h"

namespace gis {

bool ChooseFile(const FileChoice& choice, std::wstring& path)
{
    orva::FileChooserRequest request;
    request.save = choice.save;
    request.caption = choice.caption;
    request.defaultExtension = choice.defaultExtension;
    request.initialName = choice.initialName;
    request.filter = choice.filter;
    std::vector<std::wstring> chosen;
    if (!orva::FileChooserSeam().Choose(request, chosen) || chosen.empty())
        return false;
    path = chosen[0];
    return true;
}

}
