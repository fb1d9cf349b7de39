// What a screen sees of the model through QML: optional fields as undefined, the outcome
// lists, and the operations it awaits with then().

#include "support/CompressionModelFixture.h"

#include "core/compression/CompressionModel.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

// Binds a small inline QML object to a model over two photos, one that shrinks and one that does
// not, and reads what QML makes of it. The first checks see the model before any run. A QML
// function then starts the compression and sets a flag from the task's then(), and the remaining
// checks compare the lists QML sees with the model's own.
TEST(CompressionModelQmlTest, ScreensBindToFieldsListsAndTasks)
{
    TestEnvironment::clearPreferences();
    TestPhotoLibrary library;
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
    TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b.png")));
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Pelorin
        QtObject {
            property QtObject model
            property bool measuring: model.currentSize === undefined
            property bool idle: model.progress === undefined
            property int tiles: model.outcomes.count
            property int kept: model.results.count
            property int picked: model.assets.length
            property string firstIdentifier: model.assets[0].localIdentifier
            property bool finished: false
            function start() { CompressionTasks.compress(model).then(function() { finished = true }) }
            function firstResult() { return model.results.get(0) }
        })", QUrl());
    // The model goes in as an initial property, so the bindings that read it never run against an
    // unset model.
    std::unique_ptr<QObject> screen(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}}));
    ASSERT_TRUE(screen) << component.errorString().toStdString();

    EXPECT_TRUE(screen->property("measuring").toBool());
    EXPECT_TRUE(screen->property("idle").toBool());
    EXPECT_EQ(screen->property("picked").toInt(), 2);
    EXPECT_EQ(screen->property("firstIdentifier").toString(), qobject_cast<PHPhotoAsset *>(model.assets().first().get())->localIdentifier());

    // QML gives each declared property a change signal, so the flag set in then() can be awaited
    // here.
    QSignalSpy finished(screen.get(), SIGNAL(finishedChanged()));
    QMetaObject::invokeMethod(screen.get(), "start");
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(screen->property("idle").toBool());
    EXPECT_EQ(screen->property("tiles").toInt(), 2);
    // Both photos get an outcome, but only the one that became smaller counts as a result.
    EXPECT_EQ(screen->property("kept").toInt(), 1);

    QVariant first;
    QMetaObject::invokeMethod(screen.get(), "firstResult", Q_RETURN_ARG(QVariant, first));
    // A JavaScript object returned from QML arrives as a QJSValue inside the QVariant, so it is
    // unwrapped before it can be read as a map.
    const QVariantMap row = first.value<QJSValue>().toVariant().toMap();
    EXPECT_TRUE(row.value(QStringLiteral("compressed")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("outputUrl")).toUrl(), model.results().front().outputURL);
    EXPECT_EQ(row.value(QStringLiteral("compressedBytes")).toLongLong(), model.results().front().compressedBytes);
}

} // namespace
