#include "components/EngineTypes.h"

#include <QQmlEngine>

namespace {

QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

CompressionTasks::CompressionTasks(QObject *parent)
    : QObject(parent)
{
}

// A model that is gone answers at once: the screen that asked is closing.
QCoro::QmlTask CompressionTasks::updateCurrentSize(CompressionModel *model)
{
    return model ? model->updateCurrentSize() : nothing();
}

QCoro::QmlTask CompressionTasks::compress(CompressionModel *model)
{
    return model ? model->compress() : nothing();
}

QCoro::QmlTask CompressionTasks::save(CompressionModel *model, bool removingOriginals)
{
    return model ? model->save(removingOriginals) : nothing();
}

QCoro::QmlTask CompressionTasks::removeOriginals(CompressionModel *model)
{
    return model ? model->removeOriginals() : nothing();
}

Preferences *PreferencesForeign::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = Preferences::shared();
    // Shared with the C++ side for the whole process: the engine must never delete it.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
