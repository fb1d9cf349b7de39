#pragma once
// Where the window opens: where the user left it (size, position, maximised), as long as that
// still fits on a screen, else a default size that fits the screen it opens on. Remembered per
// user in the preferences file, group "Window".

#include <QList>
#include <QRect>
#include <optional>

class QQuickWindow;

namespace WindowPlacement {

struct Placement
{
    QRect geometry;   // the window's content, without the desktop's frame
    bool maximized = false;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// 1024 x 768 points where the screen has room, else as much as its free area leaves around the
// desktop's frame: narrower than 700 points (phone layout) only on a narrow screen.
[[nodiscard]] QSize defaultSize(QSize available, QSize minimum);
// The saved placement when it lies on one of the screens' free areas (the first being the
// primary), at least the minimum size; else the default, centred on the primary screen.
[[nodiscard]] Placement initial(const std::optional<Placement> &saved, const QList<QRect> &screens, QSize minimum);

[[nodiscard]] std::optional<Placement> load();
void save(const Placement &placement);

// Places the window and shows it, then remembers where the user puts it.
void showAndRemember(QQuickWindow *window);

} // namespace WindowPlacement
