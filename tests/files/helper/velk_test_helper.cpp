// Runs its arguments as a list of steps, left to right:
//   print <text>          the text and a line end on standard output
//   error <text>          the text and a line end on standard error
//   args                  every remaining argument on a line of its own, in brackets; ends the list
//   bulk <count>          count bytes "0123456789..." and a line end
//   cat                   copies standard input to standard output until it ends
//   pwd                   the working folder
//   pwdfile <path>        writes the working folder into the file
//   argsfile <path>       writes every remaining argument on a line of its own into the file; ends the list
//   pidfile <path>        writes the process id into the file
//   ignoreend             ignores the signals that ask a program to end (TERM, INT, HUP)
//   spawn <path>          starts a grandchild that ignores them too, writes its process id into the
//                         file and sleeps two minutes (longer than the tests wait for it to end)
//   waitfile <path>       waits until the file exists (at most 60 seconds)
//   touch <path>          creates the file
//   sleep <milliseconds>  sleeps
//   exit <code>           ends with the code

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string step = argv[index];
        const char* value = index + 1 < argc ? argv[index + 1] : "";
        if (step == "args") {
            for (int rest = index + 1; rest < argc; ++rest)
                std::cout << '[' << argv[rest] << "]\n";
            std::cout.flush();
            return 0;
        }
        if (step == "cat") {
            std::cout << std::cin.rdbuf();
            std::cout.flush();
            continue;
        }
        if (step == "pwd") {
            std::cout << std::filesystem::current_path().string() << std::endl;
            continue;
        }
        if (step == "ignoreend") {
            for (int signal : {SIGTERM, SIGINT, SIGHUP})
                std::signal(signal, SIG_IGN);
            continue;
        }
        if (step == "argsfile") {
            std::ofstream file(value);
            for (int rest = index + 2; rest < argc; ++rest)
                file << argv[rest] << '\n';
            return 0;
        }
        ++index;
        if (step == "print") {
            std::cout << value << std::endl;
        } else if (step == "error") {
            std::cerr << value << std::endl;
        } else if (step == "bulk") {
            const long count = std::atol(value);
            for (long byte = 0; byte < count; ++byte)
                std::cout.put(static_cast<char>('0' + byte % 10));
            std::cout << std::endl;
        } else if (step == "pidfile") {
            std::ofstream(value) << getpid() << std::endl;
        } else if (step == "spawn") {
            std::cout.flush();
            if (fork() == 0) {
                for (int signal : {SIGTERM, SIGINT, SIGHUP})
                    std::signal(signal, SIG_IGN);
                std::ofstream(value) << getpid() << std::endl;
                std::this_thread::sleep_for(std::chrono::seconds(120));
                _exit(0);
            }
        } else if (step == "pwdfile") {
            std::ofstream(value) << std::filesystem::current_path().string() << std::endl;
        } else if (step == "touch") {
            std::ofstream(value).flush();
        } else if (step == "waitfile") {
            for (int round = 0; round < 6000 && !std::filesystem::exists(value); ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (step == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(value)));
        } else if (step == "exit") {
            std::cout.flush();
            return std::atoi(value);
        } else {
            std::cerr << "unknown step " << step << std::endl;
            return 99;
        }
    }
    return 0;
}
