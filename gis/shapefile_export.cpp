// CFFOrva2d_eem::ExportShapefiles: the project mesh, its boundary, chosen result fields and
// the velocity arrows as four shapefile sets ("_GEO", "_BND", "_FIELD", "_VEL").
#include "gis/shapefile_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/shape_exporter_model.h"
#include "gis/shapefile_set_writer.h"
#include "gis/shapefile_store.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

namespace gis {

namespace {

std::string Folded(std::string name)
{
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// The first `n` bytes of a UTF-8 text, never cutting a character in two.
std::string CutUtf8(const std::string& text, std::size_t n)
{
    if (text.size() <= n)
        return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

}

std::vector<std::string> DbaseColumnNames(const std::vector<std::wstring>& names)
{
    constexpr std::size_t kLength = 10;
    std::vector<std::string> columns;
    auto taken = [&columns](const std::string& name) {
        return std::any_of(columns.begin(), columns.end(),
                           [&](const std::string& c) { return Folded(c) == Folded(name); });
    };
    for (const std::wstring& wide : names) {
        std::string name = CutUtf8(orva::Narrow(wide), kLength);
        for (int n = 1; taken(name); ++n) {
            std::string suffix(1, '_');
            suffix += std::to_string(n);
            name = CutUtf8(orva::Narrow(wide), kLength - suffix.size());
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            name += suffix;
        }
        columns.push_back(name);
    }
    return columns;
}

void FormatDbaseNull(char* field, int width)
{
    std::memset(field, '*', static_cast<std::size_t>(width));
}

void FormatDbaseNumber(char* field, int width, int decimals, double value)
{
    char text[400];
    std::to_chars_result r{};
    if (std::isfinite(value) && std::fabs(value) < 1e300)
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    else
        r.ec = std::errc::value_too_large;
    const std::ptrdiff_t length = r.ptr - text;
    if (r.ec != std::errc() || length > width) {
        FormatDbaseNull(field, width);
        return;
    }
    std::memset(field, ' ', static_cast<std::size_t>(width - length));
    std::memcpy(field + (width - length), text, static_cast<std::size_t>(length));
}

bool ArrowPieces(double x, double y, double u, double v, const ArrowScaling& s, Point2& tip,
                 std::array<Point2, 5>& ends)
{
    const double speed = std::sqrt(u * u + v * v);
    if (!(speed > 1e-15))
        return false;
    const double by = s.scaleToVelocity == 0 ? speed : s.meanSpeed;
    if (!(by > 0))
        return false;
    const double f = s.scaleFactor * s.cellLength / by;
    const Point2 d{u * f, v * f};
    tip = {x + d.x, y + d.y};
    const Point2 p{tip.x + 0.2 * (x - tip.x), tip.y + 0.2 * (y - tip.y)};
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    const double w = 0.2 * length * std::tan(0.349066);
    Point2 barb1, barb2;
    if (length < 1e-10) {
        barb1 = {p.x + w, p.y - w};
        barb2 = {p.x - w, p.y + w};
    } else {
        const double sn = std::min(d.y / length, 1.0), cs = d.x / length;
        barb1 = {p.x + sn * w, p.y - cs * w};
        barb2 = {p.x - sn * w, p.y + cs * w};
    }
    ends = {p, p, barb1, barb2, Point2{x, y}};
    return true;
}

bool ShapefileExportEnabled(const CGlobalData& global)
{
    return global.m_geometryLoaded != 0 && global.m_modelKind != 6;
}

void TellShapefileNotWritten(const std::wstring& shpPath, const std::string& failedPath, const std::string& reason)
{
    const std::wstring text = L"The shape file " + shpPath + L" cannot be written.";
    orva::ShowMessage(failedPath.empty() ? text : orva::WriteFailureText(text, orva::Widen(failedPath), reason),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
}

namespace {

struct Column {
    std::string name;
    char type;  // 'N' whole numbers, 'F' reals
    int width;
    int decimals;
};

// The shapes and records of one set, appended in step: shape k and record k belong together.
class SetRecords {
public:
    SetRecords(CSHPShapeLib& store, int shapeType, int maxVertices, const std::vector<Column>& columns)
        : m_store(store), m_columns(columns)
    {
        std::vector<double> zeros(static_cast<std::size_t>(maxVertices), 0.0);
        const bool measured = shapeType == SHPT_POINTM;
        m_object = SHPCreateObject(shapeType, -1, 0, nullptr, nullptr, maxVertices, zeros.data(), zeros.data(),
                                   nullptr, measured ? zeros.data() : nullptr);
        int offset = 1;  // the deletion flag comes first
        for (const Column& c : columns) {
            m_offsets.push_back(offset);
            offset += c.width;
        }
        m_record.assign(static_cast<std::size_t>(offset), ' ');
    }
    ~SetRecords()
    {
        if (m_object)
            SHPDestroyObject(m_object);
    }
    SetRecords(const SetRecords&) = delete;
    SetRecords& operator=(const SetRecords&) = delete;

    void Vertex(int k, double x, double y, double m = 0.0)
    {
        if (!m_object)
            return;
        m_object->padfX[k] = x;
        m_object->padfY[k] = y;
        if (m_object->padfM)
            m_object->padfM[k] = m;
    }
    void Value(int c, double value)
    {
        const Column& column = m_columns[static_cast<std::size_t>(c)];
        FormatDbaseNumber(Field(c), column.width, column.decimals, value);
    }
    void Null(int c) { FormatDbaseNull(Field(c), m_columns[static_cast<std::size_t>(c)].width); }
    // The shape of `vertices` vertices set before, and the record.
    bool Append(int vertices)
    {
        if (!m_object)
            return false;
        m_object->nVertices = vertices;
        if (m_object->nParts > 0)
            m_object->panPartStart[0] = 0;
        SHPComputeExtents(m_object);
        if (SHPWriteObject(m_store.m_shapeFile, -1, m_object) < 0)
            return false;
        return DBFWriteTuple(m_store.m_table, m_count++, m_record.data()) != 0;
    }

private:
    char* Field(int c) { return &m_record[static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(c)])]; }

    CSHPShapeLib& m_store;
    const std::vector<Column>& m_columns;
    SHPObject* m_object = nullptr;
    std::vector<int> m_offsets;
    std::vector<char> m_record;
    int m_count = 0;
};

// `write` makes the three files of the set `stem` through `store`, which it leaves closed;
// they go to temporary files that are moved over the old set only when all three were
// written in full. False, told, otherwise.
bool WriteThroughTemporaryFiles(const std::wstring& stem, CSHPShapeLib& store, const std::function<bool()>& write)
{
    CShapefileSetWriter files;
    bool ok = false;
    {
        ShapeFileSystemScope scope(files);
        ShapelibErrorLog errors;
        ok = write();
        store.Close();
        ok = ok && errors.Count() == 0;
    }
    ok = ok && !files.Failed() && files.FileCount() == 3 && files.Commit();
    if (!ok) {
        files.Discard();
        TellShapefileNotWritten(stem + L".shp", files.FailedPath(), files.Reason());
    }
    return ok;
}

// One set of the export: `fill` appends its shapes and records; false from it ends the set.
bool WriteSet(const std::wstring& stem, int shapeType, int maxVertices, const std::vector<Column>& columns,
              const std::function<bool(SetRecords&)>& fill)
{
    CSHPShapeLib store;
    return WriteThroughTemporaryFiles(stem, store, [&] {
        bool ok = store.CreateShapefile(stem, shapeType) && store.CreateTable(stem);
        for (const Column& c : columns) {
            if (!ok)
                break;
            const int added = c.type == 'N'
                                  ? DBFAddField(store.m_table, c.name.c_str(), FTInteger, c.width, c.decimals)
                                  : DBFAddNativeFieldType(store.m_table, c.name.c_str(), c.type, c.width, c.decimals);
            ok = added >= 0;
        }
        store.CloseTable();
        ok = ok && store.OpenTableForUpdate(stem);
        if (ok) {
            SetRecords records(store, shapeType, maxVertices, columns);
            ok = fill(records);
        }
        if (store.m_shapeFile)
            SHPWriteHeader(store.m_shapeFile);
        return ok;
    });
}

const double* ValuesOf(CWHFieldSet* fields, const std::wstring& name, int needed)
{
    CWHScalarField* field = fields ? fields->GetScalarField(name) : nullptr;
    if (!field || field->GetValueCount() < needed)
        return nullptr;
    return field->GetValues();
}

}

bool WriteEmptyPointShapefile(CSHPShapeLib& store, const std::wstring& path)
{
    const std::wstring stem = orva::Widen(orva::WithoutExtension(orva::Narrow(path)));
    return WriteThroughTemporaryFiles(stem, store, [&] {
        const bool shapes = store.CreateShapefile(stem, SHPT_POINT);
        if (shapes)
            SHPWriteHeader(store.m_shapeFile);
        return store.CreateTable(stem) && shapes;
    });
}

namespace {

// The corners of a cell; 0 when one of them is no node of the mesh.
int CornerCount(const CWHMeshElement& cell, int nodeCount)
{
    const int corners = std::clamp(cell.m_nodeCount, 0, CWHMeshElement::kMaxNodes);
    for (int k = 0; k < corners; ++k)
        if (cell.m_nodes[k] < 0 || cell.m_nodes[k] >= nodeCount)
            return 0;
    return corners;
}

}

bool WriteMeshCellsSet(const std::wstring& stem, const CWHStructuredMesh& mesh)
{
    const std::vector<Column> columns = {
        {"Node 1", 'N', 9, 0}, {"Node 2", 'N', 9, 0}, {"Node 3", 'N', 9, 0}, {"Node 4", 'N', 9, 0}};
    return WriteSet(stem, SHPT_POLYGON, 5, columns, [&](SetRecords& out) {
        const CWHMeshNode* nodes = mesh.GetNodes();
        const CWHMeshElement* cells = mesh.GetElements();
        for (int e = 0; e < mesh.GetElementCount(); ++e) {
            const CWHMeshElement& cell = cells[e];
            const int corners = CornerCount(cell, mesh.GetNodeCount());
            if (corners < 3)
                continue;
            for (int k = 0; k <= corners; ++k) {
                const CWHMeshNode& n = nodes[cell.m_nodes[k % corners]];
                out.Vertex(k, n.m_x, n.m_y);
            }
            for (int c = 0; c < 4; ++c) {
                if (c < corners)
                    out.Value(c, cell.m_nodes[c] + 1);
                else
                    out.Null(c);
            }
            if (!out.Append(corners + 1))
                return false;
        }
        return true;
    });
}

bool WriteBoundaryEdgesSet(const std::wstring& stem, const CWHStructuredMesh& mesh)
{
    return WriteSet(stem, SHPT_ARC, 2, {{"Node 1", 'N', 9, 0}, {"Node 2", 'N', 9, 0}}, [&](SetRecords& out) {
        const CWHMeshNode* nodes = mesh.GetNodes();
        const CWHMeshElement* cells = mesh.GetElements();
        const int boundary = mesh.GetBoundaryCode();
        for (int e = 0; e < mesh.GetElementCount(); ++e) {
            const CWHMeshElement& cell = cells[e];
            const int corners = CornerCount(cell, mesh.GetNodeCount());
            for (int k = 0; k < corners; ++k) {
                const int a = cell.m_nodes[k], b = cell.m_nodes[(k + 1) % corners];
                if (nodes[a].m_type != boundary || nodes[b].m_type != boundary)
                    continue;
                out.Vertex(0, nodes[a].m_x, nodes[a].m_y);
                out.Vertex(1, nodes[b].m_x, nodes[b].m_y);
                out.Value(0, a + 1);
                out.Value(1, b + 1);
                if (!out.Append(2))
                    return false;
                break;
            }
        }
        return true;
    });
}

bool WriteNodeFieldsSet(const std::wstring& stem, const CWHStructuredMesh& mesh, int nodeCount,
                        const std::vector<std::wstring>& names, const std::vector<const double*>& values,
                        const double* depth)
{
    std::vector<Column> columns;
    for (const std::string& name : DbaseColumnNames(names))
        columns.push_back({name, 'F', 15, 6});
    return WriteSet(stem, SHPT_POINTM, 1, columns, [&](SetRecords& out) {
        const CWHMeshNode* nodes = mesh.GetNodes();
        const int inactive = mesh.GetInactiveCode();
        const int n1 = std::min(nodeCount, mesh.GetNodeCount());
        for (int n = 0; n < n1; ++n) {
            if (nodes[n].m_type == inactive || (depth && depth[n] < 0))
                continue;
            out.Vertex(0, nodes[n].m_x, nodes[n].m_y, !values.empty() && values[0] ? values[0][n] : nodes[n].m_z);
            for (std::size_t c = 0; c < values.size(); ++c) {
                if (values[c])
                    out.Value(static_cast<int>(c), values[c][n]);
                else
                    out.Null(static_cast<int>(c));
            }
            if (!out.Append(1))
                return false;
        }
        return true;
    });
}

bool WriteVelocityArrowsSet(const std::wstring& stem, const CWHStructuredMesh& mesh, int I, int J, const double* u,
                            const double* v, const double* speed, const ArrowScaling& scaling, int iStep, int jStep)
{
    std::vector<Column> columns;
    for (const std::string& name : DbaseColumnNames({L"X Vel (m/s)", L"Y Vel (m/s)", L"Total (m/s)"}))
        columns.push_back({name, 'F', 15, 6});
    return WriteSet(stem, SHPT_ARC, 2, columns, [&](SetRecords& out) {
        if (!u || !v)
            return true;
        const CWHMeshNode* nodes = mesh.GetNodes();
        const int inactive = mesh.GetInactiveCode();
        const int nodeCount = std::min(I * J, mesh.GetNodeCount());
        const int di = std::max(iStep, 1), dj = std::max(jStep, 1);
        for (int j = 0; j < J; j += dj)
            for (int i = 0; i < I; i += di) {
                const int n = i + j * I;
                if (n >= nodeCount || nodes[n].m_type == inactive)
                    continue;
                Point2 tip;
                std::array<Point2, 5> ends;
                if (!ArrowPieces(nodes[n].m_x, nodes[n].m_y, u[n], v[n], scaling, tip, ends))
                    continue;
                out.Value(0, u[n]);
                out.Value(1, v[n]);
                out.Value(2, speed ? speed[n] : std::sqrt(u[n] * u[n] + v[n] * v[n]));
                for (const Point2& end : ends) {
                    out.Vertex(0, tip.x, tip.y);
                    out.Vertex(1, end.x, end.y);
                    if (!out.Append(2))
                        return false;
                }
            }
        return true;
    });
}

}

bool CFFOrva2d_eem::ExportShapefiles(const std::wstring& path, int scaleToVelocity, double cellLength,
                                     double meanSpeed, double scaleFactor, int iStep, int jStep)
{
    std::wstring folder, name;
    SplitPath(path, folder, 0);
    SplitPath(path, name, 1);
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    const std::wstring stem = folder == path ? name : folder + L"/" + name;

    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(m_name) : nullptr;
    if (!mesh)
        return false;
    m_mesh = mesh;
    if (!gis::WriteMeshCellsSet(stem + L"_GEO", *mesh) || !gis::WriteBoundaryEdgesSet(stem + L"_BND", *mesh))
        return false;

    const int nodeCount = std::min(m_ni * m_nj, mesh->GetNodeCount());
    const CGlobalData* g = g_pGlobalData;
    CShapeExporterModel::Results results;
    if (g)
        results = {g->m_flowResultState, g->m_sedimentResultState, g->m_wqResultState, g->m_chemicalResultState,
                   g->m_modelKind, g->m_sedimentTransportMode};
    CShapeExporterModel exporter(results);
    if (orva::RunDialog(exporter) == orva::kDialogOk && !exporter.m_chosen.empty()) {
        CWHFieldSet* projectFields = data->GetFieldSet(m_name);
        std::vector<const double*> values;
        for (const std::wstring& variable : exporter.m_chosen)
            values.push_back(gis::ValuesOf(projectFields, variable, nodeCount));
        const double* depth = gis::ValuesOf(projectFields, L"Water Depth", nodeCount);
        if (!gis::WriteNodeFieldsSet(stem + L"_FIELD", *mesh, nodeCount, exporter.m_chosen, values, depth))
            return false;
    }

    CWHScalarField* u = m_fieldSet ? m_fieldSet->GetScalarField(L"U Velocity (x)") : nullptr;
    CWHScalarField* v = m_fieldSet ? m_fieldSet->GetScalarField(L"V Velocity (y)") : nullptr;
    CWHScalarField* speed = m_fieldSet ? m_fieldSet->GetScalarField(L"Velocity Magnitude") : nullptr;
    if (m_fieldSlots.size() > 10) {
        m_fieldSlots[8] = u;
        m_fieldSlots[9] = v;
        m_fieldSlots[10] = speed;
    }
    if (!u || !v)
        return true;
    const gis::ArrowScaling scaling{scaleToVelocity, cellLength, meanSpeed, scaleFactor};
    return gis::WriteVelocityArrowsSet(stem + L"_VEL", *mesh, m_ni, m_nj, gis::ValuesOf(m_fieldSet, L"U Velocity (x)", nodeCount),
                                       gis::ValuesOf(m_fieldSet, L"V Velocity (y)", nodeCount),
                                       gis::ValuesOf(m_fieldSet, L"Velocity Magnitude", nodeCount), scaling, iStep, jStep);
}
