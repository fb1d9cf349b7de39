#pragma once
// What every window of Pelorin needs before its first QML file loads: the icon theme, the
// application font, the controls style and the renderer. The app, the screenshot command and
// the screen tests all call it, so they draw alike.

namespace GuiEnvironment {
void prepare();
}
