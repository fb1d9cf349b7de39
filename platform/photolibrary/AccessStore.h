#pragma once
// The library's own memory of the user's access answers, one per root folder, and of the folder
// chosen on the access page. Kept apart from the application's preferences, like a system's
// privacy settings.

#include <QString>
#include <functional>

class QSettings;
#include <optional>

class AccessStore
{
public:
    // Empty: <config>/Pelorin/photolibrary.ini
    explicit AccessStore(QString settingsFile = {});

    [[nodiscard]] std::optional<bool> answer(const QString &rootPath) const;
    void setAnswer(const QString &rootPath, bool allowed);
    void forget(const QString &rootPath);

    [[nodiscard]] QString chosenRoot() const;
    void setChosenRoot(const QString &rootPath);

    [[nodiscard]] QString settingsFile() const { return m_file; }

private:
    void write(const std::function<void(QSettings &)> &change);

    QString m_file;
    bool m_ownFolder = false;   // the default file, in Pelorin's own configuration folder
};
