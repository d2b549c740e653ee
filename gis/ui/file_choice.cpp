/*
 * Copies a command's dialog texts and its open-or-save flag into a file-chooser request, then
 * returns the seam's answer and path unchanged.
 */
#include "gis/ui/file_choice.h"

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
    return orva::ChooseOneFile(request, path);
}

}
