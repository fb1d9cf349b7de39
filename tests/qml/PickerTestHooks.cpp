#include "qml/PickerTestHooks.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/access/LibraryAccess.h"
#include "support/PhotoFolder.h"
#include "screens/picker/PhotoPickerModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Members are destroyed in reverse order, so the library reference and the size cache go before
// the folder they were made from.
struct PickerTestHooks::Sample
{
    PhotoFolder folder;
    std::unique_ptr<AssetsFileSizeCacheManager> sizes;
    std::shared_ptr<PhotoLibrary> library;
};

PickerTestHooks::PickerTestHooks(QObject *parent)
    : QObject(parent)
{
}

PickerTestHooks::~PickerTestHooks()
{
    releaseDownloads();
}

PhotoPickerModel *PickerTestHooks::makeModel(const QVariantMap &photos, int cloudPhotos, const QVariant &allowed)
{
    auto sample = std::make_unique<Sample>();
    // Runs on across folders, so no two photos share a number: one photo in the root and two in
    // "Trip" become photo-1.jpg, Trip/photo-2.jpg and Trip/photo-3.jpg.
    int minutes = 0;
    for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
        const QString folder = it.key().isEmpty() ? QString() : it.key() + QLatin1Char('/');
        for (int i = 0; i < it.value().toInt(); ++i) {
            sample->folder.addPhoto(QStringLiteral("%1photo-%2.jpg").arg(folder).arg(++minutes), {160, 120}, 90,
                                    QDateTime::currentDateTimeUtc().addSecs(-60 * minutes));
        }
    }
    // Dated ahead of now, the first by one minute and the second by two, so cloud photos are newer
    // than the local ones.
    for (int i = 0; i < cloudPhotos; ++i)
        sample->folder.addCloudPhoto(QStringLiteral("Cloud Album/cloud-%1.jpg").arg(i), {160, 120}, 90,
                                     QDateTime::currentDateTimeUtc().addSecs(60 * (i + 1)));
    sample->sizes = std::make_unique<AssetsFileSizeCacheManager>(
        QUrl::fromLocalFile(sample->folder.root() + QStringLiteral("/../sizes.json")));
    // JavaScript's null arrives as a variant of its own type, not as an invalid one.
    const bool undetermined = !allowed.isValid() || allowed.metaType().id() == QMetaType::Nullptr;
    sample->library = sample->folder.library(undetermined ? std::nullopt : std::optional<bool>(allowed.toBool()));
    // The parent is what lets reset() find the model again.
    auto *model = new PhotoPickerModel(sample->library, *sample->sizes, this);
    m_samples.push_back(std::move(sample));
    return model;
}

void PickerTestHooks::shareLibrary()
{
    if (!m_samples.empty())
        LibraryAccess::shared()->install(m_samples.back()->library);
}

QString PickerTestHooks::root() const
{
    return m_samples.empty() ? QString() : m_samples.back()->folder.root();
}

QString PickerTestHooks::makeOtherFolder(int count)
{
    auto sample = std::make_unique<Sample>();
    for (int i = 0; i < count; ++i)
        sample->folder.addPhoto(QStringLiteral("Elsewhere/other-%1.jpg").arg(i));
    const QString path = sample->folder.root();
    // If no library exists yet, this folder is first and last at once, and root() names it until
    // makeModel() appends one.
    m_samples.insert(m_samples.begin(), std::move(sample));   // kept, not "the last library"
    return path;
}

bool PickerTestHooks::removeRoot()
{
    return !m_samples.empty() && QDir(m_samples.back()->folder.root()).removeRecursively();
}

bool PickerTestHooks::holdDownloads()
{
    if (m_samples.empty())
        return false;
    // A pipe in place of each cloud file: opening it waits for a writer, as a slow network does.
    QDirIterator it(m_samples.back()->folder.cloud(), QDir::Files, QDirIterator::Subdirectories);
    // The names are gathered before anything is replaced, so the iterator does not walk a folder
    // that is changing.
    QStringList files;
    while (it.hasNext())
        files << it.next();
    for (const QString &file : files) {
        // On a failure half-way, the pipes made so far stay in m_pipes and can still be released.
        if (!QFile::remove(file) || ::mkfifo(QFile::encodeName(file).constData(), 0600) != 0)
            return false;
        m_pipes << file;
    }
    return !files.isEmpty();
}

void PickerTestHooks::releaseDownloads()
{
    // The list is emptied first, so a second call, such as the destructor's after reset(), finds
    // nothing to do.
    for (const QString &pipe : std::exchange(m_pipes, {})) {
        // Without O_NONBLOCK this would block on a pipe nobody reads; with it the open fails and
        // that pipe is skipped.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Some bytes, then the end: a copy that breaks off half-way.
            const char partial[] = "\xFF\xD8\xFF\xE0";
            [[maybe_unused]] const auto written = ::write(fd, partial, sizeof partial - 1);
            ::close(fd);
        }
    }
}

void PickerTestHooks::setApplicationState(int state)
{
    // What the windowing system reports when the window goes to the background and back; the
    // screens act on the state the signal carries.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationState(state));
}

void PickerTestHooks::reset()
{
    releaseDownloads();
    // An access answer still on its way is written into its library's folder: it lands now,
    // while the folder is there, not after, making the folder again.
    QCoreApplication::sendPostedEvents();
    PhotoLibrary::setShared(nullptr);
    qDeleteAll(findChildren<PhotoPickerModel *>(Qt::FindDirectChildrenOnly));
    m_samples.clear();
}
