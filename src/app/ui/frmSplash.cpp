/*
 * Builds a frameless modal dialog with a painted logo on the left and a column of labels on the
 * right, and closes it at a key press. The constructor creates the labels under object names, and
 * the texts are then filled in by looking those names up, so the labels must exist before
 * loadStrings() runs and a renamed label must be renamed in both places. Each time the dialog is
 * shown it is centred over its parent.
 */
#include "app/ui/frmSplash.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "base/AppSettings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"

namespace {
// The product logo: the blade of the probe over the ground, drawn rather than
// shipped as a picture file.
QPixmap logoPicture() {
    QPixmap pixmap(120, 160);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from y 40 to 160, the same span as the rectangle filled below.
    QLinearGradient ground(0, 40, 0, 160);
    ground.setColorAt(0, QColor(164, 120, 72));
    ground.setColorAt(1, QColor(96, 64, 40));
    p.fillRect(QRect(0, 40, 120, 120), ground);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(200, 205, 215));
    // The shapes share the axis x = 60 (52 + 16 / 2 for the rods) and are painted back to front,
    // so the membrane must come last.
    p.drawRect(QRect(52, 0, 16, 110));                                             // the rods
    p.drawPolygon(QPolygon({QPoint(40, 110), QPoint(80, 110), QPoint(60, 150)}));  // the blade
    p.setBrush(QColor(40, 90, 160));
    p.drawEllipse(QPoint(60, 124), 7, 7);  // the membrane
    return pixmap;
}

QLabel* addLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    auto* logo = addLabel(this, "imgLogo");
    logo->setPixmap(logoPicture());
    // Spans the six label rows, and stays at the top when the text makes them taller.
    grid->addWidget(logo, 0, 0, 6, 1, Qt::AlignTop);
    QLabel* name = addLabel(this, "lblProductName");
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    name->setFont(big);
    grid->addWidget(name, 0, 1);
    grid->addWidget(addLabel(this, "lblVersion"), 1, 1);
    grid->addWidget(addLabel(this, "lblDescription"), 2, 1);
    QLabel* disclaimerTitle = addLabel(this, "lblDisclTitle");
    QFont bold = disclaimerTitle->font();
    bold.setBold(true);
    disclaimerTitle->setFont(bold);
    grid->addWidget(disclaimerTitle, 3, 1);
    grid->addWidget(addLabel(this, "lblDiscText"), 4, 1);
    grid->addWidget(addLabel(this, "lblTrademark"), 5, 1);
    grid->setColumnStretch(1, 1);
    // Only the width is fixed: after margins, spacing and logo about 560 - 48 - 24 - 120 = 368
    // pixels remain for the text, which wraps and sets the height.
    setFixedWidth(560);

    DMTGlobal::hourglassOn(this);
    loadStrings();
    name->setText(startup::kAppTitle);
    findChild<QLabel*>("lblVersion")->setText(ui::caption(192) + ' ' + startup::kVersion);
    findChild<QLabel*>("lblTrademark")->setText("All trademarks are the property of their owners.");
    DMTGlobal::hourglassOff(this);
}

// Covers only the labels whose whole text is a language entry; the constructor sets the others
// once.
void frmSplash::loadStrings() {
    findChild<QLabel*>("lblDescription")->setText(ui::caption(2703));
    findChild<QLabel*>("lblDisclTitle")->setText(ui::caption(2704));
    findChild<QLabel*>("lblDiscText")->setText(ui::caption(2705));
}

void frmSplash::showEvent(QShowEvent* event) {
    // The base class may place the dialog itself, so the move has to come after it.
    QDialog::showEvent(event);
    // Centred over the main window.
    if (const QWidget* main = parentWidget()) {
        const QRect m = main->frameGeometry();
        move(static_cast<int>(m.x() + (m.width() - width()) * 0.5),
             static_cast<int>(m.y() + (m.height() - height()) * 0.5));
    }
}

// Any key accepts, Escape included, since the base class, which would reject on it, is not called.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    accept();
}
