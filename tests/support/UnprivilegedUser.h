#pragma once
// Permissions do not bind the super-user, and CI runs the tests as root. A test that needs a
// file or folder closed to the program runs that part as an ordinary user: under root, the
// user becomes "nobody" (for every thread of the process: glibc changes them all)
// until the object ends, and the test's folder is handed to that user first so the test can
// still use it. Under any other user nothing changes.

#include <QString>

class UnprivilegedUser
{
public:
    explicit UnprivilegedUser(const QString &folder);
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser &) = delete;
    UnprivilegedUser &operator=(const UnprivilegedUser &) = delete;

    // Whether the switch could be made (always true when not root).
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    bool m_switched = false;
    bool m_ok = true;
};
