#include "support/UnprivilegedUser.h"

#include <QDirIterator>
#include <QFile>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;
}

UnprivilegedUser::UnprivilegedUser(const QString &folder)
{
    if (::geteuid() != 0)
        return;
    m_ok = ::lchown(QFile::encodeName(folder).constData(), nobody, nobody) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        m_ok = ::lchown(QFile::encodeName(it.next()).constData(), nobody, nobody) == 0 && m_ok;
    // Real and effective ids both, since access() asks about the real one; the saved id stays
    // root, which keeps the way back open.
    m_switched = m_ok && ::setresgid(nobody, nobody, 0) == 0 && ::setresuid(nobody, nobody, 0) == 0;
    m_ok = m_ok && m_switched;
}

UnprivilegedUser::~UnprivilegedUser()
{
    if (!m_switched)
        return;
    [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
    [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
}
