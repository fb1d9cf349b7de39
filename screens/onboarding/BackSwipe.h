#pragma once
// The interactive back swipe of the onboarding: a drag towards the leading edge pulls the
// current page away and uncovers the previous one. The first movement of a drag decides once
// whether it is a back swipe; releasing decides whether the page goes or springs back.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class BackSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int from READ from NOTIFY phaseChanged)
    Q_PROPERTY(int to READ to NOTIFY phaseChanged)
    // How far the current page is dragged, in points, never negative.
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY pageWidthChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    // The page shown now. A swipe that began on another page (the page changed by other means)
    // counts as none.
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)
    // Whether a swipe is under way for the page shown: tracking or settling from it.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    // How far the page is dragged as a fraction of the width, 0 to 1.
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)

public:
    enum Phase { Idle, Tracking, Settling, Rejected };
    Q_ENUM(Phase)

    struct Settle
    {
        bool commit = false;
        double duration = 0;   // seconds
    };

    explicit BackSwipe(QObject *parent = nullptr);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] int from() const { return m_from; }
    [[nodiscard]] int to() const { return m_to; }
    [[nodiscard]] double distance() const { return m_distance; }
    void setDistance(double distance);
    [[nodiscard]] double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);
    [[nodiscard]] bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rtl);
    [[nodiscard]] int step() const { return m_step; }
    void setStep(int step);
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] double fraction() const;

    // Whether the first movement (tx towards going back, ty down) starting at `start` begins
    // a back swipe: there is a page to go back to, the movement is mostly horizontal and it
    // starts outside every excluded region.
    [[nodiscard]] static bool begins(double tx, double ty, QPointF start, bool hasPrevious, const QList<QRectF> &exclusions);
    // Where a released swipe goes: d is how far it was dragged, e how much further the flick
    // would carry it.
    [[nodiscard]] static Settle settle(double d, double e, double pageWidth);

    // A drag moved: translation (scene coordinates, as the pointer moves) and its start; the
    // excluded regions are those of the items in `scope`'s window.
    Q_INVOKABLE void change(double translationX, double translationY, QPointF start, int step, int previousStep,
                            QObject *scope);
    void change(double translationX, double translationY, QPointF start, int step, int previousStep,
                const QList<QRectF> &exclusions);
    // The drag ended. Answers the settle duration in seconds when the pages now settle (the
    // caller animates `distance` to `settleTarget` and then calls finishSettle()), else 0.
    Q_INVOKABLE double end(double translationX, double predictedEndTranslationX, int step);
    Q_PROPERTY(double settleTarget READ settleTarget NOTIFY phaseChanged)
    Q_PROPERTY(bool commits READ commits NOTIFY phaseChanged)
    [[nodiscard]] double settleTarget() const { return m_commits ? m_pageWidth : 0; }
    [[nodiscard]] bool commits() const { return m_commits; }
    // The settle animation is over. A swipe that goes back first emits goesBack() (the pages
    // still where the settle left them, so the uncovered page becomes the current one in
    // place), then returns to idle with distance 0.
    Q_INVOKABLE void finishSettle();
    // The drag's horizontal translation, positive towards going back.
    [[nodiscard]] double towardsBack(double translationX) const { return m_rightToLeft ? -translationX : translationX; }

    // Every excluded region of `window`'s items, in scene coordinates.
    Q_INVOKABLE static QList<QRectF> exclusionsIn(QObject *windowItem);

Q_SIGNALS:
    void phaseChanged();
    void distanceChanged();
    void pageWidthChanged();
    void rightToLeftChanged();
    void stepChanged();
    void activeChanged();
    void fractionChanged();
    // The swipe went back: the caller changes to the previous page now.
    void goesBack();

private:
    void setPhase(Phase phase, int from = -1, int to = -1);
    void updateActive();

    Phase m_phase = Idle;
    int m_from = -1;
    int m_to = -1;
    double m_distance = 0;
    double m_pageWidth = 1;
    bool m_rightToLeft = false;
    bool m_commits = false;
    int m_step = -1;
    bool m_active = false;
};

// Marks an item where a back swipe must not start (the demo's comparer, whose handle is
// dragged both ways): `BackSwipeExclusion.enabled: true`.
class BackSwipeExclusion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only")
    QML_ATTACHED(BackSwipeExclusion)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit BackSwipeExclusion(QObject *parent);
    ~BackSwipeExclusion() override;
    static BackSwipeExclusion *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] static QList<BackSwipeExclusion *> all();

Q_SIGNALS:
    void enabledChanged();

private:
    bool m_enabled = false;
};
