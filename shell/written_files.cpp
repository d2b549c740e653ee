/*
 * Takes the paths a command wrote, works out from each parent folder which case it belongs to, and
 * has the case manager update those cases in the project tree. Paths outside the project's case
 * folders are passed over.
 */
#include "shell/written_files.h"

#include <set>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "shell/orva_gui_view.h"

namespace {

// The number N of the case folder "<project key>_Case-N" that holds `path`, or 0.
int CaseNumberOf(const std::wstring& path, const std::wstring& projectKey)
{
    const std::wstring folder = orva::NormalizeSeparators(orva::Widen(orva::ParentFolder(orva::Narrow(path))));
    const std::wstring prefix = orva::NormalizeSeparators(projectKey) + L"_Case-";
    // With key "/p/river", "/p/river_Case-12/a.dat" gives 12. A folder that ends at the prefix has
    // no number and gives 0.
    if (folder.size() <= prefix.size() || folder.compare(0, prefix.size(), prefix) != 0)
        return 0;
    int number = 0;
    for (std::size_t k = prefix.size(); k < folder.size(); ++k) {
        // A deeper folder such as "_Case-12/sub" fails at its separator. The bound is tested
        // before the next digit is added, so the number never passes 1000009 and cannot overflow
        // an int.
        if (folder[k] < L'0' || folder[k] > L'9' || number > 100000)
            return 0;
        number = number * 10 + (folder[k] - L'0');
    }
    return number;
}

}

void ShowWrittenFilesInTree(CORVA_GUIView& view, const std::vector<std::wstring>& paths)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || view.Global().m_projectKey.empty())
        return;
    // A set, so several files written into one case update it once.
    std::set<int> cases;
    for (const std::wstring& path : paths)
        if (const int n = CaseNumberOf(path, view.Global().m_projectKey); n > 0)
            cases.insert(n);
    for (int n : cases)
        manager->UpdateCaseInProjectTree(n, 0);
}
