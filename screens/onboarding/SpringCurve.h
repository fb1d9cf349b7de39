#pragma once
// A spring as the screens animate it: how long it takes to settle (response, seconds) and how
// strongly it is damped (1 = no overshoot). Models publish the spring a change is meant to
// animate with, so the screen uses the intended motion instead of picking its own.

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct SpringCurve
{
    Q_GADGET
    QML_VALUE_TYPE(springCurve)
    Q_PROPERTY(double response MEMBER response CONSTANT)
    Q_PROPERTY(double dampingFraction MEMBER dampingFraction CONSTANT)

public:
    double response = 0.5;
    double dampingFraction = 1.0;

    friend bool operator==(const SpringCurve &, const SpringCurve &) = default;
};
