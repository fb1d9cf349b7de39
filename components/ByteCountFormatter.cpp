/*
 * Forwards to the core formatter, so QML and C++ texts agree.
 */
#include "components/ByteCountFormatter.h"

#include "core/assets/ByteCount.h"

QString ByteCountFormatter::file(qint64 bytes)
{
    return ByteCount::file(bytes);
}

#include "moc_ByteCountFormatter.cpp"
