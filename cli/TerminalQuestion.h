#pragma once
// A yes-or-no question on the terminal: asked on standard error (standard output stays
// machine-readable), answered on standard input.

#include <QString>
#include <optional>

namespace TerminalQuestion {

// "y"/"yes" or "n"/"no", in any case; the question is asked again after anything else, up to
// `tries` times. None when the input ends first or no try gave an answer. Reads exactly one
// line per try, so the next question finds its own answer still waiting.
std::optional<bool> yesOrNo(const QString &question, int tries = 3);

}
