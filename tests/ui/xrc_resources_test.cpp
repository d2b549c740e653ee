// Every XRC file of resources/ loads, and each dialog or page template carries the ids
// of its table below: a control named by its id gets that id, a placeholder keeps it
// once its window is attached.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/panel.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"

namespace {

// What one template must carry. The lists are separate because a control can be found as soon as
// the template is loaded, while a placeholder's id leads to the real window only after that has
// been attached. Their order has no meaning: the test compares them as sets.
struct TemplateIds {
    std::vector<int> controls;      // every named control, OK and Cancel left out
    std::vector<int> placeholders;  // "unknown" objects that a real window replaces
};

// The templates of resources/, by id.
const std::map<int, TemplateIds>& Templates()
{
    // Built on the first call and shared afterwards. An id is unique only within its template
    // (1532 stands in both 325 and 326), so controls have to be looked up from their own window.
    // Each template may have only one row: std::map keeps the first of two equal keys and drops
    // the other silently. As an example, 387 lists six controls and two placeholders, so its file
    // must name exactly those eight ids.
    static const std::map<int, TemplateIds> table = {
        {416, {{1856, 1857, 1858, 1859, 1860, 1861, 1862, 1863, 1864, 1865, 1866, 1867, 1868, 1869, 1870, 1871, 1872, 1873, 1874, 1875, 1876, 1877, 1878, 1879, 1880, 1881, 1882, 1883, 1884, 1885, 1886, 1887, 1888, 1889, 1890, 1891, 1892, 1893, 1894, 1895, 1896, 1897, 1898, 1899, 1949, 1950, 1951, 1952}, {}}},
        {389, {{1602}, {}}},
        {387, {{1590, 1591, 1592, 1593, 1594, 1597}, {1589, 1596}}},
        {325, {{1525, 1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537}, {}}},
        {326, {{1532}, {}}},
        {181, {{1036, 1037, 1038}, {}}},
        {182, {{1039, 1040, 1041, 1577}, {}}},
        {331, {{1545, 1546, 1547, 1548, 1549}, {}}},
        {396, {{1718, 1719, 1720, 1721}, {1717}}},
        {390, {{1605, 1606, 1607, 1608}, {}}},
        {276, {{1290, 1069, 1296, 1070, 1297}, {}}},
        {275, {{1057, 1058, 1759, 1059, 1060, 1760, 1061, 1066, 1068, 1062, 1063, 1065, 1084, 1085}, {}}},
        {187, {{1069, 1070, 1072, 1074, 1071, 1073, 1075, 1076, 1077, 1209, 1558, 1559, 1560, 1561, 1078}, {}}},
        {395, {{1713, 1714, 1715, 1716}, {}}},
        {431, {{1934, 1935, 1936, 1937}, {}}},
        {202, {{1094, 1095, 1097}, {}}},
        {379, {{1579, 1580, 1581, 1742}, {}}},
        {203, {{1096, 1097, 1098, 1099, 1100}, {}}},
        {228, {{1206}, {}}},
        {102, {{1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1013, 1014, 1015, 1016, 1017, 1018, 1019}, {}}},
        {312, {{1422, 1425, 1426, 1427, 1429, 1430, 1431, 1445, 1446, 1447, 1581, 1941}, {1428}}},
        {198, {{1087, 3, 5}, {}}},
        {108, {{1556, 1557, 1558, 1559, 1560, 1561, 1562, 1563, 1564, 1930}, {}}},
        {110, {{1118, 1119, 1120, 1121}, {}}},
        {113, {{1122, 1123, 1124, 1125, 1133, 1134, 1135, 1229, 1230, 1280, 1342, 1343, 1344, 1607, 1791, 1939, 1940,
                1943},
               {}}},
        {284, {{1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1976}, {}}},
        {311, {{1411, 1412, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1427},
               {}}},
        {429, {{1932, 1933, 1934, 1937}, {}}},
        {287, {{1342, 1344, 1345, 1346}, {1340, 1341}}},
        {109, {{1213, 1214, 1216, 1219, 1220, 1622, 1626}, {1945}}},
        {285, {{3, 4}, {1164}}},
        {286, {{4, 5, 6, 7, 1098, 1099, 1100}, {1339}}},
        {393, {{1644, 1645, 1646, 1647, 1648, 1650, 1651, 1652, 1654, 1655, 1657, 1658, 1660, 1805, 1661, 1662, 1663,
                1664, 1668, 1665, 1666, 1667, 1669, 1670, 1671, 1675, 1676, 1677, 1678, 1672, 1673, 1674},
               {}}},
        {394, {{1680, 1681, 1682, 1684, 1685, 1688, 1686, 1689, 1921, 1922, 1690, 1691, 1692, 1693, 1694, 1695, 1696,
                1697, 1698, 1699, 1700, 1701, 1702, 1703, 1705, 1706, 1707, 1709, 1710, 1711},
               {}}},
        {392, {{1633, 1634, 1635, 1636, 1637, 1638, 1639, 1640, 1641, 1642, 1643}, {}}},
        {391, {{1610, 1612, 1614, 1615, 1616, 1617, 1618, 1619, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1627, 1628,
                1629, 1630, 1631, 1632, 1953, 1954, 1955},
               {}}},
        {112, {{1281, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1404, 1491, 1492, 1584, 1613, 1614, 1808, 1809}, {}}},
        {288, {{1347, 1349, 1350, 1351}, {}}},
        {297, {{1346, 1347, 1348, 1349, 1350, 1351, 1352}, {}}},
        {111, {{1161, 1162, 1163, 1164, 1165, 1166, 1491, 1492, 1772, 1775, 1776, 1788, 1789, 1908}, {}}},
        {419, {{1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 1944, 1945}, {}}},
        {257, {{1230, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1242, 1244, 1245}, {}}},
        {277, {{1950, 1951, 1952, 1324, 1325, 1326, 1330, 1329, 1333, 1332, 1328, 1331, 1327, 1914, 1320}, {}}},
        {278, {{1321, 1322, 1323, 1324}, {}}},
        {281, {{1325, 1915, 1917, 1919, 1329}, {1918}}},
        {260, {{1252, 1253, 1254, 1255, 1256, 1257, 1258, 1260, 1261, 1262, 1402, 1403, 1404, 1961}, {}}},
        {261, {{1257, 1258, 1261, 1262, 1263, 1264, 1265, 1266, 1267, 1268, 1269, 1270, 1271, 1259}, {1260}}},
        {265, {{1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1284}, {}}},
        {266, {{1284, 1285, 1286, 1287, 1288, 1289, 1290}, {}}},
        {267, {{1286, 1287, 1288, 1289, 1290, 1291, 1292}, {}}},
        {268, {{1297, 1298, 1299, 1300}, {}}},
        {269, {{1299, 1300, 1301, 1302, 1303, 1304}, {}}},
        {274, {{1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1375, 1376}, {}}},
        {320, {{1454, 1455, 1456, 1457, 1458, 1459}, {}}},
        {300, {{1372, 1373}, {}}},
        {399, {{1743, 1744, 1745, 1746, 1747}, {}}},
        {308, {{1406, 1407, 1408, 1409, 1410, 1411}, {}}},
        {427, {{1908}, {}}},
        {428, {{1931, 1932}, {}}},
        {400, {{1245, 1246, 1247, 1248, 1249, 1198, 1187, 1193, 1194, 1195}, {}}},
        {132, {{1000, 1002}, {}}},
        {133, {{1001, 1002}, {}}},
        {432, {{1942, 1943}, {}}},
        {106, {{1459, 1460, 1723, 1724}, {}}},
        {183, {{1042, 1043, 1044, 1047, 1048, 1049, 1050, 1055, 1056, 1057, 1058, 1329, 1330, 1461, 1598}, {}}},
        {313, {{1764, 1556, 1557, 1558, 1559, 1561}, {1970, 1972, 1973, 1974}}},
        {401, {{1762, 1763, 1764, 1765, 1766, 1767, 1768, 1772, 1773, 1774, 1775, 1963, 1964, 1965, 1966, 1967, 1968,
                1969, 1970, 1971, 1972, 1973, 1769, 1770, 1771, 1974, 1975, 1976, 1977},
               {}}},
        {376, {{1557, 1558, 1559, 1560, 1561, 1562, 1563, 1564, 1565, 1566}, {}}},
        {425, {{1920, 1921, 1922, 1923, 1924, 1925, 1926, 1927, 1928}, {}}},
        {299, {{1392, 1370, 1939, 1938, 1761, 3}, {}}},
        {206, {{1369, 3}, {1100}}},
        {209, {{1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1374, 1460, 1462}, {}}},
        {210, {{1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112}, {}}},
        {211, {{1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1355, 1360}, {}}},
        {212, {{1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1552, 1553}, {}}},
        {215, {{1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1358, 1359, 1463}, {}}},
        {216, {{1156, 1157, 1158, 1160, 1161, 1162, 1163}, {}}},
        {330, {{1539, 1551}, {1550}}},
        {377, {{1561, 1562, 1563, 1564, 1565, 1566, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 1574, 1575, 1576}, {}}},
        {226, {{1354, 1202, 1205, 1204, 3, 4}, {}}},
    };
    return table;
}

std::string ResourceFolder()
{
    // The same folder serves the resource loader and the search for files, so what is loaded and
    // what is compared with the table come from one place.
    return orva::test::SourceDir() + "/resources";
}

// Top-level dialogs and panels of one file, with the numeric names of their descendants.
void CollectNames(const wxXmlNode* node, std::set<int>& names)
{
    // Starts at the children, so the template's own id is not among the names collected.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        // Text and comments between the elements are nodes too, but have no names to read.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // ToLong succeeds only if the whole name is a number. Symbolic names such as wxID_OK and
        // objects without a name are thereby left out, which is why the table does not list OK and
        // Cancel.
        long id = 0;
        if ((child->GetName() == "object" || child->GetName() == "object_ref") &&
            child->GetAttribute("name").ToLong(&id))
            names.insert(static_cast<int>(id));
        // Goes down through each element, named or not, because controls usually sit inside sizers
        // and sizer items that have no numeric name.
        CollectNames(child, names);
    }
}

}

// Each template is read twice: as plain XML, to compare the numeric names written in the file with
// the table, and through the resource system, to see that a window can be made from it and that
// its ids lead to real controls. The templates met on the way are collected, so that at the end
// the table can be checked against the files too.
TEST(XrcResources, EveryTemplateLoadsWithTheIdsOfItsTable)
{
    // Has to come first: the windows below are made from what this call loads, not from the XML
    // documents parsed in the loop.
    ASSERT_TRUE(LoadUiResources(ResourceFolder()));
    wxArrayString files;
    // wxDIR_FILES without wxDIR_DIRS keeps the search to the folder itself; subfolders are not
    // entered.
    wxDir::GetAllFiles(ResourceFolder(), &files, "*.xrc", wxDIR_FILES);
    ASSERT_FALSE(files.empty());
    std::set<int> seen;
    for (const wxString& file : files) {
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(file)) << file;
        for (const wxXmlNode* top = document.GetRoot()->GetChildren(); top; top = top->GetNext()) {
            const wxString kind = top->GetAttribute("class");
            // Other top-level nodes, such as menus or comments, are not templates and are passed
            // over before their names are read as numbers.
            if (top->GetType() != wxXML_ELEMENT_NODE || (kind != "wxDialog" && kind != "wxPanel"))
                continue;
            long templateId = 0;
            ASSERT_TRUE(top->GetAttribute("name").ToLong(&templateId)) << file << ": a template is named by its id";
            // Adds the file and template id to each failure reported until the end of this pass,
            // as most checks below do not name them.
            SCOPED_TRACE(testing::Message() << file << " template " << templateId);
            const auto entry = Templates().find(static_cast<int>(templateId));
            // A template added to a file needs a row in the table. Without one the whole test
            // stops here, since there is nothing to compare it with.
            ASSERT_NE(entry, Templates().end()) << "template missing from the table";
            seen.insert(entry->first);

            // Placeholders are named in the XML just like controls, so both lists together make up
            // the expected names.
            std::set<int> expected(entry->second.controls.begin(), entry->second.controls.end());
            expected.insert(entry->second.placeholders.begin(), entry->second.placeholders.end());
            std::set<int> named;
            CollectNames(top, named);
            // The sets must be equal, so an id missing from the file fails as surely as one the
            // table does not know.
            EXPECT_EQ(named, expected);

            // Holds either kind of window, so that the checks below are written once. If an ASSERT
            // leaves the test early, it also deletes the window.
            std::unique_ptr<wxWindow> window;
            const wxString name = top->GetAttribute("name");
            if (kind == "wxDialog") {
                // Default-constructed on purpose: LoadDialog creates the actual window inside an
                // existing object, as it does for a dialog class of the program.
                auto dialog = std::make_unique<wxDialog>();
                ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(dialog.get(), nullptr, name));
                window = std::move(dialog);
            } else {
                auto panel = std::make_unique<wxPanel>();
                // A panel cannot be created without a parent, so a temporary dialog provides one.
                wxDialog host(nullptr, wxID_ANY, "host");
                ASSERT_TRUE(wxXmlResource::Get()->LoadPanel(panel.get(), &host, name));
                // The host is destroyed at the end of this block and takes its children with it.
                // The panel has to leave it first, or the unique_ptr would own a deleted window.
                panel->Reparent(nullptr);
                window = std::move(panel);
            }
            // The resource system uses a numeric name directly as the window id, so the template
            // named "396" must become a window with id 396.
            EXPECT_EQ(window->GetId(), templateId);
            for (int id : entry->second.controls)
                EXPECT_NE(window->FindWindow(id), nullptr) << "control " << id;
            for (int id : entry->second.placeholders) {
                // Created with wxID_ANY, so the id it is later found under can only have come from
                // attaching it. It is a child of the template's window and is deleted with it, so
                // it needs no cleanup here.
                auto* attached = new wxWindow(window.get(), wxID_ANY);
                EXPECT_TRUE(wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", id), attached,
                                                                       window.get()));
                EXPECT_EQ(window->FindWindow(id), attached) << "placeholder " << id;
            }
            // The standard buttons are missing from the table because their names are not numbers,
            // so they are checked here. Pages are not asked for them.
            if (kind == "wxDialog") {
                // The history player has only "Exit" (cancel); the 3D sediment-history
                // choice, "Tabular Data" (its "Exit"), "Mesh Generation" and "Bed Change in
                // Volume" only OK (Escape cancels); the Probe dialog neither (its close box hides
                // it), nor the table launcher, whose window is never made.
                if (templateId != 183 && templateId != 416 && templateId != 389) {
                    // Leaving this list does not free a dialog from the next one: 183 needs no OK
                    // but must still have Cancel, while 416 and 389 stand in both lists.
                    EXPECT_NE(window->FindWindow(wxID_OK), nullptr);
                }
                if (templateId != 432 && templateId != 416 && templateId != 206 && templateId != 389 &&
                    templateId != 399 && templateId != 203) {
                    EXPECT_NE(window->FindWindow(wxID_CANCEL), nullptr);
                }
            }
            // Destroy deletes the window itself, for a dialog only later from the event loop.
            // Ownership is therefore released first, or the unique_ptr would delete it a second
            // time.
            window.release()->Destroy();
        }
    }
    // Each template found was already required to be in the table, so a difference here can only
    // be a row whose template no file contains.
    std::set<int> listed;
    for (const auto& [id, ids] : Templates())
        listed.insert(id);
    EXPECT_EQ(seen, listed) << "a template of the table is in no file";
}

TEST(XrcResources, DialogUnitsFollowTheDialogFont)
{
    // Loaded again so that this test also passes when it is run alone.
    ASSERT_TRUE(LoadUiResources(ResourceFolder()));
    wxDialog dialog;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "396"));
    const wxSize client = dialog.GetClientSize();
    // The template's size of 400 by 259 is in dialog units, a quarter of the average character
    // width across and an eighth of the character height down. With a font of 8 by 16 pixels that
    // makes 800 by 518. Converting through the same dialog keeps the test independent of the font
    // in use.
    const wxSize expected = dialog.ConvertDialogToPixels(wxSize(400, 259));
    // The window system may settle on a slightly different client size, so two pixels either way
    // are accepted.
    EXPECT_NEAR(client.x, expected.x, 2);
    EXPECT_NEAR(client.y, expected.y, 2);
    wxWindow* edit = dialog.FindWindow(1718);
    ASSERT_NE(edit, nullptr);
    // The position is compared exactly: 85 by 234 units would be 170 by 468 pixels with an 8 by 16
    // font, and both sides convert with the same dialog's font.
    EXPECT_EQ(edit->GetPosition(), dialog.ConvertDialogToPixels(wxPoint(85, 234)));
    dialog.Destroy();
}
