#pragma once
// Asking the user for a rating. On the desktop this is an in-application dialog that the
// window shows when the application is active with a visible window.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ReviewPrompt
{
public:
    virtual ~ReviewPrompt() = default;
    // True when the application is active and has a visible window to show the prompt in.
    [[nodiscard]] virtual bool hasActiveWindow() const = 0;
    virtual void requestReview() = 0;
};

class DesktopReviewPrompt : public QObject, public ReviewPrompt
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewPrompt)
    QML_SINGLETON
public:
    static DesktopReviewPrompt *shared();
    static DesktopReviewPrompt *create(QQmlEngine *, QJSEngine *);
    [[nodiscard]] bool hasActiveWindow() const override;
    Q_INVOKABLE void requestReview() override;

Q_SIGNALS:
    // The window answers this with its "Enjoying Pelorin?" dialog.
    void reviewRequested();

private:
    // Private, so QML reaches the one shared instance through create().
    explicit DesktopReviewPrompt(QObject *parent);
};
