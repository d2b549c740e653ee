// The container test host drives the real library and its window under a display.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/bounded_step.h"
#include "tests/support/special_files.h"

// Passed on to the host process, which needs this process's display settings to open its window.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A path as one word of a script: in quotes, so that a blank in it (the temporary folder's)
// stays inside the word.
std::string ScriptWord(const fs::path& path) {
  // A quote or backslash in the path gets a backslash in front, so a"b becomes "a\"b" and the word
  // does not end early.
  std::string word = "\"";
  for (char c : path.string()) {
    if (c == '"' || c == '\\') word += '\\';
    word += c;
  }
  return word + "\"";
}

// The exit code stays -1 when the host could not be started or was ended by a signal, so it cannot
// be mistaken for a real exit status, which runs from 0 to 255.
struct HostRun {
  int exitCode = -1;
  std::string output;
};

class QuadrelHost : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quadrel_host_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  HostRun Run(const std::string& script, const std::string& library = QUADREL_LIBRARY) {
    const fs::path scriptFile = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the whole script is on disk
    // before the host starts.
    std::ofstream(scriptFile) << script;
    return RunScriptFile(scriptFile, library);
  }
  // The host on the script at `scriptFile`, whatever lies there.
  HostRun RunScriptFile(const fs::path& scriptFile, const std::string& library = QUADREL_LIBRARY) {
    const fs::path outFile = dir / "out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added. Descriptor 1 is opened on the file first and
    // then copied to 2, so normal and error output land in one file; the other way round, errors
    // would go to the test's own output.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string host = QUADREL_HOST;
    const std::string registry = (dir / "registry").string();
    std::vector<std::string> args = {host, "--library", library, "--script", scriptFile.string(), "--registry", registry};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change or go away before the
    // spawn. The list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    HostRun run;
    if (posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waits without a limit, and only then reads the file, so the output is complete. A test whose
    // host might hang has to bound the call itself.
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
  }

  fs::path dir;
};

TEST_F(QuadrelHost, CreatesFillsPaintsAndEditsThroughTheDispatchInterface) {
  const std::string picture = (dir / "grid.png").string();
  // Columns are 72 wide after a 36 wide header, and rows are 18 high below an 18 high one. The
  // click at 140, 45 is thus in column (140 - 36) / 72 = 1 and row (45 - 18) / 18 = 1. The drag
  // from 60, 45 to 200, 100 spans rows 1 to 4 and columns 0 to 2, which is why Delete also clears
  // the text put in cell 4 2.
  const HostRun run = Run(R"(advise
call getRowCount
expect 50
call setCellValue 1 1 "12.5"
call setCellValue 4 2 "kept"
invoke 12 1 1
expect "12.5"
paint
call getCellLeft 1 1
expect 108
# a click empties the buffer: typing replaces the text
click 140 45
type "7"
call getCellValue 1 1
expect "7"
# a double click keeps it: typing appends
call setCellValue 1 1 "12.5"
dblclick 140 45
type "7"
call getCellValue 1 1
expect "12.57"
key Back
call getCellValue 1 1
expect ""
key Right
call getColSelect
expect 2
type "9"
call getCellValue 1 2
expect "9"
# copy a cell with the menu and paste it two rows down
menu 57634
key Down
key Down
menu 57637
call getCellValue 3 2
expect "9"
drag 60 45 200 100
call getRowSelect
expect 1
key Delete
call getCellValue 4 2
expect ""
call setSelectMode 0
dblclick 140 45
picture )" + ScriptWord(picture) + R"(
pixel 10 9 0xDCDCDC
pixel 45 9 0xDCDCDC
pixel 113 41 0xDCC8C8
pixel 300 300 0xFFFFFF
call setHeaderColor 0x0000FF
picture )" + ScriptWord(picture) + R"(
pixel 45 9 0x0000FF
events 0
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("registered QUADREL.QuadrelCtrl.1"), std::string::npos) << run.output;
  // The host can report this only when the control and its other objects have been released.
  EXPECT_NE(run.output.find("can unload yes"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("event "), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_FALSE(fs::exists(dir / "registry" / "ProgID" / "QUADREL.QuadrelCtrl.1"));  // unregistered at the end
}

TEST_F(QuadrelHost, RefusedAndMistypedCallsReportTheirStatus) {
  // Each bad call has its own status: a negative count, a value above the 16-bit limit of 32767, a
  // missing argument, an unknown name and an unknown member number. The closing query shows that
  // none of them changed the row count.
  const HostRun run = Run(R"(call setRowCount i2:-1
status 0x80070057
call setRowCount 70000
status 0x80020005
call setRowCount
status 0x8002000E
call setRowCounts 5
status 0x80020006
invoke 99
status 0x80020003
call getRowCount
expect 50
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(QuadrelHost, FailedExpectationFailsTheRun) {
  // The picture and pixel commands follow the failed expectation, so finding both messages proves
  // that the script runs on after a failure and that the exit code still reports it.
  const HostRun run = Run("call getColCount\nexpect 11\npicture " + ScriptWord(dir / "p.png") + "\npixel 10 9 0x000000\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("expected 11, got i2:10"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("pixel 10 9 is 0xDCDCDC"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(dir / "p.png")) << "the picture went elsewhere";
}

TEST_F(QuadrelHost, AboutBoxAndPropertyPageOpen) {
  const HostRun run = Run("dismiss\ncall AboutBox\nstatus 0\npropertypage\ninvoke -552\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string about = "dialog \"About Quadrel Control\"";
  const std::size_t first = run.output.find(about);
  ASSERT_NE(first, std::string::npos) << run.output;
  // Searching from one past the first match demands a second about box: one opened by name, the
  // other by member number -552.
  EXPECT_NE(run.output.find(about, first + 1), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("page \"General\" window \"General\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("can unload yes"), std::string::npos) << run.output;
}

// A script that is no regular file is refused at once: a host waiting for a writer of a
// pipe would never end.
TEST_F(QuadrelHost, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
  for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
    SCOPED_TRACE(kind.what);
    const std::string script = orva::test::MakeSpecialFile((dir / "special.txt").string(), kind);
    // Declared outside the lambda so that the exit code and output are still there once the
    // bounded step returns.
    HostRun run;
    const orva::test::BoundedStep step =
        orva::test::RunBounded([&] { run = RunScriptFile(script); }, std::chrono::seconds(20), script);
    EXPECT_TRUE(step.ended) << step.took.count() << " ms";
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cannot read the script " + script), std::string::npos) << run.output;
  }
}

TEST_F(QuadrelHost, LibraryThatCannotBeLoadedIsReported) {
  const HostRun run = Run("call getRowCount\n", (dir / "missing.so").string());
  // Exit code 2 sets a host that could not start its work apart from a failed expectation, which
  // gives 1.
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("cannot load"), std::string::npos) << run.output;
}

}  // namespace
