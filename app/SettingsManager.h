#pragma once
#include "platform/preferences/Preferences.h"

// Names the one user setting's key; nothing else.
struct SettingsManager {
    static inline const QString KEEP_ORIGINAL_DATE_KEY = Preferences::keepOriginalDateKey;
};
