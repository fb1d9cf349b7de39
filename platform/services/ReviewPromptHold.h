#pragma once
// Declared by a screen that must not be covered by the review prompt while `active`: a run in
// progress, its reveal, the confetti. Going away releases the hold.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ReviewPromptHold : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit ReviewPromptHold(QObject *parent = nullptr);
    ~ReviewPromptHold() override;

    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

private:
    bool m_active = false;
};
