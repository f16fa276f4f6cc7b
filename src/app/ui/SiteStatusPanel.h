#pragma once
// Panel 1 of the main window's status bar: a text and a part kept whole
// after it. When the panel is too narrow for both, the text is cut short at
// its end with an ellipsis; the panel asks no more room than the kept part
// needs.
#include <QLabel>
#include <QString>

class SiteStatusPanel : public QLabel {
public:
    using QLabel::QLabel;
    void setTexts(const QString& text, const QString& kept);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize withWidth(QSize size, const QString& text) const;
    // Until it is laid out the panel holds the whole text.
    void fit();

    QString text_, kept_;
};
