#pragma once
// The project file ".orva": an XML document of fixed shape under the root
// "ORVA_GUI_Project" that remembers what the user was looking at. The writer fills a flat
// entry list that CMyXML turns into the document; the reader asks CMyXML for single
// attribute values by section, key attribute and value attribute.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

class CMyXML {
public:
    struct Entry {
        // 0 open a child element of the current element and make it current; 1 close the
        // current element; 2 add an attribute to the current element; 3 end of the list.
        int kind = 3;
        std::wstring tag;
        std::wstring value;
    };
    enum EntryKind : int { kOpen = 0, kClose = 1, kAttribute = 2, kEnd = 3 };

    CMyXML();
    ~CMyXML();
    CMyXML(const CMyXML&) = delete;
    CMyXML& operator=(const CMyXML&) = delete;

    // Frees any entries and makes n + 1 empty ones.
    void SetEntryCount(int n);
    // Positions outside the list are ignored.
    void SetEntry(int i, int kind, const std::wstring& tag, const std::wstring& value);
    // Builds the document from entries 0 to count - 1 and writes it through a temporary
    // file that replaces `path` only when the whole write succeeded; the entries are
    // freed. False when an element or attribute name is one XML does not allow or the
    // file could not be written (`error` then says why, `reason` gives a failed write's
    // system reason alone, or the refused name; the old file is left as it was).
    bool Save(const std::wstring& path, std::string* error = nullptr, std::string* reason = nullptr);

    // Remembers the path and parses the file once; false when it is missing, is no regular
    // file (a named pipe is never opened: it would wait for a writer) or is not a
    // well-formed XML document. OpenError() then says why.
    bool Open(const std::wstring& path);
    const std::wstring& OpenError() const { return m_openError; }
    // The text of attribute `attr` of the first child of level1/level2/level3 whose
    // `keyAttr` text equals `keyText` exactly (byKey not 0), or of the first child that
    // has `attr` at all (byKey 0); empty text when anything is missing.
    std::wstring GetValue(const std::wstring& level1, const std::wstring& level2, const std::wstring& level3,
                          const std::wstring& keyAttr, const std::wstring& keyText, const std::wstring& attr,
                          int byKey) const;
    // Element children of level1/level2/level3; 0 when the section is missing.
    int ItemCount(const std::wstring& level1, const std::wstring& level2, const std::wstring& level3) const;

    int GetEntryCount() const { return m_count; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::wstring& GetPath() const { return m_path; }

private:
    std::wstring m_path;
    std::wstring m_openError;
    int m_count = 0;
    std::vector<Entry> m_entries;
    std::unique_ptr<pugi::xml_document> m_document;
};

// True for a name XML accepts as an element or attribute name (bytes above 127, as UTF-8
// of other letters, are accepted).
bool IsXmlName(const std::wstring& name);

// "Project_" and the project name, each character of the name that XML does not allow in
// a name written as "_"; "Project" when the name holds "(" or ")".
std::wstring ProjectElementName(const std::wstring& projectName);

// When source holds a blank, target becomes its blank-separated words joined by "_";
// otherwise target is left as it is.
void ReplaceBlanks(const std::wstring& source, std::wstring& target);
// The name with its blanks replaced, or the name itself.
std::wstring WithoutBlanks(const std::wstring& name);

// Colours are Windows RGB values: red in the lowest byte, then green, then blue.
using ProjectColour = std::uint32_t;

// The settings of the drawable plane the project file keeps.
struct ProjectPlaneSettings {
    int showMesh = 1, showBoundary = 1, showVectors = 0, showShading = 1, showContours = 0, showPolygons = 1;
    double meshLineWidth = 1.0, boundaryLineWidth = 5.0;
    int meshColorType = 0;
    ProjectColour meshColor = 0, boundaryColor = 0xFF00FF, frameColor = 0xC8FFC8;
    double originalMin = 0, originalMax = 0, contourMin = 0, contourMax = 0;
    double contourStep = 1.0;
    int contourCount = 15;
    double contourLineWidth = 3.0;
    int contourPlotType = 1, contourSetType = 0, contourColorType = 0;
    ProjectColour contourColor = 0;
    ProjectColour vectorColor = 0;
    double headAngle = 20.0;
    double headLength = 0.2;  // a fraction of the vector; the file holds per cent
    double vectorLineWidth = 3.0, vectorScale = 0.5;
    int skipI = 1, skipJ = 1, headType = 2, vectorType = 1, vectorColorType = 0;
};

struct ProjectLegendSettings {
    ProjectColour fillColor = 0xFFFFFF;
    double height = 150, width = 60;
    int precision = 3, horizontal = 0, colorType = 0, boxStyle = 2;
    double x = 0, y = 0;
    bool positionRead = true;  // false when the file lacks "X" or "Y" (the legend stays)
};

// GENERAL, MESH_BND, CONTOUR, VECTOR and LEGEND, and the renderer's flags of VARIABLE.
struct ProjectDisplaySettings {
    int light = 1, frame = 1, texture = 1, scatterPoints = 0, image = 0;
    int timeShown = 1, legendShown = 1, titleShown = 1, axis = 0;
    int view2D = 1, mapping = 0;
    ProjectPlaneSettings plane;
    ProjectLegendSettings legend;
};

// Everything one project file holds.
struct ProjectFileContent {
    std::wstring meshPath, flowPath, sedimentPath, bitmapPath, scatterPath;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double rotationX = 0, rotationY = 0, rotationZ = 0;
    ProjectDisplaySettings display;
    std::wstring scalarVariable, vectorVariable;
    std::wstring flowRun, sedimentRun, caseName;
    int modelKind = 0;
    // Layer paths without ".shp"; "NumShapeFile" is their number.
    std::vector<std::wstring> shapeLayers;
};

// 306 + 4 x max(N, 1) - 4 for N shapefile layers.
int ProjectEntryCount(int shapeLayerCount);
// Fills `xml` with the whole entry list (SetEntryCount included).
void BuildProjectEntries(const ProjectFileContent& content, const std::wstring& elementName, CMyXML& xml);
// Reads every value of an opened file under the project element `elementName`; missing
// values read as empty text (0 for numbers). At most as many layers are read as the file
// holds items in SHPFILES.
ProjectFileContent ReadProjectContent(const CMyXML& xml, const std::wstring& elementName);

// The value texts: "%g" for reals, "%d" for integers; reading takes the leading number
// of the text and 0 for empty text.
std::wstring RealText(double value);
double LeadingReal(const std::wstring& text);
int LeadingInt(const std::wstring& text);
