// face-standin: the loopback Face API stand-in as a program of its own.
// The key comes from QUORVEL_STANDIN_KEY so that it never shows in a process list.

#include "FaceStandin.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: face-standin [--scenario FILE] [--port N]\n"
                 "The expected subscription key is read from QUORVEL_STANDIN_KEY.\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::string scenario;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (option == "--scenario")
            scenario = argv[++i];
        else if (option == "--port")
            port = std::atoi(argv[++i]);
        else
            return usage();
    }
    const char *key = std::getenv("QUORVEL_STANDIN_KEY");
    if (!key || !*key) {
        std::cerr << "face-standin: QUORVEL_STANDIN_KEY is not set\n";
        return 2;
    }

    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    try {
        Quorvel::FaceStandin standin(key);
        if (!scenario.empty())
            standin.loadScenario(scenario);
        standin.start(port);
        std::cout << "listening on " << standin.port() << std::endl;
        int received = 0;
        sigwait(&endSignals, &received);
        standin.stop();
    } catch (const std::exception &e) {
        std::cerr << "face-standin: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
