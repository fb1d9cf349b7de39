#pragma once
// Light or dark: the desktop's colour scheme, unless PELORIN_APPEARANCE or a caller
// (tests, the screenshot command) fixes it.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    static Appearance *shared();
    static Appearance *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool dark() const { return m_override.value_or(m_desktopDark); }

    // Fixes the appearance for this process; no value follows the desktop again.
    void setOverride(std::optional<bool> dark);

    // "light" or "dark", as the environment variable and the command line spell them.
    [[nodiscard]] static std::optional<bool> parse(const QString &name);

Q_SIGNALS:
    void darkChanged();

private:
    explicit Appearance(QObject *parent);
    void setDesktopDark(bool dark);
    void followDesktop();

    std::optional<bool> m_override;
    bool m_desktopDark = false;
};
