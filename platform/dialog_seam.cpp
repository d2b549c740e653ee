/*
 * Keeps the list of dialog seams in a function-local static, so registrations from other files'
 * static initialisers find it constructed.
 */
#include "platform/dialog_seam.h"

namespace orva {

namespace {

std::vector<DialogSeamEntry>& Entries()
{
    static std::vector<DialogSeamEntry> entries;
    return entries;
}

}

const std::vector<DialogSeamEntry>& DialogSeamEntries()
{
    return Entries();
}

bool ListDialogSeam(DialogSeamEntry entry)
{
    Entries().push_back(entry);
    return true;
}

}
