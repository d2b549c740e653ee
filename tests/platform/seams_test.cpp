/*
 * Checks the replaceable points where the program asks its user something, and the in-memory tree
 * that stands in for a tree control. Seams() is state shared by the whole process: ShowMessage and
 * FileChooserSeam go through whatever is installed there. A test that changes it must therefore
 * put the former seams back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/scripted_seams.h"

using namespace orva;

TEST(Seams, QuietDefaultsNeverTakeTheDestructiveAnswer)
{
    // The checks below are EXPECT, not ASSERT, so a failed one still reaches the line that
    // restores this copy.
    UserSeams saved = Seams();
    Seams() = UserSeams{};
    EXPECT_EQ(ShowMessage(L"Delete?", L"ORVA_GUI-Question", MessageIcon::Question, MessageButtons::YesNo), kAnswerNo);
    EXPECT_EQ(ShowMessage(L"Save?", L"ORVA_GUI-Question", MessageIcon::Question, MessageButtons::YesNoCancel),
              kAnswerCancel);
    EXPECT_EQ(ShowMessage(L"Done", L"ORVA_GUI-File Error"), kAnswerOk);
    std::vector<std::wstring> paths;
    EXPECT_FALSE(FileChooserSeam().Choose({}, paths));
    { WaitCursorScope wait; }
    Seams() = saved;
}

TEST(Seams, ScriptedSeamsRecordAndAnswer)
{
    ScopedScriptedSeams seams;
    seams.messageBox.QueueAnswer(kAnswerYes);
    EXPECT_EQ(ShowMessage(L"Overwrite?", L"ORVA-GUI-Question", MessageIcon::Question, MessageButtons::YesNo),
              kAnswerYes);
    // The one queued answer went to the first message; with the queue empty, a plain message is
    // answered OK.
    EXPECT_EQ(ShowMessage(L"Cannot open file", L"ORVA_GUI-File Error"), kAnswerOk);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-File Error");
    // The call named no icon, so Warning is what ShowMessage takes by default.
    EXPECT_EQ(seams.messageBox.Calls()[1].icon, MessageIcon::Warning);

    seams.fileChooser.QueueResult({L"/p/a.geo"});
    std::vector<std::wstring> paths;
    FileChooserRequest req;
    req.filter = L"Geometry Files (*.geo)|*.geo||";
    EXPECT_TRUE(FileChooserSeam().Choose(req, paths));
    EXPECT_EQ(paths.at(0), L"/p/a.geo");
    EXPECT_FALSE(FileChooserSeam().Choose(req, paths));  // nothing queued: cancelled
    EXPECT_EQ(seams.fileChooser.Requests().size(), 2u);

    { WaitCursorScope wait; EXPECT_EQ(seams.waitCursor.m_depth, 1); }
    EXPECT_EQ(seams.waitCursor.m_depth, 0);
}

TEST(RecordingTree, KeepsOrderAndDumps)
{
    RecordingTree tree;
    TreeItem root = tree.InsertItem(kTreeRoot, L"river", 0, 0);
    TreeItem sim = tree.InsertItem(root, L"Simulation", 1, 1);
    TreeItem aux = tree.InsertItem(root, L"Auxiliary Layers", 2, 2);
    TreeItem c2 = tree.InsertItem(sim, L"Case-2", 3, 3);
    // Inserted after Case-2 but placed first; Case-3 names c2 as the item to follow. The dump thus
    // shows 1, 2, 3 although the order of insertion was 2, 1, 3.
    tree.InsertItem(sim, L"Case-1", 3, 3, kTreeFirst);
    tree.InsertItem(sim, L"Case-3", 3, 3, c2);
    tree.SetCheck(aux, true);
    EXPECT_EQ(tree.Dump(true), L"river\n  Simulation\n    Case-1\n    Case-2\n    Case-3\n  [x] Auxiliary Layers\n");
    EXPECT_EQ(tree.GetParent(c2), sim);
    EXPECT_EQ(tree.GetItemText(tree.GetNextSibling(c2)), L"Case-3");
    tree.SelectItem(c2);
    // Takes the three cases along, the selected c2 among them, so the selection must fall back to
    // none. Of six items, river and Auxiliary Layers remain.
    tree.DeleteItem(sim);
    EXPECT_FALSE(tree.Contains(c2));
    EXPECT_EQ(tree.GetSelection(), kTreeNone);
    EXPECT_EQ(tree.Size(), 2u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.Size(), 0u);
}
