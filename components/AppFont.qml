pragma Singleton
import QtQuick

// The application font at a size (in points) and weight, e.g. AppFont.of(17, Font.DemiBold).
// Weights: regular Font.Normal, medium Font.Medium, semibold Font.DemiBold, bold Font.Bold,
// heavy Font.ExtraBold, black Font.Black.
QtObject {
    readonly property string family: "Inter"

    function of(size, weight) {
        return Qt.font({ family: family, pixelSize: size, weight: weight === undefined ? Font.Normal : weight })
    }

    // The same font drawn without OpenType substitutions: Inter's contextual alternates turn
    // an x between digits into ×, and pixel sizes written "4032x3024" must keep the letter.
    function plain(size, weight) {
        return Qt.font({ family: family, pixelSize: size, weight: weight === undefined ? Font.Normal : weight,
                         preferShaping: false })
    }
}
