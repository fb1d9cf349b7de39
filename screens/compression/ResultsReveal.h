#pragma once
// The staged reveal of the results screen: how many tiles, from the first, show their outcome.
// It follows a running compression by re-reading the model on every step: a tile is revealed
// only once its outcome exists, one after another with a pause of min(1.4 / n, 0.14) seconds,
// so a small finished batch reveals at 0.14 s a tile and any larger one in about 1.4 s. With
// reduce motion everything that is known is shown at once.
//
// The screen is settled once no run is going on and every tile is revealed.

#include "core/compression/CompressionModel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ResultsReveal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CompressionModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Off: the reveal waits (the screen is not shown yet); turning it on starts it once.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)
    // revealed / max(photos, 1), for the progress card.
    Q_PROPERTY(double fraction READ fraction NOTIFY revealedChanged)

public:
    explicit ResultsReveal(QObject *parent = nullptr);

    [[nodiscard]] CompressionModel *model() const { return m_model; }
    void setModel(CompressionModel *model);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    [[nodiscard]] int revealed() const { return m_revealed; }
    [[nodiscard]] bool settled() const { return m_settled; }
    [[nodiscard]] double fraction() const;

    // The pause after revealing one tile of a selection of `count` photos, in seconds.
    [[nodiscard]] static double stepInterval(int count);

Q_SIGNALS:
    void modelChanged();
    void reduceMotionChanged();
    void runningChanged();
    void revealedChanged();
    void settledChanged();
    // One more tile shows its outcome (not sent for the jump that reduce motion makes).
    void stepped(int revealed);

private:
    void step();
    void updateSettled();
    void setRevealed(int revealed);

    QPointer<CompressionModel> m_model;
    bool m_reduceMotion = false;
    bool m_running = false;
    bool m_started = false;
    int m_revealed = 0;
    bool m_settled = false;
    int m_count = 1;
    QTimer m_timer;
};
