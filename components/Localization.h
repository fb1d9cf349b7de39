#pragma once
// User-visible texts: each key is its English text, line breaks included (qsTr). Texts with a
// number or a name in them keep C-style placeholders in that English key ("%d", "%@",
// "%.0f%%"), and format() fills them, so a key never has to be rewritten into Qt's "%1" form.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Localization : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Fills the placeholders in order: %d %i %ld %lld %u (whole numbers), %@ (text),
    // %f %.Nf (fixed decimals), %% (a percent sign); "%2$@" picks an argument by position.
    // A placeholder without an argument becomes empty; an unknown one stays as written.
    Q_INVOKABLE [[nodiscard]] static QString format(const QString &localized, const QVariantList &arguments);

    // Texts too long to be their own key ("ThirdPartyLicenses"): read from the resources.
    Q_INVOKABLE [[nodiscard]] static QString longText(const QString &key);
};
