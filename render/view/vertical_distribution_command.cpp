#include "render/view/vertical_distribution_command.h"

#include <cmath>
#include <cwctype>
#include <vector>

#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/vertical_levels.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "render/view/vertical_distribution_model.h"

namespace {

constexpr int kFirstMovableLevel = 1;

bool Contains(const std::string& lower, std::string_view part)
{
    return lower.find(part) != std::string::npos;
}

// A level file set aside while the new profile is written, and put back when the write
// fails.
class SetAside {
public:
    explicit SetAside(std::wstring path) : m_path(orva::Narrow(path)), m_aside(m_path + "~")
    {
        m_moved = orva::IsRegularFile(m_path) && orva::RenamePath(m_path, m_aside);
    }
    void Drop()
    {
        if (m_moved)
            orva::RemoveFile(m_aside);
        m_moved = false;
    }
    ~SetAside()
    {
        if (m_moved)
            orva::RenamePath(m_aside, m_path);
    }
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

private:
    std::string m_path, m_aside;
    bool m_moved = false;
};

}

int MostProfileLevels()
{
    return kMaxMeshLayers + 1;
}

int AcceptedLayerCount(double typed)
{
    const double layers = std::trunc(typed);
    if (!std::isfinite(layers) || layers < kFewestProfileLayers || layers > kMaxMeshLayers) {
        orva::ShowMessage(orva::IntegerRangeMessage(kFewestProfileLayers, kMaxMeshLayers), orva::kExchangeCaption,
                          orva::MessageIcon::Warning);
        return 0;
    }
    return static_cast<int>(layers);
}

bool IsLayeredResultName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The 3D flow, sediment, concentration and temperature results: each holds a value per
    // level, so none of them reads against another level count.
    for (std::string_view part : {".flw3d", ".mdw3d", ".sdm3d", ".sdm_mdw3d", ".con3d", ".thermal_mdw", ".thermal_his"})
        if (Contains(lower, part))
            return true;
    return false;
}

CVerticalDistributionCommand::CVerticalDistributionCommand(CGlobalData& global, std::wstring projectName,
                                                           double& exponent, double& deviation, double& scale,
                                                           IVerticalDistributionHost& host)
    : m_global(global),
      m_folder(global.LoadedCaseFolder()),
      m_projectName(std::move(projectName)),
      m_exponent(exponent),
      m_deviation(deviation),
      m_scale(scale),
      m_host(host)
{
}

std::wstring CVerticalDistributionCommand::Path(const std::wstring& extension) const
{
    return m_folder + L"/" + m_projectName + extension;
}

void CVerticalDistributionCommand::Run()
{
    if (!orva::PathExists(orva::Narrow(Path(L".fuz")))) {
        orva::ShowMessage(L"Warning: The vertical distribution file can't be found! ", L"ORVA-GUI-Error",
                          orva::MessageIcon::Warning);
        return;
    }
    const std::string given = orva::Narrow(Path(L".given.fuz"));
    StretchingParameters last;
    if (orva::PathExists(given) && ReadStretchingParameters(given, m_global.m_levelCount, last)) {
        m_exponent = last.exponent;
        m_deviation = last.deviation;
        m_scale = last.scale;
    }
    CVerticalDistributionModel model(m_global, m_exponent, m_deviation, m_scale, kFirstMovableLevel,
                                     m_host.CaseManager());
    if (orva::RunDialog(model) != orva::kDialogOk)
        return;
    switch (model.Action()) {
    case CVerticalDistributionModel::kAddAction: AddLevel(model.PickedIndex(), model.Fraction()); break;
    case CVerticalDistributionModel::kDeleteAction: DeleteLevel(model.PickedIndex(), model.Fraction()); break;
    case CVerticalDistributionModel::kAdjustAction: Adjust(model); break;
    case CVerticalDistributionModel::kNewProfileAction: NewProfile(); break;
    default: break;
    }
}

void CVerticalDistributionCommand::Adjust(const CVerticalDistributionModel& model)
{
    m_exponent = model.Exponent();
    m_deviation = model.Deviation();
    m_scale = model.Scale();
    CFFOrva2d_eem* manager = m_host.CaseManager();
    if (!manager)
        return;
    manager->BuildVerticalDistribution(Path(L".fuz"), model.Exponent(), model.Deviation(), model.Scale());
    m_host.Redraw();
}

// The level array takes the new level before the stack does; a refused insertion leaves
// the array as it was.
void CVerticalDistributionCommand::AddLevel(int k, double fraction)
{
    const std::vector<double> before = m_global.m_levels;
    const int count = m_global.m_levelCount;
    m_global.InsertLayerLevel(k, fraction);
    m_host.InsertKLine(k, fraction);
    if (m_global.m_levelCount != count + 1)
        m_global.m_levels = before;
}

// The level leaves the array after the stack, whose undo record keeps its elevation.
void CVerticalDistributionCommand::DeleteLevel(int k, double fraction)
{
    const int count = m_global.m_levelCount;
    m_host.DeleteKLine(k, fraction);
    std::vector<double>& levels = m_global.m_levels;
    if (m_global.m_levelCount == count - 1 && k >= 0 && static_cast<std::size_t>(k) < levels.size())
        levels.erase(levels.begin() + k);
}

void CVerticalDistributionCommand::NewProfile()
{
    CInputValueModel input(CInputValueModel::kLayerCountCaption, -1);
    if (orva::RunDialog(input) != orva::kDialogOk)
        return;
    // The number typed is the number of layers; the levels are their faces, one more.
    const int layers = AcceptedLayerCount(input.m_value);
    if (layers == 0)
        return;
    const int N = layers + 1;
    CFFOrva2d_eem* manager = m_host.CaseManager();
    if (!manager)
        return;
    // The 3D results of the old levels, on disk or loaded, become unreadable: the user is asked.
    const bool results = m_global.m_fractionResultState != 0 || m_global.m_flow3dResultState != 0 ||
                         m_global.m_sediment3dResultState != 0 || HoldsLayeredResults();
    if (results) {
        if (layers == m_global.m_levelCount - 1)
            return;
        if (!orva::AskBeforeDeleting(
                L"Warning: The 3D Results will be deleted!\n Do you want to create new vertical profile? ",
                L"ORVA-GUI-Question"))
            return;
    }
    // The new profile is written from the window's mesh, with the edits in force in it: they
    // are settled before anything of the case changes.
    if (!manager->SettleUnsavedEdits())
        return;
    // The writer makes fresh, evenly spaced levels only where no level file exists; the
    // old files come back if the new ones cannot be written.
    SetAside levels(Path(L".fuz"));
    SetAside given(Path(L".given.fuz"));
    const int oldCount = m_global.m_levelCount;
    const int oldKind = m_global.m_modelKind;
    m_global.m_levelCount = N;
    m_global.m_modelKind = k3DModelKind;
    const std::wstring geometry = Path(L".geo");
    if (!manager->WriteGeoMesh(geometry)) {
        m_global.m_levelCount = oldCount;
        m_global.m_modelKind = oldKind;
        return;
    }
    levels.Drop();
    given.Drop();
    if (results)
        DeleteLayeredResults();
    m_global.InitLayerLevels(N);
    m_host.ReloadGeometry(geometry);
}

bool CVerticalDistributionCommand::HoldsLayeredResults() const
{
    for (const std::string& name : orva::ListFolder(orva::Narrow(m_folder), {}, {}, orva::ListKind::Files))
        if (IsLayeredResultName(name))
            return true;
    return false;
}

// Regular files directly inside the case folder, chosen by their names alone.
void CVerticalDistributionCommand::DeleteLayeredResults()
{
    const std::string folder = orva::Narrow(m_folder);
    for (const std::string& name : orva::ListFolder(folder, {}, {}, orva::ListKind::Files))
        if (IsLayeredResultName(name))
            orva::RemoveFile(orva::JoinPath(folder, name));
}
