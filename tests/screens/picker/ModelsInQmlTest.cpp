// Both models as the screens reach them: created from QML, with their value types, enums and
// list model readable from bindings.

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

TEST(ModelsInQml, CreatedAndReadFromBindings)
{
    QQmlEngine engine;
    // The module is looked up under this resource path; without it the Pelorin import below would
    // not resolve.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Pelorin
        QtObject {
            property OnboardingModel onboarding: OnboardingModel {}
            property PhotoPickerModel picker: PhotoPickerModel {}
            property real demoProgress: onboarding.progress(OnboardingModel.Demo)
            property int visibleCount: onboarding.visibleSteps.length
            property bool backFromWelcome: onboarding.canGoBack
            property real stepResponse: onboarding.stepSpring.response
            property real demoDamping: onboarding.demoSpring.dampingFraction
            property bool noNotice: picker.notice.kind === PickerNoticeKind.None
            property string albumTitle: picker.selectedAlbumTitle
            property int rows: picker.assets.count
            property int albums: picker.albums.length
        }
    )", QUrl(QStringLiteral("qrc:/test.qml")));
    // The root is declared after the engine and the component, so it is destroyed before them.
    std::unique_ptr<QObject> root(component.create());
    // A type that is not registered or a syntax error leaves the root null, and the component's
    // error text then says which.
    ASSERT_TRUE(root) << qPrintable(component.errorString());

    // The demo stands at 6/7 (about 0.857) with the access page and 5/6 (about 0.833) without it,
    // so the bound holds whatever access the machine running the test reports. The step count is a
    // lower bound for the same reason.
    EXPECT_GT(root->property("demoProgress").toDouble(), 0.8);
    EXPECT_GE(root->property("visibleCount").toInt(), 5);
    EXPECT_FALSE(root->property("backFromWelcome").toBool());
    EXPECT_DOUBLE_EQ(root->property("stepResponse").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(root->property("demoDamping").toDouble(), 0.85);
    EXPECT_TRUE(root->property("noNotice").toBool());
    EXPECT_EQ(root->property("albumTitle").toString(), QStringLiteral("All Photos"));
    // Nothing has asked the picker to load its library, so its lists are still empty.
    EXPECT_EQ(root->property("rows").toInt(), 0);
    EXPECT_EQ(root->property("albums").toInt(), 0);
}
