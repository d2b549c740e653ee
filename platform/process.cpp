#include "platform/process.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_guard.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace orva {

// Double fork: the intermediate child exits at once, so the program never waits for the
// started program and leaves no zombie; a close-on-exec pipe carries a failed exec back.
ProcessStartResult StartDetachedProcess(const std::vector<std::string>& argv, const std::string& workingFolder,
                                        const std::string& outputFile)
{
    ProcessStartResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = "no program given";
        return result;
    }
    if (!IsExecutableFile(argv[0])) {
        result.error = "not an executable file: " + argv[0];
        return result;
    }
    if (!workingFolder.empty() && !IsDirectory(workingFolder)) {
        result.error = "no such folder: " + workingFolder;
        return result;
    }
    // A model started in a case's folder reads the case's files: the guard of the case asks first.
    if (IFileGuard* guard = FileGuard(); guard && !workingFolder.empty())
        if (std::string refusal = guard->MayStartIn(workingFolder); !refusal.empty()) {
            result.error = std::move(refusal);
            return result;
        }

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // Opened here, so that a file that cannot be made is reported; close-on-exec, the
    // copies made by dup2 in the child stay open. Opened in place as every named file is:
    // a FIFO or a device there is refused, never waited on.
    int output = -1, input = -1;
    if (!outputFile.empty()) {
        RegularFile log(outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        output = log.Release();
        input = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (output < 0 || input < 0) {
            result.error = outputFile + ": " + (output < 0 ? log.Reason() : std::string(std::strerror(errno)));
            if (output >= 0)
                close(output);
            if (input >= 0)
                close(input);
            return result;
        }
    }
    struct Closer {
        int& a;
        int& b;
        ~Closer()
        {
            if (a >= 0)
                close(a);
            if (b >= 0)
                close(b);
        }
    } closer{output, input};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.error = std::string("cannot start: ") + std::strerror(errno);
        return result;
    }

    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        result.error = std::string("cannot start: ") + std::strerror(errno);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(127);
        }
        if (grandchild > 0) {
            // Report the grandchild's pid, then leave.
            int zero = 0;
            (void)!write(fds[1], &zero, sizeof zero);
            (void)!write(fds[1], &grandchild, sizeof grandchild);
            _exit(0);
        }
        setpgid(0, 0);
        if (output >= 0 && (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)) {
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(127);
        }
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) {
            int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(127);
        }
        execv(args[0], args.data());
        int err = errno;
        (void)!write(fds[1], &err, sizeof err);
        _exit(127);
    }

    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    // Messages: 0 then the pid from the intermediate; an errno from whichever failed.
    int first = -1;
    pid_t grandchild = -1;
    ssize_t n = read(fds[0], &first, sizeof first);
    if (n == sizeof first && first == 0) {
        if (read(fds[0], &grandchild, sizeof grandchild) == sizeof grandchild) {
            int err = 0;
            ssize_t m = read(fds[0], &err, sizeof err);  // blocks until exec closes the pipe
            if (m == sizeof err) {
                close(fds[0]);
                result.error = "cannot start " + argv[0] + ": " + std::strerror(err);
                return result;
            }
        }
    } else if (n == sizeof first) {
        close(fds[0]);
        result.error = "cannot start " + argv[0] + ": " + std::strerror(first);
        return result;
    }
    close(fds[0]);
    result.started = grandchild > 0;
    result.pid = grandchild;
    if (!result.started)
        result.error = "cannot start " + argv[0];
    return result;
}

bool IsProcessGroupAlive(int processGroup)
{
    if (processGroup <= 0)
        return false;
    if (kill(-processGroup, 0) != 0 && errno != EPERM)
        return false;
    // A leader that ended stays a zombie where nobody reaps orphans: it runs no more.
    // /proc files tell no size: read them as a stream.
    RegularFileInput in("/proc/" + std::to_string(processGroup) + "/stat");
    std::string stat;
    if (!in || !std::getline(in, stat))
        return true;
    const std::size_t close = stat.rfind(')');
    const char state = close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
    return state != 'Z' && state != 'X';
}

}
