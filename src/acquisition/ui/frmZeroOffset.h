#pragma once
// The zero confirmation of the live gauge, shown without waiting for it: the
// operator deflates the system and confirms; the gauge then takes the present
// reading as zero at its next sample.
#include <QDialog>

class frmZeroOffset : public QDialog {
    Q_OBJECT
public:
    explicit frmZeroOffset(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();
};
