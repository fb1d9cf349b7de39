#pragma once
// Qt Quick 6.4 never tells assistive tools that an item is disabled: its accessible items take
// their state from focus, checks and visibility alone. `AccessibleStates::install()` puts a
// factory ahead of Qt Quick's whose item interfaces are Qt Quick's own, with `disabled` added
// while the item (or one of its ancestors) is not enabled. Qt asks factories in the order they
// were installed, and Qt Quick installs its own with the first window: this runs at start-up.

namespace AccessibleStates {
void install();
}
