// Every dialog and page template of the resources, made as the program makes it: no combo box
// or choice is taller than one line or covers another control of its window. A template that
// gives a combo the height of its drop-down list makes it a tall box over what lies below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/ui/resource_templates.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The combos of `window` and its children that are taller than one `line` (a choice's own
// height) or lie over a shown
// sibling (a static box only frames its controls, so it may). The toolkit's combo is a little
// taller than the rows of the templates are apart: an edge of a few pixels (a sixth of the
// combo's height) shared with the next row is its frame, not a covering.
void CoveringCombos(const wxWindow& window, int line, std::vector<std::string>& found)
{
    const wxWindowList& children = window.GetChildren();
    for (const wxWindow* combo : children) {
        CoveringCombos(*combo, line, found);
        if (!dynamic_cast<const wxComboBox*>(combo) && !dynamic_cast<const wxChoice*>(combo))
            continue;
        if (combo->GetSize().y > line)
            found.push_back(DescribeWindow(*combo) + " is taller than its line of " + std::to_string(line));
        for (const wxWindow* other : children) {
            if (other == combo || !other->IsShown() || dynamic_cast<const wxStaticBox*>(other))
                continue;
            const wxRect shared = combo->GetRect().Intersect(other->GetRect());
            if (!shared.IsEmpty() && std::min(shared.width, shared.height) > line / 6)
                found.push_back(DescribeWindow(*combo) + " covers " + DescribeWindow(*other));
        }
    }
}

}

TEST(ComboLayoutTest, NoComboOfAnyTemplateCoversAnotherControl)
{
    const std::string folder = orva::test::SourceDir() + "/resources";
    ASSERT_TRUE(LoadUiResources(folder));
    // Pages are made inside their sheet; a hidden frame stands in for it.
    auto* host = new wxFrame(nullptr, wxID_ANY, "pages");
    const int line = (new wxChoice(host, wxID_ANY))->GetBestSize().y;
    const std::vector<ResourceTemplate> templates = ResourceTemplates(folder);
    ASSERT_GT(templates.size(), 60u);
    int made = 0;
    for (const ResourceTemplate& t : templates) {
        SCOPED_TRACE(t.file + " " + t.name.utf8_string());
        wxWindow* window = nullptr;
        if (t.kind == "wxDialog")
            window = wxXmlResource::Get()->LoadDialog(nullptr, t.name);
        else
            window = wxXmlResource::Get()->LoadPanel(host, t.name);
        ASSERT_NE(window, nullptr);
        ++made;
        std::vector<std::string> found;
        CoveringCombos(*window, line, found);
        for (const std::string& covering : found)
            ADD_FAILURE() << covering;
        window->Destroy();
    }
    EXPECT_EQ(made, static_cast<int>(templates.size()));
    host->Destroy();
    orva::test::PumpEvents(2);
}
