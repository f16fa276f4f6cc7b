/*
 * Keeps the two strings apart and rebuilds the label's text from them when either the strings or
 * the width change, so a widened panel gets back what was cut. The size hints are measured on the
 * stored strings, because the text shown may already be shortened.
 */
#include "app/ui/SiteStatusPanel.h"

#include <QFontMetrics>
#include <algorithm>

void SiteStatusPanel::setTexts(const QString& text, const QString& kept) {
    text_ = text;
    kept_ = kept;
    fit();
    updateGeometry();
}

QSize SiteStatusPanel::sizeHint() const { return withWidth(QLabel::sizeHint(), text_ + kept_); }

QSize SiteStatusPanel::minimumSizeHint() const {
    return withWidth(QLabel::minimumSizeHint(), QString(QChar(0x2026)) + kept_);
}

void SiteStatusPanel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    fit();
}

void SiteStatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

QSize SiteStatusPanel::withWidth(QSize size, const QString& text) const {
    const QMargins m = contentsMargins();
    size.setWidth(fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * margin());
    return size;
}

void SiteStatusPanel::fit() {
    if (!isVisible()) {
        setText(text_ + kept_);
        return;
    }
    const QFontMetrics m = fontMetrics();
    // With 200 pixels inside, no margin and a kept part of 60, the text gets 140. A kept part
    // wider than the panel gives 0, not a negative width.
    const int room = std::max(0, contentsRect().width() - 2 * margin() - m.horizontalAdvance(kept_));
    setText(m.elidedText(text_, Qt::ElideRight, room) + kept_);
}
