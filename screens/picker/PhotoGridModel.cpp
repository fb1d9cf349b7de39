/*
 * Holds the grid's photos in order and turns a new list into row signals, so a view can keep the
 * cells of rows that survive. setPhotos() either resets the model or first removes the rows that
 * are gone and then inserts and moves the others into place. Size and selection are not stored
 * here: data() asks the lookups each time, so photoChanged() has to announce a change in them. The
 * identifier-to-row index goes stale whenever rows change, and the next rowOf() rebuilds it.
 */
#include "screens/picker/PhotoGridModel.h"

#include <QLocale>
#include <QSet>

namespace {
// Beyond this many reordered photos a rebuilt grid costs the view less than moving rows one
// by one (each move searches the rows).
constexpr int maxMovesBeforeReset = 256;

QString identifierOf(const PHPhotoAssetPtr &photo)
{
    return photo->localIdentifier();
}

// What tells photos apart that look alike in a small cell.
QString toolTipOf(const PHPhotoAsset &photo)
{
    const LibraryAsset &asset = photo.asset();
    const QDateTime created = asset.creationDate();
    const QString date = created.isValid() ? QLocale().toString(created.toLocalTime(), QLocale::ShortFormat) : QString();
    return date.isEmpty() ? asset.fileName() : asset.fileName() + QLatin1Char('\n') + date;
}
}

PhotoGridModel::PhotoGridModel(Lookups lookups, QObject *parent)
    : QAbstractListModel(parent)
    , m_lookups(std::move(lookups))
{
}

void PhotoGridModel::setPhotos(QList<PHPhotoAssetPtr> photos, bool newGrid)
{
    // Taken before any change, so countChanged is emitted at most once, and not when a new list
    // has the same length.
    const int before = count();
    QSet<QString> identifiers;
    identifiers.reserve(photos.size());
    for (const auto &photo : photos)
        identifiers.insert(identifierOf(photo));
    // A fine-grained change needs each identifier once; the library never repeats one, but a
    // list that does still gets shown, as a new grid.
    const bool unique = identifiers.size() == photos.size();

    if (newGrid || !unique || m_photos.isEmpty() || photos.isEmpty()) {
        beginResetModel();
        m_photos = std::move(photos);
        m_rowsValid = false;
        endResetModel();
    } else {
        // Removal comes first: applyDifference() handles only insertions, moves and replaced
        // objects.
        removeMissing(identifiers);
        applyDifference(photos);
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void PhotoGridModel::removeMissing(const QSet<QString> &kept)
{
    // From the end, so the rows still to visit keep their numbers.
    int row = int(m_photos.size()) - 1;
    while (row >= 0) {
        if (kept.contains(identifierOf(m_photos.at(row)))) {
            --row;
            continue;
        }
        // Neighbouring rows go in one signal: with A B C D E and only A and D kept, row 4 is
        // removed first, then rows 1 to 2 together.
        const int last = row;
        while (row > 0 && !kept.contains(identifierOf(m_photos.at(row - 1))))
            --row;
        beginRemoveRows({}, row, last);
        m_photos.remove(row, last - row + 1);
        // Cleared before endRemoveRows(), because a slot that runs on that signal may already call
        // rowOf().
        m_rowsValid = false;
        endRemoveRows();
        --row;
    }
}

void PhotoGridModel::applyDifference(const QList<PHPhotoAssetPtr> &target)
{
    // Every row left is in target; walk both lists and bring the rows into target's order.
    QSet<QString> shown;
    shown.reserve(m_photos.size());
    for (const auto &photo : std::as_const(m_photos))
        shown.insert(identifierOf(photo));

    // A kept photo whose object was replaced: same row, new data.
    auto refreshRow = [this](int row, const PHPhotoAssetPtr &photo) {
        // Compares pointers, not contents: the same object emits nothing.
        if (m_photos.at(row) == photo)
            return;
        m_photos[row] = photo;
        const auto changed = index(row);
        Q_EMIT dataChanged(changed, changed, {PhotoRole, SizeRole, IsSelectedRole});
    };
    int moves = 0;
    qsizetype i = 0;
    int row = 0;
    // Rows before `row` already match target before `i`; each branch that continues advances both
    // by the same amount.
    while (i < target.size()) {
        const QString id = identifierOf(target.at(i));
        if (row < m_photos.size() && identifierOf(m_photos.at(row)) == id) {
            refreshRow(row, target.at(i));
            ++i;
            ++row;
            continue;
        }
        // A run of new photos is inserted with a single signal.
        if (!shown.contains(id)) {
            qsizetype end = i + 1;
            while (end < target.size() && !shown.contains(identifierOf(target.at(end))))
                ++end;
            const int count = int(end - i);
            beginInsertRows({}, row, row + count - 1);
            // The null pointers make room and must be filled before endInsertRows(), when views
            // start reading the rows and data() dereferences them.
            m_photos.insert(row, count, PHPhotoAssetPtr{});
            for (int k = 0; k < count; ++k)
                m_photos[row + k] = target.at(i + k);
            m_rowsValid = false;
            endInsertRows();
            row += count;
            i = end;
            continue;
        }
        // The 257th move gives up and resets to the whole target, which also covers whatever was
        // still to be done.
        if (++moves > maxMovesBeforeReset) {
            beginResetModel();
            m_photos = target;
            m_rowsValid = false;
            endResetModel();
            return;
        }
        // The search needs no end check: the identifier is among the rows, and since target has no
        // repeats it cannot lie before `row`. For rows A B C and target C A B, C is found at row 2
        // and moved to 0; A and B then match where they are.
        int from = row + 1;
        while (identifierOf(m_photos.at(from)) != id)
            ++from;
        beginMoveRows({}, from, from, {}, row);
        m_photos.move(from, row);
        m_rowsValid = false;
        endMoveRows();
        refreshRow(row, target.at(i));
        ++i;
        ++row;
    }
}

void PhotoGridModel::photoChanged(const QString &identifier, const QList<int> &roles)
{
    const int row = rowOf(identifier);
    // A photo outside the grid is ignored.
    if (row < 0)
        return;
    const auto changed = index(row);
    Q_EMIT dataChanged(changed, changed, roles);
}

int PhotoGridModel::rowOf(const QString &identifier) const
{
    // Built on demand, so a series of photoChanged() calls between two row changes pays for one
    // pass.
    if (!m_rowsValid) {
        m_rows.clear();
        m_rows.reserve(m_photos.size());
        for (int row = 0; row < m_photos.size(); ++row)
            m_rows.insert(identifierOf(m_photos.at(row)), row);
        m_rowsValid = true;
    }
    return m_rows.value(identifier, -1);
}

int PhotoGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children.
    return parent.isValid() ? 0 : int(m_photos.size());
}

QVariant PhotoGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &photo = m_photos.at(index.row());
    switch (role) {
    case PhotoRole:
        return QVariant::fromValue(static_cast<QObject *>(photo.get()));
    case IdentifierRole:
        return identifierOf(photo);
    case SizeRole:
        // An unknown size gives an invalid QVariant rather than 0.
        if (const auto size = m_lookups.size(identifierOf(photo)))
            return QVariant::fromValue(*size);
        return {};
    case IsSelectedRole:
        return m_lookups.isSelected(identifierOf(photo));
    case ToolTipRole:
        return toolTipOf(*photo);
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoGridModel::roleNames() const
{
    return {
        {PhotoRole, "photo"},
        {IdentifierRole, "identifier"},
        {SizeRole, "sizeInBytes"},
        {IsSelectedRole, "isSelected"},
        {ToolTipRole, "toolTip"},
    };
}

#include "moc_PhotoGridModel.cpp"
