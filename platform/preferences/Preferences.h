#pragma once
// The per-user preferences store: a handful of small values under fixed keys.

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

class Preferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool keepOriginalDate READ keepOriginalDate WRITE setKeepOriginalDate NOTIFY keepOriginalDateChanged)
    Q_PROPERTY(bool onboardingCompleted READ onboardingCompleted WRITE setOnboardingCompleted NOTIFY onboardingCompletedChanged)

public:
    static inline const QString keepOriginalDateKey = QStringLiteral("KEEP_ORIGINAL_DATE");
    static inline const QString numberOfActionsKey = QStringLiteral("NUMBER_OF_ACTIONS");
    static inline const QString hasLaunchedBeforeKey = QStringLiteral("HAS_LAUNCHED_BEFORE_REVIEW_CHECK");
    static inline const QString onboardingCompletedKey = QStringLiteral("ONBOARDING_COMPLETED_V1");

    static Preferences *shared();

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] bool boolValue(const QString &key) const;     // false when absent
    [[nodiscard]] int integerValue(const QString &key) const;   // 0 when absent
    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, int value);

    // A value that holds for this process only and is never written to the store
    // (the command line's per-run choices); reads see it first.
    void overrideForProcess(const QString &key, bool value);

    [[nodiscard]] bool keepOriginalDate() const { return boolValue(keepOriginalDateKey); }
    void setKeepOriginalDate(bool value) { setBool(keepOriginalDateKey, value); }
    [[nodiscard]] bool onboardingCompleted() const { return boolValue(onboardingCompletedKey); }
    void setOnboardingCompleted(bool value) { setBool(onboardingCompletedKey, value); }

Q_SIGNALS:
    void keepOriginalDateChanged();
    void onboardingCompletedChanged();
    void valueChanged(const QString &key);

private:
    explicit Preferences(QObject *parent = nullptr);
    void notify(const QString &key);
    void write(const QString &key, const QVariant &value);

    QHash<QString, bool> m_processOverrides;
};
