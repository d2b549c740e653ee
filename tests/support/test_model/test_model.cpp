// A stand-in for a model program, for the launch tests: it reads "case" in its working
// folder, logs what it was started with, waits until the test lets it go (a file "go";
// it gives up after 20 s) and writes the flow result of its run, its time first.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    std::ifstream control("case");
    std::vector<std::string> lines;
    for (std::string line; std::getline(control, line);)
        lines.push_back(line);

    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    {
        std::ofstream log("test_model.log");
        for (int k = 0; k < argc; ++k)
            log << "argv" << k << "=" << argv[k] << "\n";
        log << "cwd=" << cwd << "\n";
        log << "group_leader=" << (getpgrp() == getpid() ? 1 : 0) << "\n";
        for (std::size_t k = 0; k < lines.size(); ++k)
            log << "case" << k + 1 << "=" << lines[k] << "\n";
    }
    std::cout << "test model started\n" << std::flush;
    if (lines.size() < 5) {
        std::cerr << "\"case\" has " << lines.size() << " lines\n";
        return 2;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (access("go", F_OK) != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << "no \"go\" within 20 s\n";
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string result = lines[0] + "_Run-" + lines[3] + ".flw";
    std::ofstream(result + ".part") << "3600 0 0\n";
    std::rename((result + ".part").c_str(), result.c_str());
    return 0;
}
