// "Vertical Distribution" (33085): the command of render/view/vertical_distribution_command.h
// on the view's case, its level tools and its load hub.
#include <wx/event.h>

#include "render/view/vertical_distribution_command.h"
#include "shell/orva_gui_view.h"

namespace {

constexpr int kVerticalDistribution = 33085;
constexpr int kGeometryFamily = 1;

// Turns the command's requests into calls on the view. It keeps only a reference, so it must not
// outlive the view it was given.
class VerticalDistributionViewHost : public IVerticalDistributionHost {
public:
    explicit VerticalDistributionViewHost(CORVA_GUIView& view) : m_view(view) {}
    CFFOrva2d_eem* CaseManager() override { return m_view.CaseManager(); }
    void InsertKLine(int k, double ratio) override { m_view.InsertKLine(k, ratio, 0); }
    void DeleteKLine(int k, double ratio) override { m_view.DeleteKLine(k, ratio, 0); }
    void ReloadGeometry(const std::wstring& path) override { m_view.LoadDataFile(kGeometryFamily, path, 1); }
    void Redraw() override { m_view.OnDraw(); }

private:
    CORVA_GUIView& m_view;
};

}

void CORVA_GUIView::BindVerticalDistribution()
{
    // The handler captures the view and is bound on that same view, so the pointer stays valid for
    // as long as the handler can run.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnVerticalDistribution(); }, kVerticalDistribution);
}

void CORVA_GUIView::OnVerticalDistribution()
{
    // A local object: it is gone when this method returns, so it serves the command only while Run
    // is working.
    VerticalDistributionViewHost host(*this);
    CVerticalDistributionCommand(Global(), m_projectName, m_verticalExponent, m_verticalDeviation, m_verticalScale,
                                 host)
        .Run();
}
