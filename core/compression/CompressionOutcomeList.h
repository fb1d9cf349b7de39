#pragma once
// A run's outcomes as a list the results screen binds to: rows are only ever appended during a
// run and replaced whole when a new run starts, so delegates of finished photos stay put.

#include "core/compression/CompressionOutcome.h"

#include <QAbstractListModel>
#include <vector>

class CompressionOutcomeList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        CompressedRole = Qt::UserRole + 1,
        OriginalIdentifierRole,
        OriginalUrlRole,
        OutputUrlRole,
        PhotoRole,             // the compressed file as a URLPhotoAsset; null when unchanged
        OriginalBytesRole,
        CompressedBytesRole,
    };
    Q_ENUM(Role)

    explicit CompressionOutcomeList(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_outcomes.size()); }
    [[nodiscard]] const std::vector<CompressionOutcome> &outcomes() const { return m_outcomes; }
    [[nodiscard]] const CompressionOutcome &at(int row) const { return m_outcomes.at(std::size_t(row)); }

    void append(CompressionOutcome outcome);
    void replace(std::vector<CompressionOutcome> outcomes);

    // One row as a map of role names to values, for scripts that are not delegates.
    Q_INVOKABLE QVariantMap get(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<CompressionOutcome> m_outcomes;
};
