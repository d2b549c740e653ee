// Plays a running model's side of the sandbag exchange, for the exchange's process test:
//   sandbag_model_peer <case folder> <project name> <time> <flag>...
// It waits for a request in ".sandbg10", reads ".sandbgpr", writes its answer the way the
// model does (in place, the header first and then each flag in a write of its own, with
// pauses between), and waits for the acknowledgment "0 1 t". Exit code 0 when the
// acknowledgment came, 2 on a timeout, 3 when a file could not be used.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteAll(int fd, const std::string& text)
{
    return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Polls until the first line of the file holds two numbers that `accept` takes.
template <class Accept>
bool WaitFor(const std::string& path, Accept accept)
{
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
        std::istringstream first(ReadAll(path));
        long long a = 0, b = 0;
        if (first >> a >> b && accept(a, b))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}

int main(int argc, char** argv)
{
    if (argc < 5)
        return 3;
    const std::string stem = std::string(argv[1]) + "/" + argv[2];
    const std::string exchange = stem + ".sandbg10";
    const std::string time = argv[3];
    std::vector<std::string> flags(argv + 4, argv + argc);

    if (!WaitFor(exchange, [&](long long k, long long status) {
            return k == static_cast<long long>(flags.size()) && status == 0;
        }))
        return 2;
    if (ReadAll(stem + ".sandbgpr").empty())
        return 3;

    const int fd = open(exchange.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return 3;
    const std::string head = std::string("-").append(std::to_string(flags.size())).append("\t1\t").append(time);
    bool written = WriteAll(fd, head + "\n");
    for (const std::string& flag : flags) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        written = WriteAll(fd, flag) && written;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        written = WriteAll(fd, "\n") && written;
    }
    close(fd);
    if (!written)
        return 3;
    return WaitFor(exchange, [](long long a, long long b) { return a == 0 && b == 1; }) ? 0 : 2;
}
