/*
 * Sorts six titles through the comparison and checks that digits count as numbers (2 before 10),
 * that case does not decide the order (beach before Zoo), and that Album 10 still comes before
 * Albums.
 */
#include "screens/picker/AlbumTitleOrder.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

TEST(AlbumTitleOrder, SortsLikeAFileBrowser)
{
    QStringList titles{QStringLiteral("Album 10"), QStringLiteral("album 1"), QStringLiteral("Album 2"),
                       QStringLiteral("Zoo"), QStringLiteral("Albums"), QStringLiteral("beach")};
    std::stable_sort(titles.begin(), titles.end(),
                     [](const QString &a, const QString &b) { return AlbumTitleOrder::compare(a, b) < 0; });
    EXPECT_EQ(titles, (QStringList{QStringLiteral("album 1"), QStringLiteral("Album 2"), QStringLiteral("Album 10"),
                                   QStringLiteral("Albums"), QStringLiteral("beach"), QStringLiteral("Zoo")}));
}
