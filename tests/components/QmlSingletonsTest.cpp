/*
 * Loads a small QML object that binds a property to each of ten singletons of the Pelorin module,
 * then compares those objects by address with what C++ gets from the matching shared() calls. A
 * call in the other direction follows: a QML function plays a haptic, and a fake player created in
 * C++ has to record it. Both halves use the one object built from the inline source, so they
 * depend on its import succeeding.
 */
#include "components/AppConfiguration.h"
#include "components/AppPalette.h"
#include "platform/preferences/Preferences.h"
#include "platform/services/Announcements.h"
#include "platform/services/Appearance.h"
#include "platform/services/Haptics.h"
#include "platform/services/MailComposer.h"
#include "platform/services/ReduceMotion.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/UrlOpener.h"
#include "support/FakeHapticsPlayer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

// Pulls the statically linked QML plugin into the test binary; without this reference the linker
// may drop it and the import of Pelorin would not resolve.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

// Screens and C++ must talk to the same service objects: a fake installed in C++ has to be
// the one a screen reaches, and a review request made in C++ has to reach the window's dialog.
TEST(QmlSingletonsTest, ScreensReachTheSharedInstances)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Pelorin
        QtObject {
            readonly property var haptics: Haptics
            readonly property var announcements: Announcements
            readonly property var urlOpener: UrlOpener
            readonly property var mailComposer: MailComposer
            readonly property var reviewPrompt: ReviewPrompt
            readonly property var appearance: Appearance
            readonly property var reduceMotion: ReduceMotion
            readonly property var palette: AppPalette
            readonly property var configuration: AppConfiguration
            readonly property var preferences: Preferences
            function playSuccess() { Haptics.play(Haptics.Success) }
        })", QUrl());
    // create() returns null when the source does not compile, for example when the module is not
    // found, so the component's error text goes into the failure message.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();

    // The names are property names of the QML object above and must match it: an unknown name
    // reads as an invalid value, which converts to a null pointer.
    const std::pair<const char *, QObject *> expected[] = {
        {"haptics", Haptics::shared()},
        {"announcements", Announcements::shared()},
        {"urlOpener", UrlOpener::shared()},
        {"mailComposer", MailComposer::shared()},
        {"reviewPrompt", DesktopReviewPrompt::shared()},
        {"appearance", Appearance::shared()},
        {"reduceMotion", ReduceMotion::shared()},
        {"palette", AppPalette::shared()},
        {"configuration", AppConfiguration::shared()},
        {"preferences", Preferences::shared()},
    };
    for (const auto &[name, instance] : expected)
        EXPECT_EQ(object->property(name).value<QObject *>(), instance) << name;

    FakeHapticsPlayer player;
    QMetaObject::invokeMethod(object.get(), "playSuccess");
    EXPECT_EQ(player.played, QList<Haptics::Feedback>{Haptics::Feedback::Success});
}

} // namespace
