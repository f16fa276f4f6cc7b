#pragma once
// The wait window of a seismogram folder import. The site editor gives it the
// mode (0 shear waves into the strike lists of the edited vertical's
// true-interval test, 1 compression waves as its new pseudo-interval test) and
// the folder, and shows it modally; it runs the import as soon as it is shown
// and then closes itself.
#include <QDialog>
#include <cstdint>
#include <filesystem>

class QLabel;

class frmImportSeismic : public QDialog {
    Q_OBJECT
public:
    explicit frmImportSeismic(QWidget* parent = nullptr);

    void setMode(int16_t iMode, const std::filesystem::path& strDir);
    Q_INVOKABLE void loadStrings();
    // Runs the import of the mode into the edited vertical.
    void execute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runAndClose();

    QLabel* lbl_Message;
    int16_t mode_ = -1;
    std::filesystem::path folder_;
    bool started_ = false;
};
