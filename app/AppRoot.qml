import QtQuick

// Shows the onboarding until it is completed, then the home screen.
Item {
    id: root
}
