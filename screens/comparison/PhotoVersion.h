#pragma once
// Which file of a compressed photo is meant: the original or the compressed output.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace PhotoVersion {
Q_NAMESPACE
QML_ELEMENT

enum Version {
    Original,
    Compressed,
};
Q_ENUM_NS(Version)

} // namespace PhotoVersion
