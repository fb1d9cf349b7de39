/*
 * Tunes memory, runs a matching command, or else starts the window program.
 */
#include "cli/CommandLine.h"
#include "platform/imaging/ProcessMemory.h"

int main(int argc, char **argv)
{
    imaging::tuneProcessMemory();
    if (auto status = CommandLine::run(argc, argv))
        return *status;
    return CommandLine::startWindowProgram(argv);
}
