// What assistive tools and keyboard users meet on the screens: roles, names and checked states
// read through Qt's accessibility interfaces, and every way of pressing a control (the
// accessibility press action, Space, Return, Enter) doing what a click does.

#include "components/AppConfiguration.h"
#include "platform/preferences/Preferences.h"
#include "platform/services/Announcements.h"
#include "platform/services/ReduceMotion.h"
#include "support/FakeMailAccounts.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Each test builds a small QML scene in a real window, looks controls up by objectName, and reads
// them through Qt's accessibility interfaces or drives them with key, mouse and accessibility
// actions. The parameterised tests take their scene, control and expected result from tables, and
// state conditions as JavaScript expressions evaluated against the window. Preferences, the app
// list, reduced motion and announcements are shared by the whole process, so the fixtures that
// change such state reset or restore it. A scene must be checked with ok() before anything else is
// asked of it.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

// A window holding one QML scene; `root` is the window itself.
class Scene
{
public:
    // Loads the QML text, shows its window and waits until it is exposed. Failures are not thrown
    // but kept as text in m_error, so a test asserts ok() first; after a failed load window() is
    // null and the lookups below would dereference it.
    explicit Scene(const QByteArray &qml)
    {
        // As when a screen reader or a testing tool is connected: controls fill in their roles,
        // and popups their names, only then.
        QAccessible::setActive(true);
        // The Pelorin module is looked up under this resource path; without it the import added to
        // each scene would have to be found in the engine's default paths.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        // The imports are put in front here, so scene texts start directly with their root object.
        // Three lines come before the scene's own text, which shifts the line numbers in QML error
        // messages.
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Pelorin\n" + qml, QUrl());
        // The root must be a Window, because everything below works through QQuickWindow; create()
        // gives null when the QML does not compile.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!m_window) {
            m_error = component.errorString();
            return;
        }
        // Key clicks and active focus work only in a window that is shown and active, so both are
        // requested before the wait.
        m_window->show();
        m_window->requestActivate();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            m_error = QStringLiteral("window not exposed");
    }

    [[nodiscard]] bool ok() const { return m_error.isEmpty(); }
    [[nodiscard]] std::string error() const { return m_error.toStdString(); }
    // The window stays owned by the scene, so the pointer, and items found in it, must not be used
    // after the scene is gone.
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

    // The object named `name` anywhere below the window, popups included.
    [[nodiscard]] QObject *object(const QString &name) const
    {
        // Depth-first search that stops at the first match. If two objects carry the same name,
        // the one met first wins, with the content item's branch searched before the window's
        // other children.
        QObject *found = nullptr;
        // An item can be reached both as a visual child and as a QObject child. Remembering
        // visited objects avoids walking such branches twice and ends the recursion if the two
        // trees lead back to each other.
        QSet<QObject *> seen;
        std::function<void(QObject *)> visit = [&](QObject *object) {
            if (found || !object || seen.contains(object))
                return;
            seen.insert(object);
            if (object->objectName() == name) {
                found = object;
                return;
            }
            // Visual and QObject parentage can differ in Qt Quick: an item may be shown inside one
            // item but owned by another object. Both child lists are followed so that neither kind
            // is missed.
            if (auto *item = qobject_cast<QQuickItem *>(object))
                for (QQuickItem *child : item->childItems())
                    visit(child);
            for (QObject *child : object->children())
                visit(child);
        };
        // The window is visited after its content item to reach objects that hang on the window
        // without being visual items, such as popups declared in it.
        visit(m_window->contentItem());
        visit(m_window.get());
        return found;
    }
    // The item named `name`; for a sheet, cover or alert, its panel (the dialog in the
    // accessibility tree).
    [[nodiscard]] QQuickItem *item(const QString &name) const
    {
        QObject *found = object(name);
        // An object without a panel property yields an invalid variant, hence a null pointer, and
        // falls through to the plain cast. For "settingsSheet" the panel is returned instead of
        // the popup, which is not itself an item.
        if (auto *panel = found ? found->property("panel").value<QQuickItem *>() : nullptr)
            return panel;
        // Null when nothing was found or when the object is not an item, so callers assert the
        // result.
        return qobject_cast<QQuickItem *>(found);
    }

    // A JavaScript expression over the window's properties.
    [[nodiscard]] QVariant evaluate(const QString &expression) const
    {
        // The window is the scope object, so bare names such as "closes" or "screen" resolve to
        // its properties. That is why the scenes declare counters and aliases on their root.
        QQmlExpression expr(qmlContext(m_window.get()), m_window.get(), expression);
        const QVariant value = expr.evaluate();
        // The error text takes the place of the value, so a failed assertion that prints
        // evaluate() shows the reason.
        if (expr.hasError())
            return QStringLiteral("error: ") + expr.error().toString();
        return value;
    }
    void run(const QString &statement) const { (void)evaluate(statement); }
    [[nodiscard]] bool holds(const QString &expression) const
    {
        const QVariant value = evaluate(expression);
        // Only a real boolean true counts. A non-empty string is truthy in JavaScript, so without
        // the type check the "error: ..." text from evaluate() could pass as a fulfilled
        // condition.
        return value.typeId() == QMetaType::Bool && value.toBool();
    }
    // Waits for an animation or a deferred change to settle.
    [[nodiscard]] bool becomes(const QString &expression) const
    {
        // The event loop runs while waiting, so animations and queued calls can proceed. It
        // returns as soon as the expression holds and gives up after three seconds.
        return QTest::qWaitFor([&] { return holds(expression); }, 3000);
    }

private:
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and QML objects must not outlive their engine.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QString m_error;
};

// Passes null through, so a failed lookup ends in a test's assertion instead of a crash. The
// interface belongs to Qt's accessibility cache and is not deleted here.
QAccessibleInterface *accessible(QQuickItem *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

// Every interface below `root` in the accessibility tree, depth first.
QList<QAccessibleInterface *> tree(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> all;
    if (!root)
        return all;
    // Each child is listed before its own descendants. Null children are skipped, and an empty
    // list comes back for a null root.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        all << child;
        all << tree(child);
    }
    return all;
}

// The alias exposes the view to expressions like "screen.sheet". Opening and closing again raises
// choiceChanges twice, which is why the matching press case asks for "> 0" and not for exactly
// one.
const QByteArray homeScene = R"(
    Window {
        width: 430; height: 932
        property alias screen: screen
        // Counted as changes: without a picker screen the cover closes itself at once.
        property int choiceChanges: 0
        HomeView { id: screen; anchors.fill: parent; onChoosingPhotosChanged: ++choiceChanges }
    })";

// currentScreen is read through a binding, so "screen" follows the navigation and does not stay
// with the first page.
const QByteArray settingsScene = R"(
    Window {
        width: 430; height: 932
        readonly property var screen: navigation.currentScreen
        AppNavigation { id: navigation; anchors.fill: parent; content: Component { SettingsView {} } }
    })";

// Each control raises its own counter, so a press that lands on the wrong control leaves the
// expected one unchanged. The order in the Column also matters: the focus test tabs from the close
// button to the gradient button.
const QByteArray componentsScene = R"(
    Window {
        width: 430; height: 932
        property int closes: 0
        property int gradients: 0
        property int backs: 0
        property bool switchedOn: false
        Column {
            width: parent.width
            CloseButton { objectName: "close"; onClicked: ++closes }
            GradientAction { objectName: "gradient"; width: 300; title: "Go"; onClicked: ++gradients }
            SystemSwitch { objectName: "switch"; text: "Loud"; onToggled: switchedOn = checked }
            NavigationBar { objectName: "bar"; width: 430; canGoBack: true; previousTitle: "Photos"; onBack: ++backs }
        }
    })";

// The log is replaced by a new array with each action, so log.join() shows which actions ran and
// in what order. The alert opens itself on completion, so cases using this scene need no step to
// present it.
const QByteArray alertScene = R"(
    Window {
        width: 430; height: 932
        property var log: []
        property alias alert: alert
        AlertDialog {
            id: alert
            objectName: "alert"
            title: "Remove 2 Photos?"
            message: "They go to the Trash."
            actions: [
                AlertAction { text: "Cancel"; role: AlertAction.Cancel; onTriggered: log = log.concat(["cancel"]) },
                AlertAction { text: "Remove"; role: AlertAction.Destructive; onTriggered: log = log.concat(["remove"]) }
            ]
        }
        Component.onCompleted: alert.open()
    })";

// ---------------------------------------------------------------------------------------------
// Roles and names.

struct RoleCase
{
    // Becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters, digits or underscores.
    const char *tag;
    const QByteArray *scene;
    const char *setUp;       // run first (e.g. to open a sheet); "" for none
    const char *item;        // objectName
    QAccessible::Role role;
    const char *name;
    // With -1 the checkable and checked states are not examined at all; 0 and 1 both require the
    // control to be checkable.
    int checked;             // -1: not a toggle, else 0 or 1
};

// Lets GoogleTest print the tag in its messages instead of the raw bytes of the struct.
void PrintTo(const RoleCase &c, std::ostream *os) { *os << c.tag; }

// The home screen offers "More Apps" only with products to list: one for these tests.
class OneMoreApp
{
public:
    // The list in place is saved before it is replaced, and the destructor puts it back, so the
    // configuration shared by the process is unchanged for later tests.
    OneMoreApp() : m_shipped(AppConfiguration::shared()->moreApps())
    {
        AppConfiguration::shared()->setMoreApps({QVariantMap{{QStringLiteral("id"), QStringLiteral("app.example.One")},
                                                             {QStringLiteral("icon"), QStringLiteral("AppIconPreview")},
                                                             {QStringLiteral("title"), QStringLiteral("One")},
                                                             {QStringLiteral("detail"), QStringLiteral("First")}}});
    }
    ~OneMoreApp() { AppConfiguration::shared()->setMoreApps(m_shipped); }

private:
    QVariantList m_shipped;
};

class AccessibleRoles : public ::testing::TestWithParam<RoleCase>
{
protected:
    // The KeepDateOn case switches the preference on, and it would otherwise still be on for
    // whichever test runs next.
    void SetUp() override
    {
        TestEnvironment::clearPreferences();
        Preferences::shared()->setKeepOriginalDate(false);
    }
    // As a fixture member it exists before the test body creates its scene and is destroyed after
    // that scene, so the shortcut is offered for the scene's whole life.
    OneMoreApp m_products;
};

TEST_P(AccessibleRoles, HaveTheirRoleNameAndState)
{
    const RoleCase &c = GetParam();
    Scene scene(*c.scene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    // Tests the first character, so an empty string means there is no step to run.
    if (*c.setUp) {
        scene.run(QString::fromUtf8(c.setUp));
        QTest::qWait(50);
    }
    QQuickItem *item = nullptr;
    // The lambda stores what it finds in item, so the successful lookup is kept after the wait. A
    // sheet's panel may appear only some time after the sheet is asked to open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (item = scene.item(QString::fromLatin1(c.item))) != nullptr; }, 3000))
        << c.item;
    QAccessibleInterface *iface = accessible(item);
    ASSERT_TRUE(iface);
    (void)QTest::qWaitFor([&] { return iface->text(QAccessible::Name) == QString::fromUtf8(c.name); }, 1000);
    // The wait above drops its result on purpose: this comparison decides, and prints both names
    // when they differ.
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(iface->role(), c.role);
    if (c.checked >= 0) {
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_EQ(bool(iface->state().checked), c.checked == 1);
    }
    // Headings and dialogs are left out because they have nothing to press; buttons and switches
    // must offer the press action to assistive tools.
    if (c.role == QAccessible::Button || c.role == QAccessible::CheckBox) {
        ASSERT_TRUE(iface->actionInterface());
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

// Sheets and the alert are named after their titles, on their panels (what the tree shows).
const char *openSettingsSheet = "screen.sheet = 'settings'";

// Sheets and alerts are looked up by their own objectName, which item() turns into the panel. The
// back button is expected to read "Photos", the title of the screen it leads to.
INSTANTIATE_TEST_SUITE_P(Screens, AccessibleRoles, ::testing::Values(
    RoleCase{"HomeTitle", &homeScene, "", "homeTitle", QAccessible::Heading, "Pelorin", -1},
    RoleCase{"ChooseAction", &homeScene, "", "chooseAction", QAccessible::Button, "Choose Photos to Compress", -1},
    RoleCase{"MoreAppsShortcut", &homeScene, "", "moreAppsShortcut", QAccessible::Button, "More Apps", -1},
    RoleCase{"SettingsShortcut", &homeScene, "", "settingsShortcut", QAccessible::Button, "Settings", -1},
    RoleCase{"SettingsSheet", &homeScene, openSettingsSheet, "settingsSheet", QAccessible::Dialog, "Settings", -1},
    RoleCase{"LargeTitle", &settingsScene, "", "largeTitle", QAccessible::Heading, "Settings", -1},
    RoleCase{"KeepDateOff", &settingsScene, "", "keepDateSwitch", QAccessible::CheckBox, "Keep Original Creation Date", 0},
    RoleCase{"KeepDateOn", &settingsScene, "Preferences.keepOriginalDate = true", "keepDateSwitch", QAccessible::CheckBox,
             "Keep Original Creation Date", 1},
    RoleCase{"AboutRow", &settingsScene, "", "aboutRow", QAccessible::Button, "About", -1},
    RoleCase{"SupportRow", &settingsScene, "", "supportRow", QAccessible::Button, "Contact Support", -1},
    RoleCase{"CloseButton", &componentsScene, "", "close", QAccessible::Button, "Close", -1},
    RoleCase{"BackButton", &componentsScene, "", "backButton", QAccessible::Button, "Photos", -1},
    RoleCase{"Alert", &alertScene, "", "alert", QAccessible::Dialog, "Remove 2 Photos?", -1},
    RoleCase{"AlertAction", &alertScene, "", "alertAction1", QAccessible::Button, "Remove", -1}),
    [](const auto &info) { return std::string(info.param.tag); });

// The keep-date switch is one named toggle, and nothing in the tree is an unnamed control or an
// empty alert.
TEST(AccessibleTree, HasNoUnnamedControlsOrEmptyAlerts)
{
    TestEnvironment::clearPreferences();
    for (const QByteArray *qml : {&homeScene, &settingsScene}) {
        Scene scene(*qml);
        ASSERT_TRUE(scene.ok()) << scene.error();
        int toggles = 0;
        // The walk starts at the window's own interface, so it covers what is in the accessibility
        // tree and not every QML item.
        for (QAccessibleInterface *iface : tree(QAccessible::queryAccessibleInterface(scene.window()))) {
            const QString name = iface->text(QAccessible::Name);
            switch (iface->role()) {
            case QAccessible::Button:
            case QAccessible::CheckBox:
            case QAccessible::Heading:
            case QAccessible::AlertMessage:
            case QAccessible::Dialog:
                EXPECT_FALSE(name.isEmpty()) << "unnamed element of role " << int(iface->role());
                break;
            default:
                break;
            }
            if (iface->role() == QAccessible::CheckBox)
                ++toggles;
        }
        // Exactly one toggle on the settings screen: a switch and its row both exposed as check
        // boxes would give 2. The home screen has none.
        EXPECT_EQ(toggles, qml == &settingsScene ? 1 : 0);
    }
}

// The window's announcer is an alert only while it has something to say.
TEST(AccessibleTree, AnnouncerIsPresentOnlyWhileItSpeaks)
{
    Scene scene(R"(AppWindow { width: 430; height: 932 })");
    ASSERT_TRUE(scene.ok()) << scene.error();
    // Walks the tree anew on each call, so the two checks compare the state before and after the
    // announcement.
    const auto alerts = [&] {
        QStringList names;
        for (QAccessibleInterface *iface : tree(QAccessible::queryAccessibleInterface(scene.window())))
            if (iface->role() == QAccessible::AlertMessage)
                names << iface->text(QAccessible::Name);
        return names;
    };
    EXPECT_EQ(alerts(), QStringList());
    Announcements::shared()->announce(QStringLiteral("3 photos saved"));
    // Read without waiting, so the announcer must have entered the tree by the time announce()
    // returns.
    EXPECT_EQ(alerts(), QStringList{QStringLiteral("3 photos saved")});
}

// ---------------------------------------------------------------------------------------------
// Pressing: the accessibility press action, Space, Return and Enter all do what a click does.

enum class Press { Action, Space, Return, Enter };

struct PressCase
{
    const char *tag;
    const QByteArray *scene;
    const char *item;
    // Evaluated in the window's scope, it must yield a real boolean, since holds() rejects other
    // types.
    const char *effect;      // holds after one press, and not before
};

void PrintTo(const PressCase &c, std::ostream *os) { *os << c.tag; }

// Parameters are pairs, so each control is tried with each way of pressing as a separate test.
class Pressing : public ::testing::TestWithParam<std::tuple<PressCase, Press>>
{
protected:
    void SetUp() override
    {
        TestEnvironment::clearPreferences();
        Preferences::shared()->setKeepOriginalDate(false);
    }
    FakeMailAccounts m_mail;
    OneMoreApp m_products;
};

TEST_P(Pressing, DoesWhatAClickDoes)
{
    const auto &[c, how] = GetParam();
    Scene scene(*c.scene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    QQuickItem *item = scene.item(QString::fromLatin1(c.item));
    ASSERT_TRUE(item) << c.item;
    // Checked first so that the effect can only be put down to the press; an effect already true
    // at the start would make the test pass without doing anything.
    ASSERT_FALSE(scene.holds(QString::fromUtf8(c.effect))) << scene.evaluate(QString::fromUtf8(c.effect)).toString().toStdString();

    switch (how) {
    case Press::Action: {
        QAccessibleInterface *iface = accessible(item);
        ASSERT_TRUE(iface && iface->actionInterface());
        // Calls the control through its accessibility interface, with no focus and no input event
        // involved.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    case Press::Space:
    case Press::Return:
    case Press::Enter: {
        // Key events go to the window's active focus item, so the control must hold focus before
        // the key is sent. The assertion below also catches controls that cannot take focus.
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(item->hasActiveFocus());
        // Qt reports the main Return key and the keypad's Enter as different keys, so a control
        // handling just one of them fails one case.
        const Qt::Key key = how == Press::Space ? Qt::Key_Space : how == Press::Return ? Qt::Key_Return : Qt::Key_Enter;
        QTest::keyClick(scene.window(), key);
        break;
    }
    }
    // Waits because some effects finish later: the alert case also requires the alert to have
    // become invisible.
    EXPECT_TRUE(scene.becomes(QString::fromUtf8(c.effect))) << scene.evaluate(QString::fromUtf8(c.effect)).toString().toStdString();
}

std::string pressName(const ::testing::TestParamInfo<Pressing::ParamType> &info)
{
    static const char *const hows[] = {"PressAction", "Space", "Return", "Enter"};
    // The enum value is used as an index, so hows must keep the order of Press. For example
    // KeepDateSwitch with Press::Return, value 2, becomes "KeepDateSwitch_Return".
    return std::string(std::get<0>(info.param).tag) + "_" + hows[int(std::get<1>(info.param))];
}

// Combine multiplies the two lists: ten controls by four ways gives forty tests. The alert case
// compares the whole log, so "remove,remove" or a stray "cancel" would not match.
INSTANTIATE_TEST_SUITE_P(Controls, Pressing, ::testing::Combine(::testing::Values(
    PressCase{"ChooseAction", &homeScene, "chooseAction", "choiceChanges > 0"},
    PressCase{"SettingsShortcut", &homeScene, "settingsShortcut", "screen.sheet === 'settings'"},
    PressCase{"MoreAppsShortcut", &homeScene, "moreAppsShortcut", "screen.sheet === 'moreApps'"},
    PressCase{"KeepDateSwitch", &settingsScene, "keepDateSwitch", "Preferences.keepOriginalDate === true"},
    PressCase{"AboutRow", &settingsScene, "aboutRow", "screen.sheet === 'about'"},
    PressCase{"CloseButton", &componentsScene, "close", "closes === 1"},
    PressCase{"GradientAction", &componentsScene, "gradient", "gradients === 1"},
    PressCase{"SystemSwitch", &componentsScene, "switch", "switchedOn === true"},
    PressCase{"BackButton", &componentsScene, "backButton", "backs === 1"},
    PressCase{"AlertAction", &alertScene, "alertAction1", "log.join() === 'remove' && !alert.visible"}),
    ::testing::Values(Press::Action, Press::Space, Press::Return, Press::Enter)),
    pressName);

// ---------------------------------------------------------------------------------------------
// Adjustable controls: the value and range that Qt's value interface hands to the accessibility
// bus, and the increase and decrease actions moving them.

const QByteArray adjustableScene = R"(
    Window {
        width: 430; height: 932
        Column {
            width: parent.width
            BeforeAfterView {
                objectName: "comparer"
                property OnboardingModel model: OnboardingModel {}
                width: 300
                demo: model.demo
            }
            SliderComparisonView {
                width: 430; height: 400
                hintsDivider: false
                photo: ({ originalUrl: "", outputUrl: "", originalBytes: 0, compressedBytes: 0 })
            }
            PercentageSlider { objectName: "resolution"; width: 400; title: "Resolution Resize"; suffix: "%"; value: 0.5; onEdited: (v) => value = v }
        }
    })";

struct AdjustableCase
{
    const char *tag;
    const char *item;        // objectName
    const char *name;
    double minimum;
    double maximum;
    // Both the reported minimum step and, in the cases listed, the distance one increase moves the
    // value.
    double step;
    double value;            // at the start, and again after one increase and one decrease
    double increased;
    const char *description; // what is spoken for the value, at the start
};

void PrintTo(const AdjustableCase &c, std::ostream *os) { *os << c.tag; }

class Adjustable : public ::testing::TestWithParam<AdjustableCase>
{
protected:
    // No hint sweep moving the dividers while they are read.
    void SetUp() override { ReduceMotion::shared()->setEnabled(true); }
    // The setting is shared by the process, so it is switched off again for the tests that follow.
    void TearDown() override { ReduceMotion::shared()->setEnabled(false); }
};

TEST_P(Adjustable, ReportsItsRangeAndMovesByTheActions)
{
    const AdjustableCase &c = GetParam();
    Scene scene(adjustableScene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    QAccessibleInterface *iface = accessible(scene.item(QString::fromLatin1(c.item)));
    ASSERT_TRUE(iface) << c.item;
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
    // The description carries the spoken form, such as "50%", while the value interface below
    // carries the bare number 50.
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.description));
    QAccessibleValueInterface *value = iface->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), c.minimum);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), c.maximum);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), c.step);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), c.value);

    QAccessibleActionInterface *actions = iface->actionInterface();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    // One step up and one down must end where it began. For the comparer that is 50, then 60, then
    // 50 again, well inside 3 to 97, so no limit is touched.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    // The small tolerance absorbs rounding: the percentage slider, for one, is bound to a
    // fraction, 0.5, but reports 50.
    EXPECT_NEAR(value->currentValue().toDouble(), c.increased, 1e-9);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_NEAR(value->currentValue().toDouble(), c.value, 1e-9);
}

// "comparisonArea" and "slider" are names found inside the components, not given in the scene, so
// renaming them there breaks these lookups.
INSTANTIATE_TEST_SUITE_P(Controls, Adjustable, ::testing::Values(
    AdjustableCase{"OnboardingComparer", "comparer", "See it on your own photo", 3, 97, 10, 50, 60, "50%"},
    AdjustableCase{"SliderComparison", "comparisonArea", "Compare Versions", 0, 100, 10, 50, 60, "50%"},
    AdjustableCase{"PercentageSlider", "slider", "Resolution Resize", 1, 100, 1, 50, 51, "50%"}),
    [](const auto &info) { return std::string(info.param.tag); });

// A control reports itself disabled when it, or an item around it, is not enabled, and
// enabled again when that changes; its role, name and actions stay what they were.
TEST(AccessibleState, DisabledControlsAndControlsUnderDisabledItemsReadAsDisabled)
{
    // Three cases side by side: an enabled button, one disabled itself, and one whose own enabled
    // is untouched but whose parent item is disabled. The aliases let the test switch the last two
    // on from outside.
    Scene scene(R"(
        Window {
            width: 430; height: 300
            property alias ownEnabled: own.enabled
            property alias groupEnabled: group.enabled
            Column {
                ToolbarTextButton { objectName: "plain"; text: "Plain" }
                ToolbarTextButton { id: own; objectName: "own"; text: "Own"; enabled: false }
                Item {
                    id: group
                    width: 200; height: 50
                    enabled: false
                    ToolbarTextButton { objectName: "inside"; text: "Inside" }
                }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.error();
    // Looks the interface up on each call, so it reads the present state. A missing interface is
    // reported as a failure and then counts as not disabled, which keeps the lambda from
    // dereferencing null.
    auto disabled = [&](const char *name) {
        QAccessibleInterface *iface = accessible(scene.item(QString::fromLatin1(name)));
        EXPECT_TRUE(iface) << name;
        return iface ? iface->state().disabled : false;
    };
    EXPECT_FALSE(disabled("plain"));
    EXPECT_TRUE(disabled("own"));
    EXPECT_TRUE(disabled("inside"));

    QAccessibleInterface *inside = accessible(scene.item(QStringLiteral("inside")));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->role(), QAccessible::Button);
    EXPECT_EQ(inside->text(QAccessible::Name), QStringLiteral("Inside"));
    ASSERT_TRUE(inside->actionInterface());
    EXPECT_TRUE(inside->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Only the group is enabled for the inner button; its own property is never set, so the last
    // check shows that the state follows the parent both ways.
    scene.window()->setProperty("ownEnabled", true);
    scene.window()->setProperty("groupEnabled", true);
    EXPECT_FALSE(disabled("own"));
    EXPECT_FALSE(disabled("inside"));
}

// The album button reads its name, then the album shown as its value, and presses like a click.
TEST(AccessibleValue, AlbumButtonReadsTheAlbumAsItsValue)
{
    Scene scene(R"(
        Window {
            width: 430; height: 100
            property int toggles: 0
            property alias title: principal.albumTitle
            AlbumMenuButton { id: principal; albumTitle: "Holiday"; maximumWidth: 300; onToggleMenu: ++toggles }
        })");
    ASSERT_TRUE(scene.ok()) << scene.error();
    // The scene gives no objectName, so this name comes from AlbumMenuButton itself.
    QQuickItem *button = scene.item(QStringLiteral("photoPicker.albumMenu"));
    QAccessibleInterface *iface = accessible(button);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Albums"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Holiday"));
    // The bus to screen readers carries no text value for a button: there it is the description.
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Holiday"));
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_FALSE(iface->rect().isEmpty());
    // In the tree where its parent lists it.
    QAccessibleInterface *parent = iface->parent();
    ASSERT_TRUE(parent);
    // indexOfChild() gives -1 for an interface the parent does not list, so this checks that the
    // link holds in both directions.
    EXPECT_GE(parent->indexOfChild(iface), 0);

    scene.window()->setProperty("title", QStringLiteral("Mixed for the Holidays"));
    // The interface obtained earlier is read again, so the value must be live and not a copy taken
    // when it was created.
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Mixed for the Holidays"));
    ASSERT_TRUE(iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked at once, so the press action must emit the signal before doAction() returns.
    EXPECT_EQ(scene.window()->property("toggles").toInt(), 1);
    button->setEnabled(false);
    EXPECT_TRUE(iface->state().disabled);
}

// ---------------------------------------------------------------------------------------------
// Escape closes what is presented.

struct EscapeCase
{
    const char *tag;
    const QByteArray *scene;
    // Statement that brings the presentation up; empty when the scene opens it by itself.
    const char *present;
    const char *popup;       // objectName of what is presented
    // Expression that must become true after Escape. It covers the owner's state as well as the
    // popup, so a popup that vanishes without telling its owner fails.
    const char *closed;
};

void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.tag; }

class Escaping : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(Escaping, ClosesThePresentation)
{
    const EscapeCase &c = GetParam();
    Scene scene(*c.scene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    scene.run(QString::fromUtf8(c.present));
    // The popup object itself is needed here, not its panel as item() would return, because
    // "opened" is a property of the popup.
    QObject *popup = scene.object(QString::fromLatin1(c.popup));
    ASSERT_TRUE(popup);
    // A popup's opened turns true only once its enter transition has finished, so Escape is not
    // sent to one that is still appearing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000));
    QTest::keyClick(scene.window(), Qt::Key_Escape);
    EXPECT_TRUE(scene.becomes(QString::fromUtf8(c.closed))) << scene.evaluate(QString::fromUtf8(c.closed)).toString().toStdString();
}

// Escape must reach onDismissed, which resets covering. Since presented is bound to it, the test
// sees the cover's state and its owner's flag agree again.
const QByteArray coverScene = R"(
    Window {
        width: 430; height: 932
        property bool covering: false
        property alias cover: cover
        FullScreenCover {
            id: cover
            objectName: "cover"
            presented: covering
            onDismissed: covering = false
            content: Component { Item {} }
        }
    })";

// Its single action has no Cancel role, so this scene shows that Escape triggers the only action
// there is.
const QByteArray oneButtonAlertScene = R"(
    Window {
        width: 430; height: 932
        property int acknowledged: 0
        property alias alert: alert
        AlertDialog {
            id: alert
            objectName: "alert"
            title: "Nothing to Save"
            actions: [ AlertAction { text: "OK"; onTriggered: ++acknowledged } ]
        }
    })";

// With Cancel and Remove present, Escape must choose Cancel: the log has to be exactly "cancel".
// With one action, acknowledged must go from 0 to 1.
INSTANTIATE_TEST_SUITE_P(Presentations, Escaping, ::testing::Values(
    EscapeCase{"Sheet", &homeScene, "screen.sheet = 'settings'", "settingsSheet", "screen.sheet === ''"},
    EscapeCase{"Cover", &coverScene, "covering = true", "cover", "!covering && !cover.visible"},
    EscapeCase{"AlertWithCancel", &alertScene, "", "alert", "log.join() === 'cancel' && !alert.visible"},
    EscapeCase{"AlertWithOneAction", &oneButtonAlertScene, "alert.open()", "alert", "acknowledged === 1 && !alert.visible"}),
    [](const auto &info) { return std::string(info.param.tag); });

// ---------------------------------------------------------------------------------------------
// Feedback: the focus ring shows for keyboard focus only, and the pointer becomes a hand.

TEST(Feedback, FocusRingOnlyForKeyboardFocus)
{
    Scene scene(componentsScene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    QQuickItem *close = scene.item(QStringLiteral("close"));
    QQuickItem *gradient = scene.item(QStringLiteral("gradient"));
    ASSERT_TRUE(close && gradient);
    // Looks among direct visual children only. A control without a child named "focusRing" counts
    // as showing none.
    const auto ringShown = [](QQuickItem *control) {
        for (QQuickItem *child : control->childItems())
            if (child->objectName() == QLatin1String("focusRing"))
                return child->isVisible();
        return false;
    };
    // The button is 300 wide, so x = 150 is its middle; mapToScene turns the point into the window
    // coordinates that mouseClick expects.
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, gradient->mapToScene(QPointF(150, 30)).toPoint());
    EXPECT_TRUE(gradient->hasActiveFocus());
    EXPECT_FALSE(ringShown(gradient));

    // Plain focusable items (a picture, a divider) follow the last input instead.
    EXPECT_TRUE(scene.holds(QStringLiteral("!KeyboardFocus.shown")));

    // Puts focus on the close button without a keyboard reason, so that the Tab key alone is what
    // brings up the ring on the next control.
    close->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(scene.window(), Qt::Key_Tab);
    EXPECT_TRUE(gradient->hasActiveFocus());
    EXPECT_TRUE(ringShown(gradient));
    EXPECT_FALSE(ringShown(close));
    EXPECT_TRUE(scene.holds(QStringLiteral("KeyboardFocus.shown")));
    // The button already has focus from Tab, so this click shows that the last input switches
    // KeyboardFocus back even when focus does not move.
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, gradient->mapToScene(QPointF(150, 30)).toPoint());
    EXPECT_TRUE(scene.holds(QStringLiteral("!KeyboardFocus.shown")));
}

TEST(Feedback, PointerOverAControlIsAHand)
{
    Scene scene(componentsScene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    QQuickItem *gradient = scene.item(QStringLiteral("gradient"));
    ASSERT_TRUE(gradient);
    QTest::mouseMove(scene.window(), gradient->mapToScene(QPointF(140, 30)).toPoint());
    // A second position inside the same button gives the window a real movement over the control,
    // 10 pixels from the first.
    QTest::mouseMove(scene.window(), gradient->mapToScene(QPointF(150, 30)).toPoint());
    // Hover and cursor updates may arrive after the move event, so both are polled for up to a
    // second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scene.window()->cursor().shape() == Qt::PointingHandCursor; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gradient->property("hovered").toBool(); }, 1000));
}

} // namespace
