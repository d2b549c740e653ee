#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/paths.h"
#include "tests/support/temp_folder.h"

namespace {

// A reader that rewrites the file it maps (the chemical boundary file is rewritten while it
// is read) keeps reading the text it opened.
TEST(MappedFile, TheMappingOutlivesAReplacementOfTheFile)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("a.txt", "old content");
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    const std::string replacement = folder.WriteFile("b.txt", "new");
    ASSERT_TRUE(orva::RenamePath(replacement, path));
    EXPECT_EQ(file.Text(), "old content");
}

// A file cut short by another program while it is mapped: the lost text reads as zeros
// instead of ending the program with a bus error, and the mapping says it was cut; a file
// left whole says nothing.
TEST(MappedFile, AFileCutShortUnderTheMappingReadsZerosAndSaysSo)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("a.txt", std::string(3 * 65536, 'x'));
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(path, false));
    EXPECT_FALSE(file.WasCutShort());
    std::filesystem::resize_file(path, 100);
    const std::string_view text = file.Text();
    ASSERT_EQ(text.size(), 3u * 65536);
    EXPECT_EQ(text[50], 'x');
    EXPECT_EQ(text[text.size() - 1], '\0');
    EXPECT_EQ(text[70000], '\0');
    EXPECT_TRUE(file.WasCutShort());
    EXPECT_EQ(file.ReadFault(), orva::kFileCutShort);
    file.Close();
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Text(), std::string(100, 'x'));
    EXPECT_FALSE(file.WasCutShort());
    EXPECT_EQ(file.ReadFault(), L"");
}

// Far more files mapped at once than a fixed table would hold, each cut short under its
// mapping: every read of each goes on and says the file was cut.
TEST(MappedFile, ManyMappingsOpenAtOnceAreEachGuarded)
{
    orva::test::TempFolder folder;
    constexpr int kFiles = 300;
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<orva::MappedFile>> files;
    for (int k = 0; k < kFiles; ++k) {
        const std::string number = std::to_string(k);  // not a temporary: GCC bug 105329 at -O3
        paths.push_back(folder.WriteFile("f" + number + ".txt", std::string(3 * 65536, 'x')));
        files.push_back(std::make_unique<orva::MappedFile>());
        ASSERT_TRUE(files.back()->Open(paths.back(), false)) << k;
    }
    for (int k = 0; k < kFiles; ++k) {
        std::filesystem::resize_file(paths[static_cast<std::size_t>(k)], 100);
        const std::string_view text = files[static_cast<std::size_t>(k)]->Text();
        EXPECT_EQ(text[70000], '\0') << k;
        EXPECT_EQ(files[static_cast<std::size_t>(k)]->ReadFault(), orva::kFileCutShort) << k;
    }
}

// A page the disk cannot read raises the same fault as a lost one, while the file keeps its
// size: the read goes on and is said to have failed on the disk, not to be cut short. (The
// system's fault is made here by the thread itself, as the kernel sends it.)
TEST(MappedFile, AReadErrorOfTheDiskIsNotCalledACutShortFile)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("a.txt", std::string(3 * 65536, 'x'));
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(path, false));
    siginfo_t info{};
    info.si_signo = SIGBUS;
    info.si_code = BUS_ADRERR;
    info.si_addr = const_cast<char*>(file.Text().data()) + 70000;
    ASSERT_EQ(::syscall(SYS_rt_tgsigqueueinfo, ::getpid(), ::gettid(), SIGBUS, &info), 0);
    EXPECT_EQ(file.Text()[70000], '\0');
    EXPECT_EQ(file.Text()[50], 'x');
    EXPECT_FALSE(file.WasCutShort());
    EXPECT_EQ(file.ReadFault(), orva::kFileReadError);
}

// What the handler that stood before the guard saw of the signals it was given.
std::atomic<int> g_calls{0}, g_code{0};
std::atomic<bool> g_otherBlocked{false}, g_busBlocked{false}, g_onAlternateStack{false};

void NoteMaskAndStack()
{
    sigset_t now;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
    g_otherBlocked = sigismember(&now, SIGUSR1) == 1;
    g_busBlocked = sigismember(&now, SIGBUS) == 1;
    stack_t stack{};
    ::sigaltstack(nullptr, &stack);
    g_onAlternateStack = (stack.ss_flags & SS_ONSTACK) != 0;
}
void WithInfo(int, siginfo_t* info, void*)
{
    g_code = info->si_code;
    NoteMaskAndStack();
    ++g_calls;
}
void Plain(int)
{
    NoteMaskAndStack();
    ++g_calls;
}

enum class Sender { AnotherProcess, AnotherThread };

// SIGBUS sent to this process by another program (as kill -BUS does) or to this thread by
// another thread, and the time to take it.
void SendBusError(Sender sender)
{
    if (sender == Sender::AnotherProcess) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::kill(::getppid(), SIGBUS);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    } else {
        const pthread_t self = ::pthread_self();
        std::thread([self] { ::pthread_kill(self, SIGBUS); }).join();
    }
    for (int k = 0; k < 20; ++k)
        ::usleep(2000);
}

struct PreviousDisposition {
    const char* what;
    enum { kWithInfo, kPlain, kIgnored, kDefault } handler;
    unsigned flags;
    bool maskOther;  // the handler's sa_mask holds SIGUSR1
    Sender sender;
    // What the process writes before the second signal, and how it ends after it.
    const char* seen;
    bool killedAtTheEnd;
};

// The handler of the row set (the thread has an alternate stack for the handlers that ask
// for it), a mapping opened (which puts the guard over it), SIGBUS sent, what the handler saw
// written, the mapping cut under a read, SIGBUS sent again.
void SendTwiceOver(const PreviousDisposition& row)
{
    static std::vector<char> alternate(std::max<std::size_t>(SIGSTKSZ, 65536));
    stack_t stack{};
    stack.ss_sp = alternate.data();
    stack.ss_size = alternate.size();
    if (::sigaltstack(&stack, nullptr) != 0)
        ::_exit(6);
    struct sigaction previous {};
    sigemptyset(&previous.sa_mask);
    if (row.maskOther)
        sigaddset(&previous.sa_mask, SIGUSR1);
    previous.sa_flags = static_cast<int>(row.flags);
    if (row.handler == PreviousDisposition::kWithInfo)
        previous.sa_sigaction = WithInfo;
    else
        previous.sa_handler = row.handler == PreviousDisposition::kPlain     ? Plain
                              : row.handler == PreviousDisposition::kIgnored ? SIG_IGN
                                                                             : SIG_DFL;
    ::sigaction(SIGBUS, &previous, nullptr);
    char path[] = "/tmp/orva_mapped_XXXXXX";
    const int fd = ::mkstemp(path);
    const std::string text(3 * 65536, 'x');
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ::_exit(3);
    orva::MappedFile file;
    const bool opened = file.Open(path, false);
    // Gone from the folder at once: a row whose signal ends the process leaves nothing behind.
    ::unlink(path);
    if (!opened)
        ::_exit(4);
    SendBusError(row.sender);
    std::fprintf(stderr, "calls %d code %d other %d bus %d alternate stack %d; ", g_calls.load(), g_code.load(),
                 g_otherBlocked.load() ? 1 : 0, g_busBlocked.load() ? 1 : 0, g_onAlternateStack.load() ? 1 : 0);
    if (::ftruncate(fd, 100) != 0)
        ::_exit(5);
    const char lost = file.Text()[70000];
    std::fprintf(stderr, "guarded %d %d; ", file.WasCutShort() ? 1 : 0, lost);
    ::close(fd);
    SendBusError(row.sender);
    std::fprintf(stderr, "then calls %d\n", g_calls.load());
    ::_exit(0);
}

// A bus error the guard did not cause (sent by another program or thread) goes to the
// disposition that stood before the guard, as if the guard were not there: its handler with
// its mask and flags (SA_SIGINFO, SA_NODEFER, SA_RESETHAND: the next one takes the default
// action; SA_ONSTACK: on the thread's alternate stack, and only then), ignored when it was ignored, the default action (the program ends) when it was
// the default; and the guard still guards every read after it.
TEST(MappedFile, ABusErrorSentByAnotherGoesWhereItWentBeforeTheGuard)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const PreviousDisposition rows[] = {
        {"a handler with its info, mask and SA_RESETHAND; kill -BUS", PreviousDisposition::kWithInfo, SA_SIGINFO | SA_RESETHAND, true,
         Sender::AnotherProcess, "calls 1 code 0 other 1 bus 1 alternate stack 0; guarded 1 0; $", true},
        {"a handler with its info; from another thread", PreviousDisposition::kWithInfo, SA_SIGINFO, false, Sender::AnotherThread,
         "calls 1 code -6 other 0 bus 1 alternate stack 0; guarded 1 0; then calls 2", false},
        {"a handler with its info and SA_ONSTACK; from another thread", PreviousDisposition::kWithInfo,
         SA_SIGINFO | SA_ONSTACK, false, Sender::AnotherThread,
         "calls 1 code -6 other 0 bus 1 alternate stack 1; guarded 1 0; then calls 2", false},
        {"a plain handler with SA_NODEFER and SA_ONSTACK; kill -BUS", PreviousDisposition::kPlain, SA_NODEFER | SA_ONSTACK,
         true, Sender::AnotherProcess, "calls 1 code 0 other 1 bus 0 alternate stack 1; guarded 1 0; then calls 2", false},
        {"a plain handler with SA_NODEFER; kill -BUS", PreviousDisposition::kPlain, SA_NODEFER, true, Sender::AnotherProcess,
         "calls 1 code 0 other 1 bus 0 alternate stack 0; guarded 1 0; then calls 2", false},
        {"ignored; kill -BUS", PreviousDisposition::kIgnored, 0, false, Sender::AnotherProcess,
         "calls 0 code 0 other 0 bus 0 alternate stack 0; guarded 1 0; then calls 0", false},
        {"the default; kill -BUS", PreviousDisposition::kDefault, 0, false, Sender::AnotherProcess, "^$", true},
    };
    for (const PreviousDisposition& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.killedAtTheEnd)
            EXPECT_EXIT(SendTwiceOver(row), testing::KilledBySignal(SIGBUS), row.seen);
        else
            EXPECT_EXIT(SendTwiceOver(row), testing::ExitedWithCode(0), row.seen);
    }
}

}
