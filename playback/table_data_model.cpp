#include "playback/table_data_model.h"

#include <algorithm>

#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"
#include "results_flow/export_text_file.h"

std::vector<std::wstring> CTableDataModel::SourceNames(int modelKind)
{
    std::vector<std::wstring> names{L"Initial Conditions", L"Flow Results", L"Sediment Results"};
    if (modelKind != 6 && modelKind != 7)
        names.insert(names.end(), {L"Water Quality Results", L"Chemical Results", L"Wave Results",
                                   L"Coast Sediment Results", L"Coast Max Results"});
    return names;
}

std::wstring CTableDataModel::MissingResultsMessage(int source)
{
    switch (source) {
    case kFlowResults: return L"Flow results are not available !";
    case kSedimentResults: return L"Sediment results are not available !";
    case kWaterQualityResults: return L"Water quality results are not available !";
    case kChemicalResults: return L"Chemical results are not available !";
    case kWaveResults: return L"Wave results are not available !";
    case kCoastSedimentResults: return L"Coast Sediment results are not available !";
    default: return L"";
    }
}

TableDataSettings TableDataSettings::Of(const CGlobalData& g, int planePosition)
{
    TableDataSettings s;
    s.modelKind = g.m_modelKind;
    s.bedLayerCount = g.m_bedLayerCount;
    s.sizeClassCount = g.m_sizeClassCount;
    s.chemicalBedLayerCount = g.m_chemicalBedLayerCount;
    s.georef = g.m_georef;
    s.coastMaximaHasWaves = g.m_coastMaxHasWaves != 0;
    s.coastMaximaHasBedChanges = g.m_coastMaxHasSediment != 0;
    s.planePosition = planePosition;
    return s;
}

bool CTableDataModel::ResultsLoaded(int source, const CGlobalData& g)
{
    const bool is3D = g.m_modelKind == 6;
    switch (source) {
    case kFlowResults: return (is3D ? g.m_flow3dResultState : g.m_flowResultState) != 0;
    case kSedimentResults: return (is3D ? g.m_sediment3dResultState : g.m_sedimentResultState) != 0;
    case kWaterQualityResults: return g.m_wqResultState != 0;
    case kChemicalResults: return g.m_chemicalResultState != 0;
    case kWaveResults: return g.m_waveResultState != 0;
    case kCoastSedimentResults: return g.m_coastSedimentResultState != 0;
    default: return true;
    }
}

const CWHStructuredMesh* CTableDataModel::TableMesh(CWHDataSet& set, const std::wstring& projectKey,
                                                    const TableDataSettings& settings)
{
    if (settings.modelKind == 6)
        return set.GetStructuredMesh(L"Mesh_IJ_" + std::to_wstring(settings.planePosition - 1));
    return set.GetStructuredMesh(projectKey);
}

std::wstring CTableDataModel::Slice(const wchar_t* stem) const
{
    return stem + (L"_IJ_" + std::to_wstring(m_settings.planePosition - 1));
}

void CTableDataModel::Attach(const CWHStructuredMesh* mesh, CWHFieldSet* fields, const TableDataSettings& settings)
{
    m_mesh = mesh;
    m_fields = fields;
    m_settings = settings;
    SetSource(m_source);
}

void CTableDataModel::SetSource(int source)
{
    m_source = source;
    BuildColumns();
    for (Column& column : m_columns) {
        const bool looksUp = column.value == Value::Field || column.value == Value::FieldOrNodeZ;
        column.resolved = looksUp ? Resolve(column.field, column.component) : nullptr;
        column.exportResolved = column.exportField.empty() ? nullptr : Resolve(column.exportField, -1);
    }
}

const CWHScalarField* CTableDataModel::Resolve(const std::wstring& field, int component) const
{
    if (!m_fields || field.empty())
        return nullptr;
    if (component < 0)
        return m_fields->GetScalarField(field);
    CWHVectorField* vector = m_fields->GetVectorField(field);
    return vector ? vector->GetComponentAt(component) : nullptr;
}

void CTableDataModel::Add(std::wstring name, std::wstring unit, std::wstring label, std::wstring field, int component)
{
    Column column;
    column.name = std::move(name);
    column.unit = std::move(unit);
    column.label = std::move(label);
    column.field = std::move(field);
    column.component = component;
    column.value = column.field.empty() ? Value::Empty : Value::Field;
    m_columns.push_back(std::move(column));
}

void CTableDataModel::AddBlank()
{
    Add(L"", L"", L"", L"");
    m_columns.back().exported = false;
}

void CTableDataModel::Add3DFlowColumns()
{
    Add(L"Z Coordinate", L"(m)", L"Z_Coordinate_(m)", Slice(L"Initial Bed Elevation"));
    Add(L"U Velocity (x)", L"(m/s)", L"U_Velocity_(m/s)", Slice(L"U Velocity (x)"));
    Add(L"V Velocity (y)", L"(m/s)", L"V_Velocity_(m/s)", Slice(L"V Velocity (y)"));
    Add(L"W Velocity (z)", L"(m/s)", L"W_Velocity_(m/s)", Slice(L"W Velocity (z)"));
    Add(L"Eddy Viscosity", L"(m^2/s)", L"Eddy_Viscosity_(m^2/s)", Slice(L"Eddy Viscosity"));
    Add(L"Concentration", L"(mg/l)", L"Concentration_(mg/l)", Slice(L"Concentration"));
    Add(L"Pressure", L"(Pa)", L"Pressure_(Pa)", Slice(L"Pressure"));
    AddBlank();
}

void CTableDataModel::BuildColumns()
{
    m_columns.clear();
    m_gridColumns = -1;
    Add(L"Name", L"Unit", L"", L"");
    m_columns.back().exported = false;
    Add(L"X Coordinate", L"(m)", L"X_Coordinate_(m)", L"");
    Add(L"Y Coordinate", L"(m)", L"Y_Coordinate_(m)", L"");
    const int kind = m_settings.modelKind;
    const auto n = [](const wchar_t* text, int k) { return text + std::to_wstring(k); };
    switch (m_source) {
    case kInitialConditions: {
        if (kind == 6) {
            Add(L"Z Coordinate", L"(m)", L"Z_Coordinate_(m)", Slice(L"Initial Bed Elevation"));
            break;
        }
        Add(L"Flw Bed Elevation", L"(m)", L"Bed_Elevation_(m)", L"");
        m_columns.back().value = Value::NodeZ;
        Add(L"Water Surface", L"(m)", L"Water_Surface_(m)", L"Initial Water Surface");
        Add(L"Bed Roughness", L"", L"Bed_Roughness", L"Bed Roughness");
        Add(L"Erodibility", L"", L"Bed_Erodibility", L"Bed Erodibility");
        Add(L"Max Deposition Limit", L"(m)", L"Max_Deposition_(m)", L"Maximum Deposition Thickness");
        if (kind == 7) {
            // The grid shows 0 for these two and ends before the erosion limit, which the
            // export still writes; the export writes the stored values.
            for (std::size_t k = m_columns.size() - 2; k < m_columns.size(); ++k) {
                m_columns[k].exportField = m_columns[k].field;
                m_columns[k].value = Value::Zero;
            }
            EndOfGrid();
        }
        Add(L"Max Erosion Limit", L"(m)", L"Max_Erosion_(m)", L"Maximum Erosion Thickness");
        if (kind == 7)
            break;
        for (int k = 1; k <= m_settings.bedLayerCount; ++k)
            Add(n(L"Layer-", k) + L"_Thickness", L"", n(L"Layer-", k) + L"_Thickness", L"Layer Thickness", k - 1);
        for (int k = 1; k <= m_settings.bedLayerCount; ++k)
            Add(n(L"Layer-", k) + L"_Sample", L"", n(L"Layer-", k) + L"_Sample", L"Layer Sample", k - 1);
        break;
    }
    case kFlowResults: {
        if (kind == 6) {
            Add3DFlowColumns();
            break;
        }
        // The results' own bed, in the grid as in the export; the mesh's bed without one.
        Add(L"Flw Bed Elevation", L"(m)", L"Bed_Elevation_(m)", L"Flw Bed Elevation");
        m_columns.back().value = Value::FieldOrNodeZ;
        Add(L"Water Surface", L"(m)", L"Water_Surface_(m)", L"Water Surface");
        Add(L"U Velocity (x)", L"(m/s)", L"U_Velocity_(m/s)", L"U Velocity (x)");
        Add(L"V Velocity (y)", L"(m/s)", L"V_Velocity_(m/s)", L"V Velocity (y)");
        Add(L"Velocity Magnitude", L"(m/s)", L"Velocity_Magnitude_(m/s)", L"Velocity Magnitude");
        Add(L"U Specific Discharge", L"(m^2/s)", L"U_Specific_Discharge_(m^2/s)", L"U Specific Discharge");
        Add(L"V Specific Discharge", L"(m^2/s)", L"V_Specific_Discharge_(m^2/s)", L"V Specific Discharge");
        Add(L"Total Specific Discharge", L"(m^2/s)", L"Total_Specific_Discharge_(m^2/s)", L"Total Specific Discharge");
        if (kind == 3 || kind == 4) {
            Add(L"Peak Velocity", L"(m/s)", L"Peak_Velocity(m/s)", L"Peak Velocity");
            Add(L"Peak POint Discharge", L"(m^2/s)", L"Peak_Point_Discharge(m^2/s)", L"Peak Point Discharge");
            Add(L"Arrival Time", L"(s)", L"Arrival_Time(s)", L"Arrival Time");
            Add(L"Peak Water Depth", L"(m)", L"Peak_Water_Depth(m)", L"Peak Water Depth");
        } else {
            Add(L"X Shear Stress", L"(N/m^2)", L"X_Shear_Stress_(N/m^2)", L"X Shear Stress");
            Add(L"Y Shear Stress", L"(N/m^2)", L"Y_Shear_Stress_(N/m^2)", L"Y Shear Stress");
            Add(L"Total Shear Stress", L"(N/m^2)", L"Total_Shear_Stress_(N/m^2)", L"Total Shear Stress");
            Add(L"Eddy Viscosity", L"(m^2/s)", L"Eddy_Viscosity_(m^2/s)", L"Eddy Viscosity");
        }
        Add(L"Froude Number", L"", L"Froude_Number)", L"Froude Number");
        break;
    }
    case kSedimentResults: {
        const int classes = m_settings.sizeClassCount;
        Add(L"Bed Elevation", L"(m)", L"Final_Bed_Elevation_(m)", L"Bed Elevation");
        Add(L"Bed Change", L"(m)", L"Bed_Change_(m)", L"Bed Change");
        Add(L"D50 Distribution", L"(m)", L"D50_Distribution (m)", L"D50 Distribution");
        Add(L"Suspendedload Concentration", L"(kg/m^3)", L"Suspendedload_Concentration_(kg/m^3)",
            L"Suspended Load Concentration");
        m_columns.back().exported = kind != 6;
        Add(L"Bedload Transport Rate", L"(kg/m/s)", L"Bedload_Transport_Rate_(kg/m/s)", L"Bed Load Transport Rate");
        // The 3D kind's class concentrations are its IJ plane's, as its results hold them.
        const std::wstring fractional = kind == 6 ? Slice(L"Suspended Load Fractional Concentration")
                                                  : L"Suspended Load Fractional Concentration";
        for (int k = 1; k <= classes; ++k)
            Add(n(L"Sus. Concentration Class-", k), L"(kg/m^3)", n(L"Sus_Concentration_Class-", k), fractional, k - 1);
        for (int k = 1; k <= classes; ++k) {
            Add(n(L"Bed. Transport Rate Class-", k), L"(kg/m/s)", n(L"Bedload_Transport_Rate_Class-", k),
                L"Bed Load Fractional Transport Rate", k - 1);
            m_columns.back().exported = kind != 6;
        }
        if (kind == 6) {
            for (int k = 1; k <= 2 * classes; ++k)
                AddBlank();
            break;
        }
        for (int k = 1; k <= classes; ++k)
            Add(n(L"Ini. Bed Composition Class-", k), L"", n(L"Ini_Bed_Composition_Class-", k),
                L"Initial Bed Composition", k - 1);
        for (int k = 1; k <= classes; ++k)
            Add(n(L"Final Bed Composition Class-", k), L"", n(L"Final_Bed_Composition_Class-", k),
                L"Final Bed Composition", k - 1);
        break;
    }
    case kWaterQualityResults: {
        const struct {
            const wchar_t *name, *unit, *label;
        } constituents[] = {
            {L"Ammonia Nitrogen (NH3)", L"(mg/l)", L"Ammonia_Nitrogen_(NH3)_(mg/l)"},
            {L"Nitrate Nitrogen (NO3)", L"(mg/l)", L"Nitrate_Nitrogen_(NO3)_(mg/l)"},
            {L"Inorganic Phosphorus (PO4)", L"(mg/l)", L"Inorganic_Phosphorus_(PO4)_(mg/l)"},
            {L"Phytoplankton (PHYTO)", L"(mg C/l)", L"Phytoplankton_(PHYTO)_(mg_C/l)"},
            {L"Carbonaceous BOD (CBOD)", L"(mg/l)", L"Carbonaceous_BOD_(CBOD)_(mg/l)"},
            {L"Dissolved Oxygen (DO)", L"(mg/l)", L"Dissolved_Oxygen_(DO)_(mg/l)"},
            {L"Organic Nitrogen (ON)", L"(mg/l)", L"Organic_Nitrogen_(ON)_(mg/l)"},
            {L"Organic Phosphorus (OP)", L"(mg/l)", L"Organic_Phosphorus_(OP)_(mg/l)"}};
        for (const auto& c : constituents)
            Add(c.name, c.unit, c.label, c.name);
        break;
    }
    case kChemicalResults: {
        Add(L"Concentration in mg/l (water)", L"(mg/l)", L"Concentration_in_mg/l_(water)",
            L"Concentration in mg/l (water)");
        Add(L"Dissolved Fraction (water)", L"", L"Dissolved_Fraction_(water)", L"Dissolved Fraction (water)");
        Add(L"Particulate Fraction (water)", L"", L"Particulate_Fraction_(water)", L"Particulate Fraction (water)");
        // The column keeps its name; its values are the water source term the reader makes.
        Add(L"Apparent Decay Rate in mg/l/s (water)", L"(mg/l/s)", L"Concentration_in_mg/l/s_(water)",
            display_name::kSourceTermsWater);
        Add(L"Dissolved Fraction (bed)", L"", L"Dissolved_Fraction_(bed)", L"Dissolved Fraction (bed)");
        Add(L"Particulate Fraction (bed)", L"", L"Particulate_Fraction_(bed)", L"Particulate Fraction (bed)");
        const struct {
            const wchar_t *field, *unit;
        } layered[] = {{L"Concentration in mg/l (bed)", L"(mg/l)"},
                       {L"Concentration in mg/kg (bed)", L"(mg/kg)"},
                       {L"Source Terms in mg/l/s (bed)", L"mg/l/s"}};
        for (const auto& group : layered)
            for (int k = 1; k <= m_settings.chemicalBedLayerCount; ++k) {
                const std::wstring name = group.field + n(L"-Lay_", k);
                Add(name, group.unit, name, group.field, k - 1);
            }
        break;
    }
    case kWaveResults:
        Add(L"Bed Elevation", L"(m)", L"Bed_Elevation_(m)", L"Flw Bed Elevation");
        Add(L"Significant Wave Height", L"(m)", L"Significant_Wave_Height_(m)", L"Significant Wave Height");
        Add(L"Significant Wave Period", L"(s)", L"Significant_Wave_Period_(s)", L"Significant Wave Period");
        break;
    case kCoastSedimentResults:
        Add(L"Bed Elevation", L"(m)", L"Bed_Elevation_(m)", L"Flw Bed Elevation");
        Add(L"X Sediment Transport Rate", L"(m^2/s)", L"X_Sed_Trans_Rate_(m^2/s)", L"X Sediment Transport Rate");
        Add(L"Y Sediment Transport Rate", L"(m^2/s)", L"Y_Sed_Trans_Rate_(m^2/s)", L"Y Sediment Transport Rate");
        Add(L"Total Sediment Transport Rate", L"(m^2/s)", L"Total_Sed_Trans_Rate_(m^2/s)",
            L"Total Sediment Transport Rate");
        Add(L"Bed Changes", L"(m)", L"Bed_Changes_(m)", L"Bed Changes");
        break;
    case kCoastMaxResults: {
        Add(L"Bed Elevation", L"(m)", L"Bed_Elevation_(m)", L"Flw Bed Elevation");
        Add(L"Max Water Surface", L"(m)", L"Max_Water_Surface_(m)", L"Max Water Surface");
        Add(L"Max Water Depth", L"(m)", L"Max_Water_Depth", L"Max Water Depth");
        // A group the file did not hold keeps its place, blank and unexported.
        const auto group = [this](bool present, std::initializer_list<std::array<const wchar_t*, 3>> columns) {
            for (const auto& c : columns) {
                if (present) {
                    Add(c[0], c[1], c[2], c[0]);
                } else {
                    Add(L"  ", L"", L"", L"");
                    m_columns.back().exported = false;
                }
            }
        };
        group(m_settings.coastMaximaHasWaves,
              {{L"Max Significant Wave Height", L"(m)", L"Max_Signi_Wave_Height_(m)"},
               {L"Max Significant Wave Period", L"(s)", L"Max_Signi_Wave_Period_(s)"}});
        group(m_settings.coastMaximaHasBedChanges,
              {{L"Max Deposition", L"(m)", L"Max_Deposition_(m)"}, {L"Max Erosion", L"(m)", L"Max_Erosion_(m)"}});
        break;
    }
    default: break;
    }
    if (m_gridColumns < 0)
        EndOfGrid();
}

int CTableDataModel::RowCount() const
{
    return m_mesh ? m_mesh->GetI() * m_mesh->GetJ() + 2 : 2;
}

void CTableDataModel::Coordinates(int node, bool georeferenced, double& x, double& y) const
{
    const CWHMeshNode* p = m_mesh ? m_mesh->GetNode(node) : nullptr;
    x = p ? p->m_x : 0.0;
    y = p ? p->m_y : 0.0;
    if (georeferenced) {
        const auto& g = m_settings.georef;
        const double gx = x * g[2] - y * g[3] + g[0];
        y = x * g[3] + y * g[2] + g[1];
        x = gx;
    }
}

double CTableDataModel::ColumnValue(const Column& column, int node, bool forExport) const
{
    if (forExport && column.exportResolved)
        return column.exportResolved->GetValue(node);
    switch (column.value) {
    case Value::NodeZ: {
        const CWHMeshNode* p = m_mesh ? m_mesh->GetNode(node) : nullptr;
        return p ? p->m_z : 0.0;
    }
    case Value::Field: return column.resolved ? column.resolved->GetValue(node) : 0.0;
    case Value::FieldOrNodeZ: {
        if (column.resolved)
            return column.resolved->GetValue(node);
        const CWHMeshNode* p = m_mesh ? m_mesh->GetNode(node) : nullptr;
        return p ? p->m_z : 0.0;
    }
    default: return 0.0;
    }
}

namespace {

std::wstring Number(double value)
{
    const std::string text = orva::FormatDefault(value);
    return std::wstring(text.begin(), text.end());
}

}

std::wstring CTableDataModel::CellText(int row, int column) const
{
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
        return L"";
    const Column& c = m_columns[static_cast<std::size_t>(column)];
    if (row == 0)
        return c.name;
    if (row == 1)
        return c.unit;
    const int node = row - 2;
    if (column == 0)
        return std::to_wstring(row - 1);
    if (column > 2 && c.value == Value::Empty)
        return L"";
    const CWHMeshNode* p = m_mesh ? m_mesh->GetNode(node) : nullptr;
    if (p && p->m_type == m_mesh->GetInactiveCode())
        return L"0";
    if (column <= 2) {
        double x, y;
        Coordinates(node, GridGeoreferenced(), x, y);
        return Number(column == 1 ? x : y);
    }
    return Number(ColumnValue(c, node, false));
}

bool CTableDataModel::ExportEndsWithTab() const
{
    return (m_source == kInitialConditions && m_settings.modelKind != 6) || m_source == kSedimentResults ||
           m_source == kChemicalResults;
}

void CTableDataModel::AppendNodeLines(std::string& text, int first, int end,
                                      const std::vector<const Column*>& columns) const
{
    const bool trailingTab = ExportEndsWithTab(), georeferenced = ExportGeoreferenced();
    orva::NumberWriter out(text);
    for (int node = first; node < end; ++node) {
        double x, y;
        Coordinates(node, georeferenced, x, y);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            out.Scientific(k == 0 ? x : k == 1 ? y : ColumnValue(*columns[k], node, true), 8);
            if (trailingTab || k + 1 < columns.size())
                out.Char('\t');
        }
        out.Char('\n');
    }
}

bool CTableDataModel::Export(const std::wstring& path) const
{
    CExportTextFile file;
    if (!file.Open(path))
        return false;
    const int ni = m_mesh ? m_mesh->GetI() : 0, nj = m_mesh ? m_mesh->GetJ() : 0;
    std::string& text = file.Text();
    text += "Imax = " + std::to_string(ni) + "   Jmax = " + std::to_string(nj) + "\n";
    std::vector<const Column*> columns;
    for (const Column& c : m_columns)
        if (c.exported)
            columns.push_back(&c);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        text += orva::Narrow(columns[k]->label);
        if (ExportEndsWithTab() || k + 1 < columns.size())
            text += '\t';
    }
    text += '\n';
    // In rounds of nodes, so the text held at once stays small however large the mesh.
    constexpr int kRoundNodes = 1 << 16;
    const int count = ni * nj;
    for (int first = 0; first < count; first += kRoundNodes) {
        const int round = std::min(kRoundNodes, count - first);
        file.FormatInOrder(static_cast<std::size_t>(round), [&](std::size_t begin, std::size_t end, std::string& lines) {
            AppendNodeLines(lines, first + static_cast<int>(begin), first + static_cast<int>(end), columns);
        });
    }
    return file.Commit();
}
