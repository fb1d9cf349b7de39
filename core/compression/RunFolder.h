#pragma once
// A compression run's folder, <private temporary folder>/tempPhotosOutput/<new UUID>, and the
// clean-up of old ones.
//
// /tmp is shared by every user of the machine, so the temporary folder is a private one in the
// user's cache folder; each level is checked to be a folder of this user that no one else may
// enter (never a symbolic link) before anything is written below it. A run folder is in use for
// as long as its RunFolder object lives: the object holds a shared flock() on the folder, which
// the kernel drops when the process ends, even by a crash. Clean-up removes only folders that
// nothing has written to for a day and on which it can take the lock exclusively, so a run in
// progress, or one whose results a window shows, is never removed, whichever process owns it.

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QUrl>
#include <memory>

class RunFolder
{
public:
    struct Made
    {
        std::shared_ptr<const RunFolder> folder;   // none when it could not be made safely
        QString error;                             // why not, for people who ask (the command line)
    };

    // A new run folder below the private temporary folder; old unused ones are removed first.
    static Made make();
    static Made makeIn(const QString &temporaryDirectory);

    // Removes the run folders below `temporaryDirectory` that nothing has written to since a day
    // before `now` and that no process holds. Answers how many were removed.
    static int removeStale(const QString &temporaryDirectory, const QDateTime &now);
    static constexpr qint64 staleAfterSecs = 24 * 60 * 60;

    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QDir dir() const { return QDir(m_path); }
    // The output file of the photo at this position of the run.
    [[nodiscard]] QUrl fileUrl(int position) const;

private:
    RunFolder(QString path, int fd);
    QString m_path;
    int m_fd;   // open for the lock; closing it releases the folder
};
