// The compression model over image files opened from outside the library: copies go into the
// library, the originals to the Trash only after the library's deletion question.

#include "core/assets/URLPhotoAsset.h"
#include "platform/photolibrary/AccessPrompt.h"
#include "support/CompressionModelFixture.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <QStandardPaths>
#include <qcoro/qcorotask.h>

namespace {

// Holds a model over two files outside the library: a.jpg, which can be compressed, and
// notes.heic, which cannot. Each test starts before compress(), and the later steps build on one
// another: save() needs outcomes, and removeOriginals() works on what save() recorded.
class OpenedFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(outside()));
        TestPhotoLibrary::writeLargeJpeg(file(QStringLiteral("a.jpg")));
        // Not a picture at all: the engine cannot read it.
        QFile broken(file(QStringLiteral("notes.heic")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("no picture here") > 0);
        broken.close();
        lib = library.open();
        // The photo comes with a size and the broken file without one. Their order makes a.jpg
        // outcome 0 and notes.heic outcome 1.
        model = std::make_unique<CompressionModel>(
            lib, QList<PhotoAssetPtr>{std::make_shared<URLPhotoAsset>(QUrl::fromLocalFile(file(QStringLiteral("a.jpg"))), QSize(320, 240)),
                                      std::make_shared<URLPhotoAsset>(QUrl::fromLocalFile(file(QStringLiteral("notes.heic"))))},
            countingHooks());
    }

    QString outside() const { return library.folder.filePath(QStringLiteral("Downloads")); }
    QString file(const QString &name) const { return outside() + QLatin1Char('/') + name; }
    // Path of a file by this name in the user's own Trash, where the desktop keeps trashed files
    // under the generic data folder.
    static QString inTrash(const QString &name)
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/") + name;
    }

    // Members are destroyed in reverse order, so the model goes first, then the library object,
    // and the folder with the files last.
    TestPhotoLibrary library;
    std::shared_ptr<PhotoLibrary> lib;
    std::unique_ptr<CompressionModel> model;
};

TEST_F(OpenedFilesTest, AnUnreadableFileStaysUnchangedAndTheOtherIsSavedIntoTheLibrary)
{
    EXPECT_FALSE(model->hasUniformSize());   // the broken file's size is not known
    QCoro::waitFor(model->compress());
    ASSERT_EQ(model->outcomes().size(), 2u);
    EXPECT_TRUE(model->outcomes().at(0).isCompressed());
    EXPECT_FALSE(model->outcomes().at(1).isCompressed());
    // An opened file has no library asset behind it, so the record's link to one stays null.
    EXPECT_TRUE(model->outcomes().at(0).photo().original.isNull());

    QCoro::waitFor(model->save(true));
    EXPECT_EQ(model->notice(), CompressionModel::Notice::savedBeforeRemoval);
    EXPECT_EQ(library.identifiers().size(), 1);   // the copy, in the library's root
    // Originals to remove are kept in two lists: opened files by URL here, library assets in
    // savedOriginals(), which stays empty. The broken file is in neither, as no copy of it was
    // saved.
    EXPECT_EQ(model->savedOriginalFiles(), QList<QUrl>{QUrl::fromLocalFile(file(QStringLiteral("a.jpg")))});
    EXPECT_TRUE(model->savedOriginals().isEmpty());
}

// Opened files need no access to the library until their copies go into it: the library's
// question is asked then, and a refusal fails the save.
TEST_F(OpenedFilesTest, SavingAsksForTheLibraryFirstWhenNobodyHasYet)
{
    struct Answer : AccessPrompt {
        bool allow = false;
        int questions = 0;
        void askForAccess(const QString &, std::function<void(AccessAnswer)> answer) override
        {
            ++questions;
            // Answers within the call itself, so the test needs no further event to carry the
            // reply.
            answer(allow ? AccessAnswer::Allowed : AccessAnswer::Denied);
        }
    };
    auto prompt = std::make_shared<Answer>();
    lib->setAccessPrompt(prompt);
    // Compressing asks nothing: after the first save the prompt has been used just once.
    QCoro::waitFor(model->compress());

    lib->forgetAuthorization();
    QCoro::waitFor(model->save(false));
    EXPECT_EQ(prompt->questions, 1);
    EXPECT_EQ(model->notice(), CompressionModel::Notice::saveFailed);

    // Makes the library ask anew, so the second save puts its question again instead of going by
    // the refusal.
    lib->forgetAuthorization();
    prompt->allow = true;
    QCoro::waitFor(model->save(false));
    EXPECT_EQ(prompt->questions, 2);
    EXPECT_EQ(model->notice(), CompressionModel::Notice::saved);
    // One copy in all: the refused save left nothing behind, and the successful one took just the
    // photo that was compressed.
    EXPECT_EQ(library.identifiers().size(), 1);
}

TEST_F(OpenedFilesTest, RemovingOriginalsAsksFirstAndMovesOnlyTheSavedFileToTheTrash)
{
    QCoro::waitFor(model->compress());
    // Saving comes first because removal is offered for originals whose copy is already in the
    // library.
    QCoro::waitFor(model->save(true));

    library.deletionPrompt->confirm = false;
    QCoro::waitFor(model->removeOriginals());
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    // The question names the saved photo alone; the unreadable file has no copy and must not be
    // put up for deletion.
    EXPECT_EQ(library.deletionPrompt->lastFiles, QStringList{file(QStringLiteral("a.jpg"))});
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(model->removalError().isEmpty());   // a refusal is no failure

    library.deletionPrompt->confirm = true;
    // The refusal left the file on the model's list, so the same call can ask again and, once
    // confirmed, move it.
    QCoro::waitFor(model->removeOriginals());
    EXPECT_EQ(library.deletionPrompt->questions, 2);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(inTrash(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("notes.heic"))));
    EXPECT_TRUE(model->removalError().isEmpty()) << model->removalError().toStdString();

    // Gone to the Trash: a second removal has nothing left to ask about.
    QCoro::waitFor(model->removeOriginals());
    EXPECT_EQ(library.deletionPrompt->questions, 2);
}

TEST_F(OpenedFilesTest, AFileThatCannotGoToTheTrashIsReported)
{
    QCoro::waitFor(model->compress());
    QCoro::waitFor(model->save(true));
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("a.jpg"))));   // gone meanwhile
    QCoro::waitFor(model->removeOriginals());
    EXPECT_TRUE(model->removalError().contains(QStringLiteral("a.jpg"))) << model->removalError().toStdString();
    // The file that could not be moved stays on the list, so the model does not take it for
    // removed.
    EXPECT_EQ(model->savedOriginalFiles().size(), 1);
}

TEST_F(OpenedFilesTest, AFileReplacedSinceItWasCompressedStaysWhereItIs)
{
    QCoro::waitFor(model->compress());
    QCoro::waitFor(model->save(true));
    // An editor saves over it under the same name.
    const QString edited = file(QStringLiteral(".edited.jpg"));
    // Written beside the original under another name first, so that a.jpg is replaced in one step,
    // as editors commonly save.
    TestPhotoLibrary::writeLargeJpeg(edited, {100, 80});
    // The C function replaces an existing target, which QFile::rename() refuses to do. Afterwards
    // the path is the same but the file behind it is another one.
    ASSERT_EQ(::rename(QFile::encodeName(edited).constData(), QFile::encodeName(file(QStringLiteral("a.jpg"))).constData()), 0);
    QCoro::waitFor(model->removeOriginals());
    // The copy in the library was made from the earlier picture, so trashing this file would take
    // away an edit that is saved nowhere else.
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(inTrash(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(model->removalError().contains(QStringLiteral("changed since it was compressed"))) << model->removalError().toStdString();
    EXPECT_EQ(model->savedOriginalFiles().size(), 1);
}

} // namespace
