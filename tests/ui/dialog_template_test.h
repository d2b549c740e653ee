#pragma once
// The fixture of the tests that open a dialog from its template once: the resources
// loaded, the dialog shown modeless and worked, then destroyed; the user's answers scripted.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/ctrlsub.h>
#include <wx/dialog.h>

#include "platform/scripted_seams.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

class DialogTemplateTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources")); }
    template <class Dialog>
    void Open(Dialog* dialog)
    {
        ASSERT_TRUE(dialog->IsCreated());
        dialog->Show();
        PumpEvents();
    }
    static void Close(wxDialog* dialog)
    {
        dialog->Destroy();
        PumpEvents(1);
    }

    orva::ScopedScriptedSeams seams;
};

// The control of the dialog with that id, null where it has none of that class.
template <class Control>
Control* ControlOf(wxWindow* dialog, int id)
{
    return dynamic_cast<Control*>(dialog->FindWindow(id));
}

// The entries of a list, a choice or a combo box.
inline std::vector<std::wstring> Items(const wxItemContainerImmutable* list)
{
    std::vector<std::wstring> items;
    for (unsigned k = 0; list && k < list->GetCount(); ++k)
        items.push_back(list->GetString(k).ToStdWstring());
    return items;
}

}
