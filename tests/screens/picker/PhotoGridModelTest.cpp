/*
 * Checks how the photo grid turns one list of photos into another. Starting a new album resets the
 * model, while reloading the same album has to be told to the view as row changes, so persistent
 * indexes follow their photos. Photos supplies lists in which a letter stands for one shared
 * object, and shown reads the grid back as such a string, so before and after can be compared as
 * text. Sizes and selection are not stored with the photos; the grid asks two callbacks for them.
 */
#include "screens/picker/PhotoGridModel.h"

#include "platform/photolibrary/AssetRecord.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Photos named by one letter each; the same letter is the same object across lists.
class Photos
{
public:
    QList<PHPhotoAssetPtr> list(const char *letters)
    {
        QList<PHPhotoAssetPtr> photos;
        for (const char *c = letters; *c; ++c)
            photos.append(photo(QString(QLatin1Char(*c))));
        return photos;
    }

    // The first request for a letter creates the photo and later ones return the same pointer. The
    // reference into the hash stays valid because nothing else is inserted before the return.
    PHPhotoAssetPtr photo(const QString &id)
    {
        auto &photo = m_photos[id];
        if (!photo) {
            auto record = std::make_shared<AssetRecord>();
            record->identifier = id;
            photo = std::make_shared<PHPhotoAsset>(LibraryAsset(record, {}));
        }
        return photo;
    }

private:
    QHash<QString, PHPhotoAssetPtr> m_photos;
};

QString shown(const PhotoGridModel &grid)
{
    QString letters;
    for (int row = 0; row < grid.rowCount(); ++row)
        letters += grid.index(row).data(PhotoGridModel::IdentifierRole).toString();
    return letters;
}

struct ReloadCase {
    const char *name;
    const char *before;
    const char *after;
};

void PrintTo(const ReloadCase &c, std::ostream *os)
{
    *os << c.name;
}


class GridReloadTest : public ::testing::TestWithParam<ReloadCase> {};

// A reload of the same album must keep every surviving cell: persistent indexes (what a view
// holds) still point at the same photo, and the view is never told to start over.
TEST_P(GridReloadTest, KeepsSurvivingRowsWithoutReset)
{
    const auto &c = GetParam();
    Photos photos;
    // These tests look only at rows, so no size is known and nothing is selected.
    PhotoGridModel grid({[](const QString &) { return std::nullopt; }, [](const QString &) { return false; }});
    // The tester listens to the model's signals and checks that the announced row changes fit its
    // contents. In fatal mode a mismatch aborts the run.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The second argument tells a new album (true) from a reload of the same one (false).
    grid.setPhotos(photos.list(c.before), true);

    // Persistent indexes are adjusted only by correct insert, remove and move signals, so they
    // show whether a view would keep its cells. They are taken before the reload and filed by
    // photo.
    QHash<QString, QPersistentModelIndex> held;
    for (int row = 0; row < grid.rowCount(); ++row)
        held.insert(grid.index(row).data(PhotoGridModel::IdentifierRole).toString(), QPersistentModelIndex(grid.index(row)));
    QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);

    grid.setPhotos(photos.list(c.after), false);

    EXPECT_EQ(shown(grid), QString::fromLatin1(c.after));
    EXPECT_EQ(resets.count(), 0);
    const QString after = QString::fromLatin1(c.after);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (after.contains(it.key())) {
            ASSERT_TRUE(it.value().isValid()) << qPrintable(it.key());
            EXPECT_EQ(it.value().data(PhotoGridModel::IdentifierRole).toString(), it.key());
            // The object itself is compared too, because an equal identifier alone would not show
            // that the photo was carried over.
            EXPECT_EQ(it.value().data(PhotoGridModel::PhotoRole).value<QObject *>(), photos.photo(it.key()).get());
        } else {
            EXPECT_FALSE(it.value().isValid()) << qPrintable(it.key());
        }
    }
}

// In SomeDeleted the indexes of b, c and f must survive and those of a, d and e must turn invalid.
// Reversed keeps all six photos, so it can pass only if rows are moved and not removed and
// inserted again.
INSTANTIATE_TEST_SUITE_P(Cases, GridReloadTest, ::testing::Values(
    ReloadCase{"Unchanged", "abcdef", "abcdef"},
    ReloadCase{"NewestAdded", "abcdef", "xyabcdef"},
    ReloadCase{"SomeDeleted", "abcdef", "bcf"},
    ReloadCase{"AddedAndDeletedBetween", "abcdef", "axcyf"},
    ReloadCase{"OneMovedUp", "abcdef", "ebcdaf"},
    ReloadCase{"Reversed", "abcdef", "fedcba"},
    ReloadCase{"AllReplaced", "abc", "xyz"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoGridModel, AnotherAlbumStartsANewGrid)
{
    Photos photos;
    PhotoGridModel grid({[](const QString &) { return std::nullopt; }, [](const QString &) { return false; }});
    grid.setPhotos(photos.list("abcd"), true);
    QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&grid, &PhotoGridModel::countChanged);
    // Both photos were in the old album, yet the flag alone decides: the view starts over, and the
    // change from four rows to two is announced once.
    grid.setPhotos(photos.list("bd"), true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(shown(grid), QStringLiteral("bd"));
}

TEST(PhotoGridModel, RowsShowSizeAndSelectionAndNotifyOnlyTheirRow)
{
    Photos photos;
    QHash<QString, qint64> sizes{{QStringLiteral("b"), 1234}};
    QSet<QString> selected{QStringLiteral("c")};
    // The callbacks read the local containers by reference, so the grid sees their present
    // contents at the time it is asked.
    PhotoGridModel grid({
        [&](const QString &id) { return sizes.contains(id) ? std::optional<qint64>(sizes.value(id)) : std::nullopt; },
        [&](const QString &id) { return selected.contains(id); },
    });
    grid.setPhotos(photos.list("abc"), true);

    EXPECT_FALSE(grid.index(0).data(PhotoGridModel::SizeRole).isValid());   // not known yet
    EXPECT_EQ(grid.index(1).data(PhotoGridModel::SizeRole).toLongLong(), 1234);
    EXPECT_TRUE(grid.index(2).data(PhotoGridModel::IsSelectedRole).toBool());

    QSignalSpy changes(&grid, &QAbstractItemModel::dataChanged);
    grid.photoChanged(QStringLiteral("c"), {PhotoGridModel::IsSelectedRole});
    // A photo that is not in the grid has no row, so this call must stay silent and the count
    // below remains 1.
    grid.photoChanged(QStringLiteral("gone"), {PhotoGridModel::SizeRole});
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 2);
}

} // namespace
