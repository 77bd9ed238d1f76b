#include "App.h"

#include <memory>

// The program has no command-line options; its arguments are handed to the first page as the
// launch arguments and ignored there.
int main(int argc, char **argv)
{
    return Quorvel::Application::Start(argc, argv, [] { return std::make_unique<Quorvel::App>(); });
}
