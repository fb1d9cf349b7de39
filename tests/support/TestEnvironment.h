#pragma once
// Every test process gets its own configuration, cache and data folders, so tests never
// read or write the user's real preferences, caches or trash.

#include <QString>

namespace TestEnvironment {
void isolate();                 // called once by the test main, before the application object
QString root();                 // the temporary folder holding them
void clearPreferences();        // an empty preferences store, as on a fresh install
}
