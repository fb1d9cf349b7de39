#pragma once
// Asking the user for a rating. On the desktop this is an in-application dialog that the
// window shows when the application is active with a visible window.

#include <QList>
#include <QObject>
#include <QTimer>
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

// The desktop decides when a requested review is shown: not while a screen moves or the window
// works (a run, its reveal, the confetti). Such a screen holds the prompt back
// (ReviewPromptHold); a request waits until no hold is left.
class DesktopReviewPrompt : public QObject, public ReviewPrompt
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewPrompt)
    QML_SINGLETON
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
public:
    static DesktopReviewPrompt *shared();
    static DesktopReviewPrompt *create(QQmlEngine *, QJSEngine *);
    [[nodiscard]] bool hasActiveWindow() const override;
    Q_INVOKABLE void requestReview() override;

    // A request not shown yet, waiting for the window to come to rest.
    [[nodiscard]] bool pending() const { return m_pending; }
    // Holds are counted by who holds them; holding twice is one hold.
    void hold(const QObject *holder);
    void release(const QObject *holder);
    [[nodiscard]] bool held() const { return !m_holders.isEmpty(); }
    static constexpr int calmDelayMs = 600;

Q_SIGNALS:
    // The window answers this with its "Enjoying Pelorin?" dialog.
    void reviewRequested();
    void pendingChanged();

private:
    // Private, so QML reaches the one shared instance through create().
    explicit DesktopReviewPrompt(QObject *parent);
    // Shows a pending request once nothing holds it back, a moment after the last hold went:
    // the screen that released it may still be taking its last frame.
    void showWhenCalm();

    bool m_pending = false;
    QList<const QObject *> m_holders;
    QTimer *m_calm;
};
