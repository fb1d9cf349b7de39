#include "cli/CommandLine.h"

int main(int argc, char **argv)
{
    if (auto status = CommandLine::run(argc, argv))
        return *status;
    return CommandLine::startWindowProgram(argv);
}
