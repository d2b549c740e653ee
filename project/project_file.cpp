/*
 * Writes and reads the project file, an XML document of paths, display settings and run choices.
 * For saving, BuildProjectEntries lays the content out through EntryWriter as a flat list of open,
 * attribute and close entries, and CMyXML::Save turns that list into a tree and replaces the file
 * atomically. For loading, CMyXML::Open parses the file and ReadProjectContent looks values up by
 * section, key and attribute. The two directions share no table of names, so a name changed in one
 * has to be changed in the other. The entry count has to be set before entries are put, and Save
 * empties the list.
 */
#include "project/project_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>

#include <pugixml.hpp>

#include "datastore/contour_levels.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace {

// Both the writer and the lookups start from this element, so a new name would make existing
// project files read as empty.
const wchar_t* const kRoot = L"ORVA_GUI_Project";
bool IsNameStart(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' || c > 127;
}

// Digits, '-' and '.' are allowed after the first position only: "2D" fails as a name and "D2"
// passes.
bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

// std::from_chars neither skips white space nor takes a plus sign, so both are removed here. "
// +12" becomes "12"; in "+-5" the plus stays, which makes the number parse fail instead of reading
// -5.
std::string_view SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text[0] == '+' && (text.size() < 2 || text[1] != '-'))
        text.remove_prefix(1);
    return text;
}

// A missing level needs no test in between: pugixml gives a null node, whose children are null
// nodes too. Where siblings share a name, the first one is taken.
pugi::xml_node SectionOf(const pugi::xml_document& doc, const std::wstring& level1, const std::wstring& level2,
                         const std::wstring& level3)
{
    return doc.child(orva::Narrow(level1).c_str())
        .child(orva::Narrow(level2).c_str())
        .child(orva::Narrow(level3).c_str());
}

// The entry list is written position by position, as the table of the format lays it out.
class EntryWriter {
public:
    // Positions start at 0 and rise by one with each entry, so one writer has to lay out the
    // complete list, after SetEntryCount has made room for it.
    explicit EntryWriter(CMyXML& xml) : m_xml(xml) {}
    void Open(const std::wstring& tag) { Put(CMyXML::kOpen, tag, L""); }
    void Close() { Put(CMyXML::kClose, L"", L""); }
    void Attribute(const std::wstring& name, const std::wstring& value) { Put(CMyXML::kAttribute, name, value); }
    void End() { Put(CMyXML::kEnd, L"", L""); }

    // An item of one value attribute under a key attribute.
    void Item(const std::wstring& element, const std::wstring& keyAttr, const std::wstring& key,
              const std::wstring& attr, const std::wstring& value)
    {
        // An item takes four entries (open, two attributes, close), which is the 4 in
        // ProjectEntryCount.
        Open(element);
        Attribute(keyAttr, key);
        Attribute(attr, value);
        Close();
    }
    void Flag(const std::wstring& property, int value) { Item(L"Draw", L"Property", property, L"Value", Int(value)); }
    void Real(const std::wstring& property, const std::wstring& attr, double value)
    {
        Item(L"Draw", L"Property", property, attr, RealText(value));
    }
    void Pair(const std::wstring& property, const std::wstring& a, double va, const std::wstring& b, double vb)
    {
        Open(L"Draw");
        Attribute(L"Property", property);
        Attribute(a, RealText(va));
        Attribute(b, RealText(vb));
        Close();
    }
    // Red sits in the lowest byte: 0xFF8040 is written as Red 64, Green 128 and Blue 255.
    void Colour(const std::wstring& keyAttr, const std::wstring& key, ProjectColour c)
    {
        Open(L"Draw");
        Attribute(keyAttr, key);
        Attribute(L"Red", Int(static_cast<int>(c & 0xFFu)));
        Attribute(L"Green", Int(static_cast<int>((c >> 8) & 0xFFu)));
        Attribute(L"Blue", Int(static_cast<int>((c >> 16) & 0xFFu)));
        Close();
    }
    static std::wstring Int(int value) { return orva::Widen(orva::FormatInt(value)); }
    int Position() const { return m_position; }

private:
    void Put(int kind, const std::wstring& tag, const std::wstring& value) { m_xml.SetEntry(m_position++, kind, tag, value); }

    CMyXML& m_xml;
    int m_position = 0;
};

// Value lookups under one project element.
class ProjectValueReader {
public:
    // Keeps a reference to the document, which has to outlive the reader; the element name is
    // copied.
    ProjectValueReader(const CMyXML& xml, const std::wstring& element) : m_xml(xml), m_element(element) {}
    std::wstring Text(const std::wstring& section, const std::wstring& keyAttr, const std::wstring& key,
                      const std::wstring& attr) const
    {
        return m_xml.GetValue(kRoot, m_element, section, keyAttr, key, attr, 1);
    }
    // For elements without a key attribute, such as the two Size elements of VIEW, which are told
    // apart by the attributes they carry.
    std::wstring ByPresence(const std::wstring& section, const std::wstring& attr) const
    {
        return m_xml.GetValue(kRoot, m_element, section, L"", L"", attr, 0);
    }
    double Real(const std::wstring& section, const std::wstring& property, const std::wstring& attr = L"Value") const
    {
        return LeadingReal(Text(section, L"Property", property, attr));
    }
    int Int(const std::wstring& section, const std::wstring& property) const
    {
        return LeadingInt(Text(section, L"Property", property, L"Value"));
    }
    // Puts back together what EntryWriter::Colour split: 64 | (128 << 8) | (255 << 16) is
    // 0xFF8040. The mask keeps a number outside 0 to 255 from spilling into the neighbouring byte,
    // and a missing colour reads as 0, black.
    ProjectColour Colour(const std::wstring& section, const std::wstring& keyAttr, const std::wstring& key) const
    {
        const auto byte = [&](const wchar_t* attr) {
            return static_cast<ProjectColour>(LeadingInt(Text(section, keyAttr, key, attr)) & 0xFF);
        };
        return byte(L"Red") | (byte(L"Green") << 8) | (byte(L"Blue") << 16);
    }
    int Items(const std::wstring& section) const { return m_xml.ItemCount(kRoot, m_element, section); }

private:
    const CMyXML& m_xml;
    std::wstring m_element;
};

}

CMyXML::CMyXML() = default;
CMyXML::~CMyXML() = default;

// One slot more than the count is reserved for the final kEnd entry, which Save does not visit.
// Entries of an earlier list are dropped.
void CMyXML::SetEntryCount(int n)
{
    m_entries.clear();
    m_count = std::max(n, 0);
    m_entries.resize(static_cast<std::size_t>(m_count) + 1);
}

// Positions outside the reserved slots are ignored without a sign to the caller, so a count that
// is too small loses the tail of the list.
void CMyXML::SetEntry(int i, int kind, const std::wstring& tag, const std::wstring& value)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_entries.size())
        return;
    m_entries[static_cast<std::size_t>(i)] = Entry{kind, tag, value};
}

// Walks the list with `current` as the innermost open element: an open entry descends into a new
// child, a close entry climbs back to the parent, and an attribute lands on the element where the
// walk stands.
bool CMyXML::Save(const std::wstring& path, std::string* error, std::string* reason)
{
    pugi::xml_document doc;
    pugi::xml_node current = doc;
    const std::size_t last = std::min(static_cast<std::size_t>(m_count), m_entries.size());
    std::wstring refused;
    for (std::size_t i = 0; i < last && refused.empty(); ++i) {
        const Entry& e = m_entries[i];
        if (e.kind == kOpen) {
            if (!IsXmlName(e.tag))
                refused = e.tag;
            else
                current = current.append_child(orva::Narrow(e.tag).c_str());
        } else if (e.kind == kClose) {
            // A surplus close entry stays at the document instead of climbing to a null node,
            // where later elements would be lost.
            if (current != doc)
                current = current.parent();
        } else if (e.kind == kAttribute) {
            // An attribute needs an open element to belong to, so one at document level stops the
            // save just as a bad name does.
            if (!IsXmlName(e.tag) || current == doc)
                refused = e.tag;
            else
                current.append_attribute(orva::Narrow(e.tag).c_str()).set_value(orva::Narrow(e.value).c_str());
        }
    }
    // The list is spent whether or not the save works; another attempt has to build it again.
    m_entries.clear();
    m_count = 0;
    // A document cut at a name XML refuses would lose what the user saved; the old file
    // stays instead and the caller says why.
    if (!refused.empty()) {
        if (error) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on a literal + string&& chain
            // (GCC bug 105329).
            error->assign(1, '"');
            error->append(orva::Narrow(refused));
            error->append("\" is not a name XML allows");
        }
        if (reason && error)
            *reason = *error;
        return false;
    }

    // Raw format puts no line breaks or indentation between the elements, and the XML declaration
    // is left out. The text is complete in memory before the file is touched.
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return orva::WriteFileAtomically(orva::Narrow(path), text.str(), error, reason);
}

// Drops the earlier document before the first test, so after a failed Open the lookups give empty
// text and zero counts, not values of the previous file. m_openError then holds the reason.
bool CMyXML::Open(const std::wstring& path)
{
    m_path = path;
    m_openError.clear();
    m_document.reset();
    const std::string narrow = orva::Narrow(path);
    if (!orva::IsRegularFile(narrow)) {
        m_openError = orva::PathExists(narrow) ? L"it is not a regular file" : L"it does not exist";
        return false;
    }
    // Read as every named file is read: a file swapped for a FIFO since the check above
    // must not block.
    std::string text;
    if (!orva::ReadWholeFile(narrow, text)) {
        m_openError = L"it cannot be read";
        return false;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        m_openError = orva::Widen(result.description());
        // The offset is a place in the text, so it is added for parse errors and left out for file
        // and memory failures.
        if (result.status != pugi::status_file_not_found && result.status != pugi::status_io_error &&
            result.status != pugi::status_out_of_memory)
            m_openError += L" at byte " + std::to_wstring(result.offset);
        return false;
    }
    if (!doc->document_element()) {
        m_openError = L"it holds no XML element";
        return false;
    }
    m_document = std::move(doc);
    return true;
}

// Element names below the section are not compared; the attributes alone select an item. A missing
// document, section, item or attribute gives the same empty text, so the caller cannot tell these
// cases apart.
std::wstring CMyXML::GetValue(const std::wstring& level1, const std::wstring& level2, const std::wstring& level3,
                              const std::wstring& keyAttr, const std::wstring& keyText, const std::wstring& attr,
                              int byKey) const
{
    if (!m_document)
        return {};
    const pugi::xml_node section = SectionOf(*m_document, level1, level2, level3);
    if (!section)
        return {};
    const std::string key = orva::Narrow(keyAttr), keyValue = orva::Narrow(keyText), name = orva::Narrow(attr);
    for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (byKey != 0) {
            const pugi::xml_attribute k = child.attribute(key.c_str());
            if (!k || keyValue != k.value())
                continue;
            // The first item with the right key settles the answer: if it lacks the attribute the
            // result is empty, and later items with the same key are not looked at.
            return orva::Widen(child.attribute(name.c_str()).value());
        }
        // Without a key the first item that carries the attribute wins, so a search for YMIN
        // passes over the Size element holding XMIN and XMAX and ends at the next.
        if (const pugi::xml_attribute a = child.attribute(name.c_str()))
            return orva::Widen(a.value());
    }
    return {};
}

int CMyXML::ItemCount(const std::wstring& level1, const std::wstring& level2, const std::wstring& level3) const
{
    if (!m_document)
        return 0;
    int count = 0;
    // A missing section is a null node without children and counts 0; text and comments are passed
    // over.
    for (pugi::xml_node child : SectionOf(*m_document, level1, level2, level3).children())
        if (child.type() == pugi::node_element)
            ++count;
    return count;
}

bool IsXmlName(const std::wstring& name)
{
    if (name.empty() || !IsNameStart(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), IsNameChar);
}

// "Pier's" gives "Project_Pier_s", while a name with a parenthesis, such as "Demo(2)", gives plain
// "Project". Different names can share an element name, so the project name cannot be recovered
// from it.
std::wstring ProjectElementName(const std::wstring& projectName)
{
    if (projectName.find_first_of(L"()") != std::wstring::npos)
        return L"Project";
    // Any other name a file may carry (an apostrophe, a quote, an ampersand) becomes a name
    // XML accepts; writer and reader both come here, so the file reads back.
    std::wstring element = L"Project_" + projectName;
    // Index 8 is the first character after "Project_", whose own characters are already valid.
    for (std::size_t i = 8; i < element.size(); ++i)
        if (!IsNameChar(element[i]))
            element[i] = L'_';
    return element;
}

// Runs of blanks become one underscore and blanks at either end vanish: " a  b " gives "a_b", and
// a source of blanks alone gives empty text. Without a blank the target is left as it was, so the
// caller has to fill it beforehand, as WithoutBlanks does.
void ReplaceBlanks(const std::wstring& source, std::wstring& target)
{
    if (source.find(L' ') == std::wstring::npos)
        return;
    // Built in a string of its own, so source and target may be the same object.
    std::wstring joined;
    std::size_t i = 0;
    while (i < source.size()) {
        while (i < source.size() && source[i] == L' ')
            ++i;
        const std::size_t start = i;
        while (i < source.size() && source[i] != L' ')
            ++i;
        if (i > start) {
            if (!joined.empty())
                joined += L'_';
            joined.append(source, start, i - start);
        }
    }
    target = joined;
}

std::wstring WithoutBlanks(const std::wstring& name)
{
    std::wstring result = name;
    ReplaceBlanks(name, result);
    return result;
}

std::wstring RealText(double value)
{
    return orva::Widen(orva::FormatDefault(value));
}

// Reads the number at the front and ignores what follows: "12.5 m" gives 12.5. Text without a
// number and a value out of the range of a double both give 0. from_chars does not depend on the
// locale, so the decimal sign is a point.
double LeadingReal(const std::wstring& text)
{
    const std::string narrow = orva::Narrow(text);
    const std::string_view rest = SkipBlanks(narrow);
    double value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// "12.7" gives 12, as reading stops at the point. "3000000000" fits a long long and is clamped to
// 2147483647. A number of twenty nines fits neither type and goes to INT_MAX, or to INT_MIN with a
// minus in front.
int LeadingInt(const std::wstring& text)
{
    const std::string narrow = orva::Narrow(text);
    const std::string_view rest = SkipBlanks(narrow);
    long long value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return !rest.empty() && rest[0] == '-' ? INT_MIN : INT_MAX;
    if (result.ec != std::errc())
        return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// With one shape layer, or none, the list has 306 entries before kEnd, and a further layer adds 4:
// three layers give 306 + 12 - 4 = 314. A property added to or taken from BuildProjectEntries
// changes the 306.
int ProjectEntryCount(int shapeLayerCount)
{
    return 306 + 4 * std::max(shapeLayerCount, 1) - 4;
}

// The element name has to be valid in XML, as ProjectElementName makes it, or Save refuses the
// list.
void BuildProjectEntries(const ProjectFileContent& c, const std::wstring& elementName, CMyXML& xml)
{
    const int layers = static_cast<int>(c.shapeLayers.size());
    xml.SetEntryCount(ProjectEntryCount(layers));
    EntryWriter w(xml);
    const ProjectDisplaySettings& d = c.display;
    const ProjectPlaneSettings& p = d.plane;
    const ProjectLegendSettings& l = d.legend;

    w.Open(kRoot);
    w.Open(elementName);

    w.Open(L"FILES");
    w.Item(L"File", L"Type", L"Mesh", L"Path", c.meshPath);
    w.Item(L"File", L"Type", L"Flow", L"Path", c.flowPath);
    w.Item(L"File", L"Type", L"Sediment", L"Path", c.sedimentPath);
    w.Item(L"File", L"Type", L"Bitmap", L"Path", c.bitmapPath);
    w.Item(L"File", L"Type", L"Scatter Points", L"Path", c.scatterPath);
    w.Close();

    w.Open(L"VIEW");
    w.Open(L"Size");
    w.Attribute(L"XMIN", RealText(c.xMin));
    w.Attribute(L"XMAX", RealText(c.xMax));
    w.Close();
    w.Open(L"Size");
    w.Attribute(L"YMIN", RealText(c.yMin));
    w.Attribute(L"YMAX", RealText(c.yMax));
    w.Close();
    w.Item(L"Angle", L"Type", L"X", L"Value", RealText(c.rotationX));
    w.Item(L"Angle", L"Type", L"Y", L"Value", RealText(c.rotationY));
    w.Item(L"Angle", L"Type", L"Z", L"Value", RealText(c.rotationZ));
    w.Close();

    w.Open(L"GENERAL");
    w.Flag(L"Light", d.light);
    w.Flag(L"Frame", d.frame);
    w.Flag(L"Texture", d.texture);
    w.Flag(L"Mesh", p.showMesh);
    w.Flag(L"Boundary", p.showBoundary);
    w.Flag(L"Vector", p.showVectors);
    w.Flag(L"Shading", p.showShading);
    w.Flag(L"Contour", p.showContours);
    w.Flag(L"Scatter Points", d.scatterPoints);
    w.Flag(L"Image", d.image);
    w.Flag(L"Polygon", p.showPolygons);
    w.Flag(L"Time", d.timeShown);
    w.Flag(L"Legend", d.legendShown);
    w.Flag(L"Title", d.titleShown);
    w.Flag(L"Axis", d.axis);
    w.Close();

    w.Open(L"MESH_BND");
    w.Real(L"Mesh Line Width", L"Width", p.meshLineWidth);
    w.Real(L"Bnd Line Width", L"Width", p.boundaryLineWidth);
    w.Flag(L"Mesh Color Type", p.meshColorType);
    // Colours of this section are keyed by the attribute Color, those of the later sections by
    // Property; the reader has to ask with the same one.
    w.Colour(L"Color", L"Mesh Color", p.meshColor);
    w.Colour(L"Color", L"Bnd Color", p.boundaryColor);
    w.Colour(L"Color", L"Frame Color", p.frameColor);
    w.Close();

    w.Open(L"CONTOUR");
    w.Pair(L"Original MinMax", L"Min", p.originalMin, L"Max", p.originalMax);
    w.Pair(L"Current MinMax", L"Min", p.contourMin, L"Max", p.contourMax);
    w.Real(L"Line Step", L"Value", p.contourStep);
    w.Flag(L"Line Number", p.contourCount);
    w.Real(L"Line Width", L"Value", p.contourLineWidth);
    w.Flag(L"Plot Type", p.contourPlotType);
    w.Flag(L"Set Type", p.contourSetType);
    w.Flag(L"Color Type", p.contourColorType);
    w.Colour(L"Property", L"Line Color", p.contourColor);
    w.Close();

    w.Open(L"VECTOR");
    w.Colour(L"Property", L"Color", p.vectorColor);
    w.Real(L"Head Angle", L"Value", p.headAngle);
    // Stored times 100 and multiplied by 0.01 on reading: 0.25 stands in the file as 25.
    w.Real(L"Head Length", L"Value", p.headLength * 100.0);
    w.Real(L"Line Width", L"Value", p.vectorLineWidth);
    w.Real(L"Scale Factor", L"Value", p.vectorScale);
    w.Flag(L"Skip I", p.skipI);
    w.Flag(L"Skip J", p.skipJ);
    w.Flag(L"Head Type", p.headType);
    w.Flag(L"Vector Type", p.vectorType);
    w.Flag(L"Color Type", p.vectorColorType);
    w.Close();

    w.Open(L"LEGEND");
    w.Colour(L"Property", L"Filled Color", l.fillColor);
    w.Real(L"Legend Height", L"Value", l.height);
    w.Real(L"Legend Width", L"Value", l.width);
    w.Flag(L"Digit Precision", l.precision);
    w.Flag(L"Legend Type", l.horizontal);
    w.Flag(L"Legend Color Type", l.colorType);
    w.Flag(L"Legend Frame Type", l.boxStyle);
    w.Pair(L"Legend Coord", L"X", l.x, L"Y", l.y);
    w.Close();

    w.Open(L"VARIABLE");
    w.Open(L"Draw");
    w.Attribute(L"Property", L"Plotting Variable");
    w.Attribute(L"Variable", c.scalarVariable);
    w.Attribute(L"Parent", c.vectorVariable);
    w.Close();
    w.Item(L"Draw", L"Property", L"Flow Run", L"Value", c.flowRun);
    w.Item(L"Draw", L"Property", L"Sediment Run", L"Value", c.sedimentRun);
    w.Item(L"Draw", L"Property", L"Mesh Run", L"Value", c.caseName);
    w.Flag(L"Flag 2D", d.view2D);
    // The true count, 0 included, while SHPFILES below holds one item even then; the reader needs
    // this number to tell the two apart.
    w.Flag(L"NumShapeFile", layers);
    w.Flag(L"WORKINGMODULE", c.modelKind);
    w.Flag(L"MAPPING", d.mapping);
    w.Close();

    w.Open(L"SHPFILES");
    // Without layers one item with an empty path is written, matching the max(shapeLayerCount, 1)
    // in ProjectEntryCount.
    for (int i = 0; i < std::max(layers, 1); ++i)
        w.Item(L"File", L"Type", L"ShapeFile_" + EntryWriter::Int(i), L"Path",
               i < layers ? c.shapeLayers[static_cast<std::size_t>(i)] : std::wstring());
    w.Close();
    w.Close();
    w.Close();
    // Lands in the extra slot behind the counted entries: with one layer, position 306 in a list
    // of 307 slots.
    w.End();
}

// Missing values are not reported: text stays empty and numbers become 0. The element name has to
// be the one used in saving, since another one finds no section at all.
ProjectFileContent ReadProjectContent(const CMyXML& xml, const std::wstring& elementName)
{
    const ProjectValueReader r(xml, elementName);
    ProjectFileContent c;
    ProjectDisplaySettings& d = c.display;
    ProjectPlaneSettings& p = d.plane;
    ProjectLegendSettings& l = d.legend;

    c.meshPath = r.Text(L"FILES", L"Type", L"Mesh", L"Path");
    c.flowPath = r.Text(L"FILES", L"Type", L"Flow", L"Path");
    c.sedimentPath = r.Text(L"FILES", L"Type", L"Sediment", L"Path");
    c.bitmapPath = r.Text(L"FILES", L"Type", L"Bitmap", L"Path");
    c.scatterPath = r.Text(L"FILES", L"Type", L"Scatter Points", L"Path");

    c.xMin = LeadingReal(r.ByPresence(L"VIEW", L"XMIN"));
    c.xMax = LeadingReal(r.ByPresence(L"VIEW", L"XMAX"));
    c.yMin = LeadingReal(r.ByPresence(L"VIEW", L"YMIN"));
    c.yMax = LeadingReal(r.ByPresence(L"VIEW", L"YMAX"));
    c.rotationX = LeadingReal(r.Text(L"VIEW", L"Type", L"X", L"Value"));
    c.rotationY = LeadingReal(r.Text(L"VIEW", L"Type", L"Y", L"Value"));
    c.rotationZ = LeadingReal(r.Text(L"VIEW", L"Type", L"Z", L"Value"));

    d.light = r.Int(L"GENERAL", L"Light");
    d.frame = r.Int(L"GENERAL", L"Frame");
    d.texture = r.Int(L"GENERAL", L"Texture");
    p.showMesh = r.Int(L"GENERAL", L"Mesh");
    p.showBoundary = r.Int(L"GENERAL", L"Boundary");
    p.showVectors = r.Int(L"GENERAL", L"Vector");
    p.showShading = r.Int(L"GENERAL", L"Shading");
    p.showContours = r.Int(L"GENERAL", L"Contour");
    d.scatterPoints = r.Int(L"GENERAL", L"Scatter Points");
    d.image = r.Int(L"GENERAL", L"Image");
    p.showPolygons = r.Int(L"GENERAL", L"Polygon");
    d.timeShown = r.Int(L"GENERAL", L"Time");
    d.legendShown = r.Int(L"GENERAL", L"Legend");
    d.titleShown = r.Int(L"GENERAL", L"Title");
    d.axis = r.Int(L"GENERAL", L"Axis");

    p.meshLineWidth = r.Real(L"MESH_BND", L"Mesh Line Width", L"Width");
    p.boundaryLineWidth = r.Real(L"MESH_BND", L"Bnd Line Width", L"Width");
    p.meshColorType = r.Int(L"MESH_BND", L"Mesh Color Type");
    p.meshColor = r.Colour(L"MESH_BND", L"Color", L"Mesh Color");
    p.boundaryColor = r.Colour(L"MESH_BND", L"Color", L"Bnd Color");
    p.frameColor = r.Colour(L"MESH_BND", L"Color", L"Frame Color");

    p.originalMin = r.Real(L"CONTOUR", L"Original MinMax", L"Min");
    p.originalMax = r.Real(L"CONTOUR", L"Original MinMax", L"Max");
    p.contourMin = r.Real(L"CONTOUR", L"Current MinMax", L"Min");
    p.contourMax = r.Real(L"CONTOUR", L"Current MinMax", L"Max");
    p.contourStep = r.Real(L"CONTOUR", L"Line Step");
    // Keeps a larger number in the file from exceeding kMaxContourLevels.
    p.contourCount = std::min(r.Int(L"CONTOUR", L"Line Number"), kMaxContourLevels);
    p.contourLineWidth = r.Real(L"CONTOUR", L"Line Width");
    p.contourPlotType = r.Int(L"CONTOUR", L"Plot Type");
    p.contourSetType = r.Int(L"CONTOUR", L"Set Type");
    p.contourColorType = r.Int(L"CONTOUR", L"Color Type");
    p.contourColor = r.Colour(L"CONTOUR", L"Property", L"Line Color");

    p.vectorColor = r.Colour(L"VECTOR", L"Property", L"Color");
    p.headAngle = r.Real(L"VECTOR", L"Head Angle");
    p.headLength = r.Real(L"VECTOR", L"Head Length") * 0.01;
    p.vectorLineWidth = r.Real(L"VECTOR", L"Line Width");
    p.vectorScale = r.Real(L"VECTOR", L"Scale Factor");
    p.skipI = r.Int(L"VECTOR", L"Skip I");
    p.skipJ = r.Int(L"VECTOR", L"Skip J");
    p.headType = r.Int(L"VECTOR", L"Head Type");
    p.vectorType = r.Int(L"VECTOR", L"Vector Type");
    p.vectorColorType = r.Int(L"VECTOR", L"Color Type");

    l.fillColor = r.Colour(L"LEGEND", L"Property", L"Filled Color");
    l.height = r.Real(L"LEGEND", L"Legend Height");
    l.width = r.Real(L"LEGEND", L"Legend Width");
    l.precision = r.Int(L"LEGEND", L"Digit Precision");
    l.horizontal = r.Int(L"LEGEND", L"Legend Type");
    l.colorType = r.Int(L"LEGEND", L"Legend Color Type");
    l.boxStyle = r.Int(L"LEGEND", L"Legend Frame Type");
    const std::wstring x = r.Text(L"LEGEND", L"Property", L"Legend Coord", L"X");
    const std::wstring y = r.Text(L"LEGEND", L"Property", L"Legend Coord", L"Y");
    // Keeps "not in the file" apart from a true position 0, 0, since both read as 0 in l.x and
    // l.y. One coordinate alone does not count as a position.
    l.positionRead = !x.empty() && !y.empty();
    l.x = LeadingReal(x);
    l.y = LeadingReal(y);

    c.scalarVariable = r.Text(L"VARIABLE", L"Property", L"Plotting Variable", L"Variable");
    c.vectorVariable = r.Text(L"VARIABLE", L"Property", L"Plotting Variable", L"Parent");
    c.flowRun = r.Text(L"VARIABLE", L"Property", L"Flow Run", L"Value");
    c.sedimentRun = r.Text(L"VARIABLE", L"Property", L"Sediment Run", L"Value");
    c.caseName = r.Text(L"VARIABLE", L"Property", L"Mesh Run", L"Value");
    d.view2D = r.Int(L"VARIABLE", L"Flag 2D");
    c.modelKind = r.Int(L"VARIABLE", L"WORKINGMODULE");
    d.mapping = r.Int(L"VARIABLE", L"MAPPING");

    // A layer count larger than the items the file holds would only name missing layers.
    const int layers = std::clamp(r.Int(L"VARIABLE", L"NumShapeFile"), 0, r.Items(L"SHPFILES"));
    // A stored count of 5 with two items reads two layers; a count of 0 skips the empty item
    // written for a project without layers.
    for (int i = 0; i < layers; ++i)
        c.shapeLayers.push_back(r.Text(L"SHPFILES", L"Type", L"ShapeFile_" + EntryWriter::Int(i), L"Path"));
    return c;
}
