import QtQuick

// A text that carries meaning on its own (a subtitle, a hint, a note): screen readers read it
// as static text. A plain Text is not in the accessibility tree at all; text inside a control
// is read through the control's name instead.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: text.length === 0
}
