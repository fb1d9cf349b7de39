/*
 * Checks what a library lists for a known set of seven dated photos: order, limits, identifiers,
 * albums, key photos and the merging with a cloud folder. SetUp writes the same files before each
 * test, and the test then makes the library over them, so the expected lists can be read straight
 * from the dates and folders. Positions such as at(3) rely on that date order, and cloud photos
 * added by a test shift them.
 */
#include "support/LibraryFixture.h"

namespace {

class LibraryFetchTest : public LibraryFixture
{
protected:
    // The base SetUp comes first, since the files are written under the root it is expected to
    // provide. Each photo has a different year, so sorting by date never meets a tie.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        writeImage(root() + QStringLiteral("/Holidays/2020.jpg"), QSize(64, 48), date(2020));
        writeImage(root() + QStringLiteral("/Holidays/2022.jpg"), QSize(48, 64), date(2022));
        writeImage(root() + QStringLiteral("/Holidays/Beach/cover.jpg"), QSize(32, 32), date(2019));
        writeImage(root() + QStringLiteral("/Holidays/Beach/2023.jpg"), QSize(32, 32), date(2023));
        // Three times as wide as high, the only picture here shaped like a panorama.
        writeImage(root() + QStringLiteral("/loose 2021.jpg"), QSize(300, 100), date(2021));
        writeImage(root() + QStringLiteral("/Screenshots/shot.png"), QSize(20, 40));
        writeImage(root() + QStringLiteral("/Screenshot from 2018.png"), QSize(20, 40));
        // The screenshots are written without a date of their own, so their modification time is
        // set and has to serve as creation date. It is set last because writing the file would
        // change it.
        setModified(root() + QStringLiteral("/Screenshots/shot.png"), date(2017));
        setModified(root() + QStringLiteral("/Screenshot from 2018.png"), date(2018));
    }

    // Noon on 1 June in UTC, so the expected dates do not depend on the time zone of the machine.
    static QDateTime date(int year) { return QDateTime(QDate(year, 6, 1), QTime(12, 0), Qt::UTC); }
};

TEST_F(LibraryFetchTest, ListsImagesNewestFirstWithLimitAndOrder)
{
    auto library = makeLibrary();
    library->reloadBlocking();
    // From 2023 down to 2017. The two screenshots find their place by file time, among photos that
    // carry a date.
    const QStringList newestFirst = {
        QStringLiteral("Holidays/Beach/2023.jpg"), QStringLiteral("Holidays/2022.jpg"), QStringLiteral("loose 2021.jpg"),
        QStringLiteral("Holidays/2020.jpg"), QStringLiteral("Holidays/Beach/cover.jpg"),
        QStringLiteral("Screenshot from 2018.png"), QStringLiteral("Screenshots/shot.png"),
    };
    EXPECT_EQ(identifiersOf(library->fetchAssets(FetchOptions::imagesNewestFirst())), newestFirst);
    EXPECT_EQ(identifiersOf(library->fetchAssets(FetchOptions::imagesNewestFirst(2))), newestFirst.mid(0, 2));

    FetchOptions oldestFirst;
    oldestFirst.sortDescriptors = {{SortDescriptor::Key::CreationDate, true}};
    // The limit must apply after sorting: the one photo left is the oldest, from 2017, and not the
    // first one found.
    oldestFirst.fetchLimit = 1;
    EXPECT_EQ(identifiersOf(library->fetchAssets(oldestFirst)), QStringList{QStringLiteral("Screenshots/shot.png")});

    const LibraryAsset first = *library->fetchAssets(FetchOptions::imagesNewestFirst()).firstObject();
    EXPECT_EQ(first.mediaType(), MediaType::Image);
    EXPECT_EQ(first.creationDate(), date(2023));
    EXPECT_EQ(QSize(first.pixelWidth(), first.pixelHeight()), QSize(32, 32));
    // The library's tag comes before the relative path, which the next test depends on.
    EXPECT_TRUE(first.localIdentifier().startsWith(library->identifierTag() + QLatin1Char(':')));
}

TEST_F(LibraryFetchTest, IdentifiersDifferBetweenLibraries)
{
    // The size cache is keyed by identifier alone: two roots must never share one.
    QTemporaryDir other;
    writeImage(other.path() + QStringLiteral("/Holidays/2020.jpg"));
    // Both libraries keep their answers in the same access file but have different roots, and both
    // hold a photo at the same relative path.
    auto second = PhotoLibrary::create(LibraryConfiguration{other.path(), {}, other.path() + QStringLiteral("/i"), folder.path() + QStringLiteral("/access.ini")});
    second->setAuthorization(true);
    auto library = makeLibrary();
    // Index 3 is the 2020 photo, after those of 2023, 2022 and 2021.
    const QString a = library->fetchAssets(FetchOptions::imagesNewestFirst()).objects().at(3).localIdentifier();
    const QString b = second->fetchAssets(FetchOptions::imagesNewestFirst()).firstObject()->localIdentifier();
    EXPECT_TRUE(a.endsWith(QStringLiteral(":Holidays/2020.jpg")));
    EXPECT_TRUE(b.endsWith(QStringLiteral(":Holidays/2020.jpg")));
    // The paths after the colon are equal, so the tag in front must make the difference.
    EXPECT_NE(a, b);
}

TEST_F(LibraryFetchTest, FoldersAreAlbumsAndSmartAlbumsAreDerived)
{
    auto library = makeLibrary();
    library->reloadBlocking();
    QStringList userAlbums;
    // Each folder with photos is one album, a subfolder included. The identifier holds the whole
    // path, the title only the last part, and the order follows the path.
    for (const LibraryAlbum &album : library->fetchAssetCollections(AssetCollectionType::Album)) {
        EXPECT_EQ(album.assetCollectionSubtype(), AssetCollectionSubtype::AlbumRegular);
        userAlbums.append(album.localIdentifier() + QLatin1Char('=') + album.localizedTitle().value_or(QString()));
    }
    EXPECT_EQ(userAlbums, (QStringList{QStringLiteral("album:Holidays=Holidays"), QStringLiteral("album:Holidays/Beach=Beach"),
                                       QStringLiteral("album:Screenshots=Screenshots")}));

    // Asking for one subtype must give exactly one album; its photos are then listed newest first.
    auto smart = [&](AssetCollectionSubtype subtype) {
        const auto albums = library->fetchAssetCollections(AssetCollectionType::SmartAlbum, subtype);
        EXPECT_EQ(albums.count(), 1);
        return identifiersOf(library->fetchAssets(*albums.firstObject(), FetchOptions::imagesNewestFirst()));
    };
    EXPECT_EQ(smart(AssetCollectionSubtype::SmartAlbumUserLibrary).size(), 7);
    // One lies in a Screenshots folder, the other sits in the root and has the word in its own
    // name. Both must be found.
    EXPECT_EQ(smart(AssetCollectionSubtype::SmartAlbumScreenshots),
              (QStringList{QStringLiteral("Screenshot from 2018.png"), QStringLiteral("Screenshots/shot.png")}));
    // 300x100 has a ratio of 3 to 1; the next longest shape here is the 20x40 of the screenshots.
    EXPECT_EQ(smart(AssetCollectionSubtype::SmartAlbumPanoramas), QStringList{QStringLiteral("loose 2021.jpg")});
    EXPECT_EQ(library->fetchAssetCollections(AssetCollectionType::SmartAlbum).count(), 4);

    const LibraryAlbum holidays = *library->fetchAssetCollections(AssetCollectionType::Album).firstObject();
    // Only photos directly in the folder belong to it. Those in Holidays/Beach are left to that
    // album.
    EXPECT_EQ(identifiersOf(library->fetchAssets(holidays, FetchOptions::imagesNewestFirst())),
              (QStringList{QStringLiteral("Holidays/2022.jpg"), QStringLiteral("Holidays/2020.jpg")}));
}

TEST_F(LibraryFetchTest, KeyPhotoIsTheFolderCover)
{
    auto library = makeLibrary();
    const auto albums = library->fetchAssetCollections(AssetCollectionType::Album);
    // Albums come in path order, so Holidays is before Holidays/Beach.
    const LibraryAlbum holidays = albums.objectAtIndex(0);
    const LibraryAlbum beach = albums.objectAtIndex(1);
    // cover.jpg is from 2019 and older than 2023.jpg beside it, so it is not chosen for being the
    // newest.
    EXPECT_EQ(identifiersOf(library->fetchKeyAssets(beach, FetchOptions::imagesNewestFirst())),
              QStringList{QStringLiteral("Holidays/Beach/cover.jpg")});
    // Holidays has no cover of its own, and the one in its subfolder must not be borrowed.
    EXPECT_TRUE(library->fetchKeyAssets(holidays, FetchOptions::imagesNewestFirst()).isEmpty());

    const LibraryAsset cover = *library->fetchKeyAssets(beach, FetchOptions::imagesNewestFirst()).firstObject();
    QStringList containing;
    for (const LibraryAlbum &album : library->fetchAssetCollectionsContainingAsset(cover, AssetCollectionType::Album))
        containing.append(album.localIdentifier());
    // The parent album Holidays is not named, in line with albums holding only their direct
    // photos.
    EXPECT_EQ(containing, QStringList{QStringLiteral("album:Holidays/Beach")});
}

TEST_F(LibraryFetchTest, CloudPhotosJoinTheLibraryAndLocalCopiesWin)
{
    writeImage(cloud() + QStringLiteral("/Holidays/remote.jpg"), QSize(40, 30), date(2024));
    // Same relative path as a local photo but with another size and date, so it shows which of the
    // two was taken.
    writeImage(cloud() + QStringLiteral("/Holidays/2020.jpg"), QSize(10, 10), date(2010));
    auto library = makeLibrary();
    const auto all = library->fetchAssets(FetchOptions::imagesNewestFirst());
    // Seven local photos and remote.jpg; the doubled path counts once.
    EXPECT_EQ(all.count(), 8);
    EXPECT_EQ(identifiersOf(all).first(), QStringLiteral("Holidays/remote.jpg"));
    // The local file, not the cloud copy of the same path.
    EXPECT_EQ(all.objects().at(4).pixelWidth(), 64);
}

} // namespace
