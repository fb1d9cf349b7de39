import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "AppRoot"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: rootComponent
        AppRoot { width: testCase.width; height: testCase.height }
    }

    function init() {
        testHooks.reset()
    }

    function test_finishingOnboardingWritesFlagAndFadesToHome() {
        Preferences.onboardingCompleted = false
        const root = createTemporaryObject(rootComponent, testCase)
        const onboarding = findChild(root, "onboardingBranch")
        const home = findChild(root, "homeBranch")
        compare(onboarding.opacity, 1)
        verify(!home.visible)

        root.finishOnboarding()
        compare(testHooks.storedPreference("ONBOARDING_COMPLETED_V1"), "true")
        verify(home.opacity < 1)   // fading, not switched
        tryCompare(home, "opacity", 1, 2000)
        tryCompare(onboarding, "active", false)
    }

    function test_completedOnboardingShowsHomeAtOnce() {
        Preferences.onboardingCompleted = true
        const root = createTemporaryObject(rootComponent, testCase)
        compare(findChild(root, "homeBranch").opacity, 1)
        verify(!findChild(root, "onboardingBranch").active)
    }
}
