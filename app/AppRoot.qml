import QtQuick
import Pelorin

// Shows the onboarding until it is completed, then the home screen, cross-fading between
// them over 0.4 s.
Item {
    id: root

    // Read from and written to the preference, so any writer is seen at once.
    readonly property bool completedOnboarding: Preferences.onboardingCompleted

    // Handed to the onboarding as its finish action: the preference is written at once and the
    // home screen fades in over the onboarding.
    function finishOnboarding() {
        Preferences.onboardingCompleted = true
    }

    Loader {
        id: onboarding
        objectName: "onboardingBranch"
        anchors.fill: parent
        focus: !root.completedOnboarding   // Escape and Alt + Left reach its pages
        active: opacity > 0
        opacity: root.completedOnboarding ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        sourceComponent: OnboardingView {
            onFinish: root.finishOnboarding()
        }
    }

    Loader {
        id: home
        objectName: "homeBranch"
        anchors.fill: parent
        active: opacity > 0
        opacity: root.completedOnboarding ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        sourceComponent: HomeView {}
    }
}
