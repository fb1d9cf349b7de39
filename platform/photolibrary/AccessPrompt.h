#pragma once
// The question the library asks before anyone may see its photos. The window answers it with a
// dialog, the command line on the terminal, tests directly.

#include <QString>
#include <functional>

class AccessPrompt
{
public:
    virtual ~AccessPrompt() = default;

    // Asks "Allow access to the photos in <folder>?". Call `answer` exactly once, on the GUI
    // thread (at once or later).
    virtual void askForAccess(const QString &folder, std::function<void(bool allowed)> answer) = 0;
};
