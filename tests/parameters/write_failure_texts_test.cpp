// Every failed write says why: the write paths of the program, each against a folder in the
// place of its file (a read-only folder stops no write of root's, a folder does), tell the
// file and the system's reason in the form every other write uses ("<path>: <reason>").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datastore/case_data.h"
#include "parameters/sediment_bc_file_page.h"
#include "platform/message_text.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

class WriteFailureTexts : public ParameterCase {
protected:
    orva::ScriptedControls controls;
};

TEST_F(WriteFailureTexts, EveryWritePathNamesTheFileAndTheReason)
{
    const struct {
        const char* what;
        const char* extension;  // of the file written, a folder in its place
        const wchar_t* text;    // the box's first line
        std::function<void()> write;
    } cases[] = {
        {"the Boundary Condition File page's save", ".sbc", L"The file could not be written.",
         [this] {
             int classes = 1;
             record.SetSizeClassCount(&classes);
             record.m_sizeClassDiameters[0] = 0.001;
             CDLGSedBCFileModel page(&record);
             page.Init(controls);
             controls.SetText(CDLGSedBCFileModel::kDataSets, L"2");
             page.OnControl(CDLGSedBCFileModel::kNew, controls);
             EXPECT_FALSE(page.SaveTo(PathOf(".sbc"), controls));
         }},
        {"a parameter file of its own", ".thermal_pmt", L"Cannot write the file.",
         [this] { EXPECT_EQ(record.WriteThermalParameters(), 0); }},
        {"a structure file", ".ldk", L"The \".ldk\" file may be write protected or used by other application.",
         [this] {
             CFFOrva2d_eem manager;
             EXPECT_FALSE(manager.WriteOneLineDikeFile(orva::Widen(PathOf(".ldk"))));
         }},
        {"a copy", ".fuz0", L"The file could not be copied.",
         [this] {
             Write(".fuz", "1\n");
             EXPECT_FALSE(orva::CopyFileOrTell(PathOf(".fuz"), PathOf(".fuz0")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seams.messageBox.Clear();
        ASSERT_TRUE(orva::MakeDirectories(PathOf(c.extension)));
        c.write();
        EXPECT_EQ(seams.messageBox.Texts(),
                  std::vector<std::wstring>{std::wstring(c.text) + L"\n" + orva::Widen(PathOf(c.extension)) +
                                            L": Is a directory"});
        EXPECT_TRUE(orva::IsDirectory(PathOf(c.extension)));
    }
}

}  // namespace
