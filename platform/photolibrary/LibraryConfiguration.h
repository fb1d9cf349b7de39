#pragma once
// Where a folder-backed photo library lives.

#include <QString>

struct LibraryConfiguration
{
    QString rootPath;         // the photos; need not exist (the library is then "restricted")
    QString cloudPath;        // optional cloud storage (for example a network share); empty: none
    QString indexDirectory;   // where the scan index is kept; empty: <caches>/photolibrary
    QString settingsFile;     // where access answers are remembered; empty: <config>/Pelorin/photolibrary.ini
};
