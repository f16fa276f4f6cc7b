/*
 * Turns program texts into Qt texts, with each CR LF made a single LF.
 */
#include "base/ui/Captions.h"

#include "base/Strings.h"

namespace ui {
QString qtext(const std::string& text) {
    QString q = QString::fromStdString(text);
    q.replace("\r\n", "\n");
    return q;
}

QString caption(int16_t n) { return qtext(Strings::getString(n)); }
}  // namespace ui
