#pragma once
// The question the library asks before anyone may see its photos. The window answers it with a
// dialog, the command line on the terminal, tests directly.

#include <QString>
#include <functional>

// What the user said. A question closed without an answer (Escape, the window closing) leaves
// the access undecided, to be asked again: only a refusal is remembered as one.
enum class AccessAnswer { Allowed, Denied, Undecided };

class AccessPrompt
{
public:
    virtual ~AccessPrompt() = default;

    // Asks "Allow access to the photos in <folder>?". Call `answer` exactly once, on the GUI
    // thread (at once or later).
    virtual void askForAccess(const QString &folder, std::function<void(AccessAnswer)> answer) = 0;
};
