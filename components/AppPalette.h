#pragma once
// The three appearance-aware colours shared by the results screen and the onboarding.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor appBackground READ appBackground NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor inkCardFill READ inkCardFill NOTIFY changed)
    Q_PROPERTY(QColor inkHairline READ inkHairline NOTIFY changed)
    Q_PROPERTY(QColor inkTertiary READ inkTertiary NOTIFY changed)
    Q_PROPERTY(QColor inkSecondary READ inkSecondary NOTIFY changed)

public:
    static AppPalette *shared();
    static AppPalette *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool dark() const;
    [[nodiscard]] QColor appBackground() const { return appBackground(dark()); }
    [[nodiscard]] static QColor accent();

    // ink(a) follows the appearance. A QML binding cannot see what a C++ call reads, so
    // bindings pass the appearance too: `AppPalette.ink(0.8, AppPalette.dark)`.
    Q_INVOKABLE [[nodiscard]] QColor ink(qreal opacity) const { return ink(opacity, dark()); }
    Q_INVOKABLE [[nodiscard]] static QColor ink(qreal opacity, bool dark);
    [[nodiscard]] static QColor appBackground(bool dark);

    [[nodiscard]] QColor inkCardFill() const { return ink(0.06); }
    [[nodiscard]] QColor inkHairline() const { return ink(0.09); }
    [[nodiscard]] QColor inkTertiary() const { return ink(0.36); }
    [[nodiscard]] QColor inkSecondary() const { return ink(0.58); }

Q_SIGNALS:
    void changed();

private:
    explicit AppPalette(QObject *parent);
};
