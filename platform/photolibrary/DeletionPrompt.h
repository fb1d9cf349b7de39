#pragma once
// The confirmation the library asks for before it moves photos to the Trash. A refusal fails
// the whole change transaction.

#include "platform/photolibrary/LibraryAsset.h"

#include <QList>
#include <QStringList>
#include <functional>

class DeletionPrompt
{
public:
    virtual ~DeletionPrompt() = default;

    // Call `answer` exactly once, on the GUI thread (at once or later).
    virtual void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool confirmed)> answer) = 0;
    // The same question for photo files outside the library (absolute paths). A prompt that
    // cannot ask it answers no, so nothing is moved unconfirmed.
    virtual void confirmFileDeletion(const QStringList &paths, std::function<void(bool confirmed)> answer)
    {
        Q_UNUSED(paths);
        answer(false);
    }
};
