#pragma once
// The options dialog: the interface language and pressure unit, the DMT
// interpretation options (correlations, Id limit, data filters, OCR factor,
// water unit weight, p0 method), the serial-link latencies and hardware
// warning, two seismic set-up values, and the report paper and picture
// resolutions. Every opening fills it from the values in effect; OK checks
// every box, then applies, saves and refreshes the open windows in one step;
// Cancel changes nothing (a latency accepted on leaving its box excepted).
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "dmt/Correlations.h"
#include "dmt/ProgramOptions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Tabs as the openers name them.
    enum Tab { kTabGeneral = 1, kTabDmt = 2, kTabSerialLink = 3, kTabGeometry = 4, kTabReports = 5 };

    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    Q_INVOKABLE void loadStrings();
    // Selects a tab (1 to 5) and shows its page.
    void selectTab(int tab);
    // Shows the page of the selected tab, the others out of use.
    void tabClick();

    // Opens the dialog modally over `parent`, on a tab (1 to 5) or on the first.
    static void showOptions(QWidget* parent, int tab = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CorrelationControls {
        QGroupBox* frame;
        QLabel* lblName;
        QComboBox* list;
        std::array<QLabel*, 3> labels;
        std::array<QLineEdit*, 3> boxes;  // m, n, k
        QLabel* lblFormula;
    };

    void buildGeneralPage(QWidget* page);
    void buildDmtPage(QWidget* page);
    void buildSerialPage(QWidget* page);
    void buildGeometryPage(QWidget* page);
    void buildReportsPage(QWidget* page);
    QGroupBox* buildCorrelation(options::Param p, QWidget* parent);
    void fillLists();
    void fillDialog();

    CorrelationControls& controls(options::Param p) { return corr_[static_cast<size_t>(p)]; }
    const CorrelationControls& controls(options::Param p) const { return corr_[static_cast<size_t>(p)]; }
    void correlationClick(options::Param p);
    // The leave checks of the boxes that have one; false when the box was
    // refused or changed and the user has been told.
    bool nBoxLeft(options::Param p);
    bool latencyLeft(size_t which);
    void latencyStep(size_t which, int delta);
    bool txtId4CuK0OCR_LostFocus();
    bool leaveCheck(QObject* box);

    void tbsOptions_Click();
    void cmb_paperSizeName_Click();
    void filterClick(size_t filter);
    void updateFilterBoxes();
    void updateIdLimitDefaultButton();
    void cmdRestoreIdLimitDefault_Click();
    void cmdAboutIDLimit_Click();
    void cmdOk_Click();

    // Every box checked in page order; the first refused one is shown with its
    // page and focused.
    bool checkBoxes();
    bool refuse(QLineEdit* box);
    options::ProgramOptions readControls() const;
    void refreshWindows(const options::OptionsPlan& plan);

    bool blnLoading = false;
    bool inLeaveCheck_ = false;
    bool closing_ = false;

    QTabWidget* tbsOptions;
    std::array<QWidget*, 5> picOptions{};
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // General
    QLabel* lbl_Language;
    QComboBox* cmb_Language;
    QLabel* lbl_unitPressure;
    QComboBox* cmb_unitPressure;

    // DMT
    std::array<CorrelationControls, 4> corr_{};
    QGroupBox* fraId4CuK0OCR;
    QLabel* lblIdForCuK0OCR;
    QLineEdit* txtId4CuK0OCR;
    QPushButton* cmdRestoreIdLimitDefault;
    QPushButton* cmdAboutIDLimit;
    QGroupBox* frame_dataFiltering;
    QLabel* lbl_dataFiltering1;
    QLabel* lbl_dataFiltering2;
    // By the index of the filter limits: Id, OCR, Kd, Ed.
    std::array<QCheckBox*, 4> chkFilter{};
    std::array<QLineEdit*, 4> txtFilter{};
    QLabel* lblFactorOCR;
    QLineEdit* txtFactorOCR;
    QLabel* lblGammaWater;
    QLineEdit* txt_gammaWater;
    QLabel* lblIfeeler;
    QComboBox* cmb_Ifeeler;

    // Serial link
    std::array<QLabel*, 2> lblLatency{};
    std::array<QLineEdit*, 2> txtLatency{};  // Tx/Rx, Tx/Tx
    QCheckBox* chk_wohc;
    QGroupBox* fraQuickTest;

    // Geometry
    QLabel* lbl_dCENTERS;
    QLineEdit* txt_dCENTERS;
    QLabel* lbl_sDELTAz;
    QLineEdit* txt_sDELTAz;
    QLabel* lbl_DistVs;
    QLineEdit* txt_DistVs;
    QLabel* lbl_DistVp;
    QLineEdit* txt_DistVp;

    // Reports
    QGroupBox* fra_paper;
    QLabel* lbl_paperSizeName;
    QComboBox* cmb_paperSizeName;
    QLabel* lbl_paperWidth;
    QLineEdit* txt_paperWidth;
    QLabel* lbl_PaperHeight;
    QLineEdit* txt_PaperHeight;
    QLabel* lbl_DMTImageResolution;
    QSlider* sldDMTImageResolution;
    QLabel* lbl_SeismogramResolution;
    QSlider* sldSeismogramResolution;

    options::ProgramOptions atLoad_;
};

namespace dmtui {
// What the options dialog shows of the subsystems above its own, installed
// once at start-up by the joining of the subsystems.
struct OptionsHooks {
    // Makes the quick test of the acquisition chain inside the serial-link
    // page's group box `parent`; left empty, the group box stays empty.
    std::function<QWidget*(QWidget* parent)> makeQuickTest;
};
OptionsHooks& optionsHooks();

// Plugs the options dialog into the main window's Options command.
void connectOptionsDialog();
}  // namespace dmtui
