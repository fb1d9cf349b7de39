/*
 * Keeps a run's outcomes in a vector and shows them to views through Qt's list model interface.
 * Changes go through append and replace, which announce them to the views before and after
 * touching the vector. Reads go through data, and get collects one row from the same roleNames and
 * data.
 */
#include "core/compression/CompressionOutcomeList.h"

CompressionOutcomeList::CompressionOutcomeList(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CompressionOutcomeList::append(CompressionOutcome outcome)
{
    // The new row's index is the count before the insertion: with 3 rows, first and last are both
    // 3.
    const int row = count();
    beginInsertRows({}, row, row);
    m_outcomes.push_back(std::move(outcome));
    endInsertRows();
    Q_EMIT countChanged();
}

void CompressionOutcomeList::replace(std::vector<CompressionOutcome> outcomes)
{
    const int before = count();
    beginResetModel();
    m_outcomes = std::move(outcomes);
    endResetModel();
    // Replacing 3 outcomes by 3 others resets the views but leaves countChanged silent.
    if (count() != before)
        Q_EMIT countChanged();
}

QVariantMap CompressionOutcomeList::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= count())
        return map;
    const QModelIndex idx = index(row);
    const auto roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(idx, it.key()));
    return map;
}

int CompressionOutcomeList::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant CompressionOutcomeList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const CompressionOutcome &outcome = at(index.row());
    if (role == CompressedRole)
        return outcome.isCompressed();
    // This must come before photo(), which dereferences an optional that is empty for an unchanged
    // outcome. PhotoRole answers a typed null object, the other roles an invalid QVariant.
    if (!outcome.isCompressed())
        return role == PhotoRole ? QVariant::fromValue<QObject *>(nullptr) : QVariant();
    const CompressedPhoto &photo = outcome.photo();
    switch (role) {
    case OriginalIdentifierRole:
        return photo.original.localIdentifier();
    case OriginalUrlRole:
        return photo.originalURL;
    case OutputUrlRole:
        return photo.outputURL;
    case PhotoRole:
        return QVariant::fromValue<QObject *>(photo.photo.get());
    case OriginalBytesRole:
        return photo.originalBytes;
    case CompressedBytesRole:
        return photo.compressedBytes;
    default:
        return {};
    }
}

QHash<int, QByteArray> CompressionOutcomeList::roleNames() const
{
    return {
        {CompressedRole, "compressed"},
        {OriginalIdentifierRole, "originalIdentifier"},
        {OriginalUrlRole, "originalUrl"},
        {OutputUrlRole, "outputUrl"},
        {PhotoRole, "photo"},
        {OriginalBytesRole, "originalBytes"},
        {CompressedBytesRole, "compressedBytes"},
    };
}

#include "moc_CompressionOutcomeList.cpp"
