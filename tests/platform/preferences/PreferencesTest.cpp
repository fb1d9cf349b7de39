/*
 * Checks the shared Preferences object against what QSettings holds: defaults, writes and
 * overrides that last only for the process. The tests use one object and one store, so each starts
 * with clearPreferences().
 */
#include "app/SettingsManager.h"
#include "platform/preferences/Preferences.h"
#include "support/TestEnvironment.h"

#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(PreferencesTest, DefaultsWhenAbsent)
{
    TestEnvironment::clearPreferences();
    auto *prefs = Preferences::shared();
    EXPECT_FALSE(prefs->keepOriginalDate());
    EXPECT_FALSE(prefs->onboardingCompleted());
    EXPECT_FALSE(prefs->boolValue(Preferences::hasLaunchedBeforeKey));
    EXPECT_EQ(prefs->integerValue(Preferences::numberOfActionsKey), 0);
    EXPECT_FALSE(prefs->contains(Preferences::onboardingCompletedKey));
    // Pins the stored name itself; with another one, values already saved would no longer be
    // found.
    EXPECT_EQ(SettingsManager::KEEP_ORIGINAL_DATE_KEY, QStringLiteral("KEEP_ORIGINAL_DATE"));
}

TEST(PreferencesTest, KeepDateIsWrittenAtOnceUnderItsKey)
{
    TestEnvironment::clearPreferences();
    auto *prefs = Preferences::shared();
    // Has to exist before the write, or the signal would be missed.
    QSignalSpy spy(prefs, &Preferences::keepOriginalDateChanged);
    prefs->setKeepOriginalDate(true);
    EXPECT_EQ(spy.count(), 1);

    // What is on disk, read back by a separate settings object reading the file itself.
    QSettings file(QSettings().fileName(), QSettings::NativeFormat);
    EXPECT_TRUE(file.value(QStringLiteral("KEEP_ORIGINAL_DATE")).toBool());
}

TEST(PreferencesTest, ProcessOverrideIsNeverStored)
{
    TestEnvironment::clearPreferences();
    auto *prefs = Preferences::shared();
    prefs->overrideForProcess(Preferences::keepOriginalDateKey, true);
    EXPECT_TRUE(prefs->keepOriginalDate());
    // A new QSettings sees only stored values, not the override held by prefs.
    EXPECT_FALSE(QSettings().contains(Preferences::keepOriginalDateKey));
    prefs->setKeepOriginalDate(false); // an explicit write ends the override
    // True here would mean that the override still hid the stored value.
    EXPECT_FALSE(prefs->keepOriginalDate());
}

} // namespace
