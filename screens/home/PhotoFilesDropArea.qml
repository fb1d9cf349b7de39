import QtQuick
import Pelorin

// Takes photo files dragged in from a file manager and opens them as OpenedPhotos; the home
// screen and the picker each have one over their whole content.
DropArea {
    onEntered: drag => drag.accepted = OpenedPhotos.acceptsDrop(drag.urls)
    onDropped: drop => {
        if (OpenedPhotos.open(drop.urls))
            drop.acceptProposedAction()
    }
}
