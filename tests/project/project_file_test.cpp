/*
 * Checks that a project's view settings survive the way to a project file and back. The content is
 * turned into a flat list of XML entries, saved, opened again and read by the name of the
 * project's own element, which must be the same on both sides. One filled-in content and one
 * comparison serve the round trips. The other checks fix the order of the entries, the text form
 * of numbers and colours, the names allowed for the element, and what happens with damaged files,
 * wrong counts and writes that fail.
 */
#include <gtest/gtest.h>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "project/project_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Every value away from its default, so a value read from the wrong item shows.
ProjectFileContent FullContent()
{
    ProjectFileContent c;
    c.meshPath = L"/p/river_Case-2/river.geo";
    c.flowPath = L"/p/river_Case-2/river_Run-3(2).his";
    c.sedimentPath = L"/p/river_Case-2/river_Run-4(3).sdm";
    c.bitmapPath = L"/p/site.jpg";
    c.scatterPath = L"/p/points.mesh_xyz";
    c.xMin = -12.5;
    // Real values are written with six significant digits, so those used here are short enough to
    // come back exactly: 830.25 needs five.
    c.xMax = 830.25;
    c.yMin = 4.75;
    c.yMax = 612.5;
    c.rotationX = -30;
    c.rotationY = 15.5;
    c.rotationZ = 270;
    ProjectDisplaySettings& d = c.display;
    d.light = 0;
    d.frame = 0;
    d.texture = 0;
    d.scatterPoints = 1;
    d.image = 1;
    d.timeShown = 0;
    d.legendShown = 0;
    d.titleShown = 0;
    d.axis = 1;
    d.view2D = 0;
    d.mapping = 3;
    ProjectPlaneSettings& p = d.plane;
    p.showMesh = 0;
    p.showBoundary = 0;
    p.showVectors = 1;
    p.showShading = 0;
    p.showContours = 1;
    p.showPolygons = 0;
    p.meshLineWidth = 2.5;
    p.boundaryLineWidth = 7;
    p.meshColorType = 1;
    // The three bytes differ, so a swap of colour parts would show. Red is the lowest byte, which
    // makes this red 48, green 32 and blue 16.
    p.meshColor = 0x102030;
    p.boundaryColor = 0x405060;
    p.frameColor = 0x708090;
    p.originalMin = -3.5;
    p.originalMax = 42.25;
    p.contourMin = -1.5;
    p.contourMax = 40.5;
    p.contourStep = 0.25;
    p.contourCount = 21;
    p.contourLineWidth = 1.5;
    p.contourPlotType = 2;
    p.contourSetType = 1;
    p.contourColorType = 1;
    p.contourColor = 0xA0B0C0;
    // Pure red; the test of the value texts looks for it as Red 255, Green 0 and Blue 0.
    p.vectorColor = 0x0000FF;
    p.headAngle = 35;
    // Stored as a hundredth part, so the file holds 30 and the reading has to divide again.
    p.headLength = 0.3;
    p.vectorLineWidth = 4;
    p.vectorScale = 2.5;
    p.skipI = 3;
    p.skipJ = 4;
    p.headType = 1;
    p.vectorType = 0;
    p.vectorColorType = 1;
    ProjectLegendSettings& l = d.legend;
    l.fillColor = 0xC0C0C0;
    l.height = 220;
    l.width = 45;
    l.precision = 5;
    l.horizontal = 1;
    l.colorType = 1;
    l.boxStyle = 1;
    // Both coordinates are needed, because a legend position with only one of them does not count
    // as read.
    l.x = 640;
    l.y = 48;
    c.scalarVariable = L"Water Depth";
    c.vectorVariable = L"Velocity";
    c.flowRun = L"Run-3";
    c.sedimentRun = L"Run-4";
    c.caseName = L"Case-2";
    c.modelKind = 4;
    // Three layers, so that their order and number are tested as well as their paths.
    c.shapeLayers = {L"/p/roads", L"/p/river_banks", L"/p/houses"};
    return c;
}

// Compares field by field, and a group joined by std::tie passes or fails as one. A field added to
// the content has to be added both here and to the filled-in content, or its loss in the file
// would go unnoticed.
void ExpectEqual(const ProjectFileContent& a, const ProjectFileContent& b)
{
    EXPECT_EQ(a.meshPath, b.meshPath);
    EXPECT_EQ(a.flowPath, b.flowPath);
    EXPECT_EQ(a.sedimentPath, b.sedimentPath);
    EXPECT_EQ(a.bitmapPath, b.bitmapPath);
    EXPECT_EQ(a.scatterPath, b.scatterPath);
    EXPECT_DOUBLE_EQ(a.xMin, b.xMin);
    EXPECT_DOUBLE_EQ(a.xMax, b.xMax);
    EXPECT_DOUBLE_EQ(a.yMin, b.yMin);
    EXPECT_DOUBLE_EQ(a.yMax, b.yMax);
    EXPECT_DOUBLE_EQ(a.rotationX, b.rotationX);
    EXPECT_DOUBLE_EQ(a.rotationY, b.rotationY);
    EXPECT_DOUBLE_EQ(a.rotationZ, b.rotationZ);
    const ProjectDisplaySettings &d = a.display, &e = b.display;
    EXPECT_EQ(std::tie(d.light, d.frame, d.texture, d.scatterPoints, d.image, d.timeShown, d.legendShown,
                       d.titleShown, d.axis, d.view2D, d.mapping),
              std::tie(e.light, e.frame, e.texture, e.scatterPoints, e.image, e.timeShown, e.legendShown,
                       e.titleShown, e.axis, e.view2D, e.mapping));
    const ProjectPlaneSettings &p = d.plane, &q = e.plane;
    EXPECT_EQ(std::tie(p.showMesh, p.showBoundary, p.showVectors, p.showShading, p.showContours, p.showPolygons),
              std::tie(q.showMesh, q.showBoundary, q.showVectors, q.showShading, q.showContours, q.showPolygons));
    EXPECT_EQ(std::tie(p.meshLineWidth, p.boundaryLineWidth, p.meshColorType, p.meshColor, p.boundaryColor,
                       p.frameColor),
              std::tie(q.meshLineWidth, q.boundaryLineWidth, q.meshColorType, q.meshColor, q.boundaryColor,
                       q.frameColor));
    EXPECT_EQ(std::tie(p.originalMin, p.originalMax, p.contourMin, p.contourMax, p.contourStep, p.contourCount,
                       p.contourLineWidth, p.contourPlotType, p.contourSetType, p.contourColorType, p.contourColor),
              std::tie(q.originalMin, q.originalMax, q.contourMin, q.contourMax, q.contourStep, q.contourCount,
                       q.contourLineWidth, q.contourPlotType, q.contourSetType, q.contourColorType, q.contourColor));
    // Kept out of the exact comparison because the value passes through a percentage, and the
    // division may change its last bits.
    EXPECT_DOUBLE_EQ(p.headLength, q.headLength);
    EXPECT_EQ(std::tie(p.vectorColor, p.headAngle, p.vectorLineWidth, p.vectorScale, p.skipI, p.skipJ, p.headType,
                       p.vectorType, p.vectorColorType),
              std::tie(q.vectorColor, q.headAngle, q.vectorLineWidth, q.vectorScale, q.skipI, q.skipJ, q.headType,
                       q.vectorType, q.vectorColorType));
    const ProjectLegendSettings &l = d.legend, &m = e.legend;
    // The flag for a position that was read is compared too, although it depends on the
    // coordinates and is not set in the filled-in content.
    EXPECT_EQ(std::tie(l.fillColor, l.height, l.width, l.precision, l.horizontal, l.colorType, l.boxStyle, l.x, l.y,
                       l.positionRead),
              std::tie(m.fillColor, m.height, m.width, m.precision, m.horizontal, m.colorType, m.boxStyle, m.x, m.y,
                       m.positionRead));
    EXPECT_EQ(std::tie(a.scalarVariable, a.vectorVariable, a.flowRun, a.sedimentRun, a.caseName, a.modelKind),
              std::tie(b.scalarVariable, b.vectorVariable, b.flowRun, b.sedimentRun, b.caseName, b.modelKind));
    EXPECT_EQ(a.shapeLayers, b.shapeLayers);
}

class ProjectFileTest : public testing::Test {
protected:
    std::wstring Path(const std::string& name) { return orva::Widen(folder / name); }
    // Returns the path even after a failed save. The fatal assertions of GoogleTest need a
    // function without a return value, so the failure is only noted here and the caller's opening
    // of the file stops the test.
    std::wstring Save(const ProjectFileContent& content, const std::wstring& element, const std::string& name)
    {
        CMyXML xml;
        BuildProjectEntries(content, element, xml);
        const std::wstring path = Path(name);
        EXPECT_TRUE(xml.Save(path));
        return path;
    }

    orva::test::TempFolder folder;
};

}

TEST_F(ProjectFileTest, EverySectionReadsBackAsWritten)
{
    const ProjectFileContent written = FullContent();
    const std::wstring path = Save(written, L"Project_river", "river.orva");
    CMyXML xml;
    ASSERT_TRUE(xml.Open(path));
    ExpectEqual(ReadProjectContent(xml, L"Project_river"), written);
}

TEST_F(ProjectFileTest, EntryListHasTheFixedShape)
{
    for (const int layers : {0, 1, 3}) {
        ProjectFileContent content = FullContent();
        // The filled-in content has three layers, so this only cuts the list and leaves no empty
        // path in it.
        content.shapeLayers.resize(static_cast<std::size_t>(layers));
        CMyXML xml;
        BuildProjectEntries(content, L"Project_river", xml);
        const int count = xml.GetEntryCount();
        // A layer item takes four entries. No layer still writes one empty item, so 0 and 1 both
        // give 306, and two more layers add eight to make 314.
        EXPECT_EQ(count, layers == 3 ? 314 : 306) << layers;
        const auto& entries = xml.Entries();
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(count) + 1);
        // The list holds one entry more than its count, the end mark, so a loop over the entries
        // must stop at the count.
        EXPECT_EQ(entries[static_cast<std::size_t>(count)].kind, CMyXML::kEnd);
        // Section openings at the positions of the format's table.
        const std::pair<int, const wchar_t*> sections[] = {{2, L"FILES"},     {24, L"VIEW"},    {46, L"GENERAL"},
                                                           {108, L"MESH_BND"}, {140, L"CONTOUR"}, {182, L"VECTOR"},
                                                           {226, L"LEGEND"},   {263, L"VARIABLE"}, {298, L"SHPFILES"}};
        // The layers come last in the list, so the positions of the sections are the same for each
        // number of layers.
        for (const auto& [position, tag] : sections) {
            EXPECT_EQ(entries[static_cast<std::size_t>(position)].kind, CMyXML::kOpen);
            EXPECT_EQ(entries[static_cast<std::size_t>(position)].tag, tag);
        }
        // An opening adds one and a closing takes one away, so a sum of 0 means that they match in
        // number.
        int depth = 0;
        for (int i = 0; i < count; ++i)
            depth += entries[static_cast<std::size_t>(i)].kind == CMyXML::kOpen    ? 1
                     : entries[static_cast<std::size_t>(i)].kind == CMyXML::kClose ? -1
                                                                                    : 0;
        EXPECT_EQ(depth, 0);
    }
}

TEST_F(ProjectFileTest, NoLayerStillWritesOneEmptyItem)
{
    ProjectFileContent content = FullContent();
    content.shapeLayers.clear();
    const std::wstring path = Save(content, L"Project_river", "river.orva");
    const std::string text = folder.ReadFile("river.orva");
    EXPECT_NE(text.find("<SHPFILES><File Type=\"ShapeFile_0\" Path=\"\"/></SHPFILES>"), std::string::npos) << text;
    // The file has no XML declaration and starts directly with the root element, which the next
    // check relies on as well.
    EXPECT_EQ(text.rfind("<?xml", 0), std::string::npos);
    EXPECT_EQ(text.rfind("<ORVA_GUI_Project><Project_river><FILES><File Type=\"Mesh\" Path=", 0), 0u) << text;
    CMyXML xml;
    ASSERT_TRUE(xml.Open(path));
    // The empty item written for "no layer" must not come back as a layer with an empty path.
    EXPECT_TRUE(ReadProjectContent(xml, L"Project_river").shapeLayers.empty());
}

TEST_F(ProjectFileTest, ValueTextsAndTheirReading)
{
    // Six significant digits are kept whatever the size: 12345.678 is rounded to 12345.7, and
    // 512345.678 loses all its decimals.
    EXPECT_EQ(RealText(12345.678), L"12345.7");
    EXPECT_EQ(RealText(512345.678), L"512346");
    EXPECT_EQ(RealText(0.25), L"0.25");
    const std::pair<const wchar_t*, double> reals[] = {{L"", 0}, {L"12.5abc", 12.5}, {L" -3", -3}, {L"+2e1", 20},
                                                       {L"x1", 0}};
    // Reading takes the number at the start and ignores the rest, so "12.5abc" gives 12.5. Text
    // without a leading number gives 0 and no error.
    for (const auto& [text, value] : reals)
        EXPECT_DOUBLE_EQ(LeadingReal(text), value) << text;
    const std::pair<const wchar_t*, int> ints[] = {{L"", 0}, {L"7", 7}, {L"12.9", 12}, {L"-4x", -4},
                                                   {L"99999999999", 2147483647}};
    // A fraction is cut off, not rounded, so "12.9" gives 12. A value beyond the range of int
    // stops at its maximum instead of wrapping to a wrong number.
    for (const auto& [text, value] : ints)
        EXPECT_EQ(LeadingInt(text), value) << text;

    ProjectFileContent content = FullContent();
    content.display.plane.headLength = 0.2;
    const std::wstring path = Save(content, L"Project_river", "river.orva");
    const std::string text = folder.ReadFile("river.orva");
    // The length is written as a percentage, 0.2 as 20, and the last check of this test reads it
    // back as 0.2.
    EXPECT_NE(text.find("Property=\"Head Length\" Value=\"20\""), std::string::npos);
    // Red in the lowest byte of the colour value.
    EXPECT_NE(text.find("Property=\"Color\" Red=\"255\" Green=\"0\" Blue=\"0\""), std::string::npos);
    CMyXML xml;
    ASSERT_TRUE(xml.Open(path));
    EXPECT_DOUBLE_EQ(ReadProjectContent(xml, L"Project_river").display.plane.headLength, 0.2);
}

TEST_F(ProjectFileTest, ElementNameFollowsTheProjectName)
{
    // Every character XML refuses in a name becomes "_"; the file then reads back whole.
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"Bridge(2)", L"Project"},        {L"Reach_A", L"Project_Reach_A"},   {L"riv'er", L"Project_riv_er"},
        {L"riv\"er", L"Project_riv_er"},   {L"riv&er", L"Project_riv_er"},     {L"2<3>#;=", L"Project_2_3____"},
        {L"Reach-A.2", L"Project_Reach-A.2"}, {L"\u00e9t\u00e9", L"Project_\u00e9t\u00e9"}};
    // Signs are replaced one for one, so "2<3>#;=" ends in four underscores. "Bridge(2)" gives the
    // bare "Project" without any part of its name, and accented letters stay as they are.
    for (const auto& [name, element] : names) {
        EXPECT_EQ(ProjectElementName(name), element) << orva::Narrow(name);
        const std::wstring path = Save(FullContent(), ProjectElementName(name), "named.orva");
        CMyXML xml;
        ASSERT_TRUE(xml.Open(path)) << orva::Narrow(name);
        ExpectEqual(ReadProjectContent(xml, ProjectElementName(name)), FullContent());
    }
    // The target is written only when the name contains a blank, so a caller has to give it a
    // usable value first. A run of blanks becomes one underscore, and a leading blank is dropped.
    std::wstring target = L"kept";
    ReplaceBlanks(L"Lower  Reach", target);
    EXPECT_EQ(target, L"Lower_Reach");
    ReplaceBlanks(L" Reach", target);
    EXPECT_EQ(target, L"Reach");
    target = L"kept";
    ReplaceBlanks(L"Reach", target);
    EXPECT_EQ(target, L"kept");

    // A file copied under another project name reads as empty.
    const std::wstring path = Save(FullContent(), L"Project_river", "river.orva");
    CMyXML xml;
    ASSERT_TRUE(xml.Open(path));
    // The reading looks below the element of the given name. When that is absent, numbers come
    // back as 0 and texts as empty, not as the defaults of a new content.
    const ProjectFileContent other = ReadProjectContent(xml, L"Project_copy");
    EXPECT_TRUE(other.meshPath.empty());
    EXPECT_EQ(other.display.plane.contourCount, 0);
    EXPECT_DOUBLE_EQ(other.xMax, 0);
    EXPECT_TRUE(other.shapeLayers.empty());
    EXPECT_FALSE(other.display.legend.positionRead);
}

TEST_F(ProjectFileTest, NameXmlRefusesWritesNothing)
{
    EXPECT_FALSE(IsXmlName(L"Project_a b"));
    EXPECT_FALSE(IsXmlName(L"Project_a&b"));
    // A digit may not begin an XML name, though it may follow later, as in the next name.
    EXPECT_FALSE(IsXmlName(L"1abc"));
    EXPECT_TRUE(IsXmlName(L"Project_Reach-A.2"));
    // A document cut at the refused name would hold the root alone: the old file stays.
    const std::wstring path = Save(FullContent(), L"Project_river", "bad.orva");
    const std::string before = folder.ReadFile("bad.orva");
    // These names are passed in directly, without the replacement that would have made them valid.
    for (const wchar_t* element : {L"Project_a#b", L"Project_a'b", L"Project_a b"}) {
        CMyXML xml;
        BuildProjectEntries(FullContent(), element, xml);
        std::string error;
        // Building the entries reports nothing about a bad name, so the save is the step that has
        // to refuse it and name the element.
        EXPECT_FALSE(xml.Save(path, &error)) << orva::Narrow(element);
        EXPECT_NE(error.find(orva::Narrow(element)), std::string::npos) << error;
        // The refusal has to come before the file is opened for writing, because opening it would
        // already have emptied the old one.
        EXPECT_EQ(folder.ReadFile("bad.orva"), before);
    }
}

TEST_F(ProjectFileTest, LegendPositionNeedsBothCoordinates)
{
    // The document is written by hand to hold what a save would not produce: X without Y, a count
    // of two billion for two items, a comment between the items and an item without a path.
    const std::string text =
        "<ORVA_GUI_Project><Project_r><LEGEND><Draw Property=\"Legend Coord\" X=\"12\"/></LEGEND>"
        "<VARIABLE><Draw Property=\"NumShapeFile\" Value=\"2000000000\"/></VARIABLE>"
        "<SHPFILES><File Type=\"ShapeFile_0\" Path=\"/a\"/><!-- note --><File Type=\"ShapeFile_1\"/></SHPFILES>"
        "</Project_r></ORVA_GUI_Project>";
    CMyXML xml;
    ASSERT_TRUE(xml.Open(orva::Widen(folder.WriteFile("r.orva", text))));
    const ProjectFileContent c = ReadProjectContent(xml, L"Project_r");
    EXPECT_FALSE(c.display.legend.positionRead);
    // A layer count beyond the items of the file reads only the items there are.
    EXPECT_EQ(c.shapeLayers, (std::vector<std::wstring>{L"/a", L""}));
}

TEST_F(ProjectFileTest, HugeContourLevelCountIsHeldToWhatThePlanesDerive)
{
    // A corrupt count would otherwise size the legend's and the contour pass's level tables.
    for (const auto& [written, read] : {std::pair{2000000000, 1000001}, std::pair{1000001, 1000001},
                                        std::pair{21, 21}, std::pair{-3, -3}}) {
        ProjectFileContent content = FullContent();
        content.display.plane.contourCount = written;
        CMyXML xml;
        ASSERT_TRUE(xml.Open(Save(content, L"Project_river", "levels.orva")));
        EXPECT_EQ(ReadProjectContent(xml, L"Project_river").display.plane.contourCount, read) << written;
    }
}

TEST_F(ProjectFileTest, FilesThatAreNotProjectDocumentsDoNotOpen)
{
    // A complete file is saved first, so the truncated case is the first half of a real project
    // document.
    const std::string whole = [&] {
        Save(FullContent(), L"Project_river", "whole.orva");
        return folder.ReadFile("whole.orva");
    }();
    // The binary case gives its length, 5, because its first byte is 0: built from the bare
    // literal the string would be empty and would only repeat the first case.
    const std::pair<const char*, std::string> cases[] = {
        {"empty.orva", ""},
        {"truncated.orva", whole.substr(0, whole.size() / 2)},
        {"text.orva", "river geometry 1 2 3\n"},
        {"binary.orva", std::string("\x00\x01\xff<\x02", 5)},
    };
    for (const auto& [name, content] : cases) {
        CMyXML xml;
        EXPECT_FALSE(xml.Open(orva::Widen(folder.WriteFile(name, content)))) << name;
        // An object whose opening failed can still be asked for values and answers with empty
        // text, so nothing of a half-read file gets through.
        EXPECT_TRUE(xml.GetValue(L"ORVA_GUI_Project", L"Project_river", L"FILES", L"Type", L"Mesh", L"Path", 1).empty());
    }
    CMyXML missing;
    EXPECT_FALSE(missing.Open(Path("missing.orva")));
}

TEST_F(ProjectFileTest, SaveThatCannotWriteSaysWhy)
{
    CMyXML xml;
    BuildProjectEntries(FullContent(), L"Project_river", xml);
    std::string error;
    // The save does not create the missing folder, and the reason goes to the caller's text. That
    // argument may be left out, as the helper of the fixture does.
    EXPECT_FALSE(xml.Save(Path("no_such_folder/river.orva"), &error));
    EXPECT_FALSE(error.empty());
}
