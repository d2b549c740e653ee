#pragma once
// The dialog and page templates of the resource files, and a window described for a failure
// message, for the tests that make every template.
#include <filesystem>
#include <string>
#include <vector>

#include <wx/window.h>
#include <wx/xml/xml.h>

struct ResourceTemplate {
    std::string file;
    wxString kind;  // wxDialog or wxPanel
    wxString name;
    bool hasCancel = false;  // holds a button wxID_CANCEL
};

inline bool HoldsCancelButton(const wxXmlNode& node)
{
    if (node.GetName() == "object" && node.GetAttribute("name") == "wxID_CANCEL")
        return true;
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
        if (HoldsCancelButton(*child))
            return true;
    return false;
}

inline std::vector<ResourceTemplate> ResourceTemplates(const std::string& folder)
{
    std::vector<ResourceTemplate> templates;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xrc")
            continue;
        wxXmlDocument document;
        if (!document.Load(entry.path().string()))
            continue;
        for (wxXmlNode* node = document.GetRoot()->GetChildren(); node; node = node->GetNext()) {
            const wxString kind = node->GetAttribute("class");
            if (node->GetName() == "object" && (kind == "wxDialog" || kind == "wxPanel"))
                templates.push_back(
                    {entry.path().filename().string(), kind, node->GetAttribute("name"), HoldsCancelButton(*node)});
        }
    }
    return templates;
}

// Class, id, label and rectangle of a window.
inline std::string DescribeWindow(const wxWindow& window)
{
    const wxString text = window.GetLabel();
    const wxRect r = window.GetRect();
    return wxString::Format("%s %d", window.GetClassInfo()->GetClassName(), window.GetId()).utf8_string() +
           (text.empty() ? "" : " \"" + text.utf8_string() + "\"") +
           wxString::Format(" at %d,%d %dx%d", r.x, r.y, r.width, r.height).utf8_string();
}
