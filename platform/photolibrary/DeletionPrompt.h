#pragma once
// The confirmation the library asks for before it moves photos to the Trash. A refusal fails
// the whole change transaction.

#include "platform/photolibrary/LibraryAsset.h"

#include <QList>
#include <functional>

class DeletionPrompt
{
public:
    virtual ~DeletionPrompt() = default;

    // Call `answer` exactly once, on the GUI thread (at once or later).
    virtual void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool confirmed)> answer) = 0;
};
