// Runs the screen tests with the module, fonts and icon theme the application uses, in
// isolated preference folders, with fakes for the desktop's browser and mail program.

#include "components/AppConfiguration.h"
#include "platform/preferences/AppIdentity.h"
#include "platform/services/GuiEnvironment.h"
#include "qml/PickerTestHooks.h"
#include "support/FakeMailAccounts.h"
#include "support/FakeUrlOpener.h"
#include "support/TestEnvironment.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PelorinPlugin)

// What the QML tests can see of the world outside the screens.
class TestHooks : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canSendMail READ canSendMail WRITE setCanSendMail)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)

public:
    using QObject::QObject;

    bool canSendMail() const { return m_mail.canSend; }
    void setCanSendMail(bool can) { m_mail.canSend = can; }
    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl &url : m_opener.opened)
            urls << QString::fromLatin1(url.toEncoded());
        return urls;
    }

    // What is on disk, through a settings object of its own.
    Q_INVOKABLE QString storedPreference(const QString &key) const
    {
        QSettings settings;
        QSettings file(settings.fileName(), QSettings::NativeFormat);
        return file.value(key).toString();
    }
    Q_INVOKABLE void reset()
    {
        TestEnvironment::clearPreferences();
        m_opener.opened.clear();
        m_mail.canSend = true;
        AppConfiguration::shared()->setMoreApps(m_shippedProducts);
    }
    // The more-apps list, as the configuration file would give it.
    Q_INVOKABLE void setMoreApps(const QVariantList &products) { AppConfiguration::shared()->setMoreApps(products); }

private:
    const QVariantList m_shippedProducts = AppConfiguration::shared()->moreApps();
    FakeUrlOpener m_opener;
    FakeMailAccounts m_mail;
};

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        TestEnvironment::isolate();
        AppIdentity::apply();
        GuiEnvironment::prepare();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("testHooks"), new TestHooks(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("pickerHooks"), new PickerTestHooks(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(pelorin_qml, Setup)

#include "QmlTestMain.moc"
