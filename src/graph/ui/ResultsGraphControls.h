#pragma once
// The controls that the results graph window (frmGrafici) and its modal twin
// in the report composer (frmGraphEdit) share around the page: the scale rows
// of the depth axis and of the panels, the cross-section settings, the buttons
// that open the graph dialogs, and the picture. Both windows hold their own
// page model here; the dialogs get it and change it only by their OK. The two
// windows differ in a few steps (Twin), named where they are taken.
#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "graph/ResultsPageModel.h"

class TracePicture;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class ResultsGraphControls : public QObject {
    Q_OBJECT
public:
    enum class Twin { Window, Editor };
    ResultsGraphControls(QWidget* window, Twin twin);

    // The page shown.
    std::shared_ptr<ResultsPageModel> model = std::make_shared<ResultsPageModel>();

    // The controls, created into the windows' containers: the scale rows and
    // the cross-section settings as grids the window lays out, the buttons.
    QGridLayout* createScaleRows(QWidget* parent);
    QGridLayout* createProfileControls(QWidget* parent);
    void createSideButtons(QWidget* parent);
    void createTopButtons(QWidget* parent);
    TracePicture* createPicture(QWidget* parent);
    // The window's two scale frames, switched by the page type (none in the editor).
    QWidget* fraScalesNormal = nullptr;
    QWidget* fraScalesProfile = nullptr;

    void loadStrings();
    // Mirrors the model in the controls.
    void syncControls();
    // Draws the model on the picture at its size; false without a page.
    bool drawPage();
    // Runs the model steps with busy pointer, then mirrors and draws.
    void rebuild(const std::function<bool()>& steps);

signals:
    // The controls show the model again: rows and texts may have changed.
    void synced();

public:
    std::array<QLabel*, 5> lblScale{};
    std::array<QComboBox*, 5> cmbScale{};
    std::array<QLabel*, 5> lblUnit{};
    QLabel* lblScales = nullptr;
    QLabel* lblProfileCM = nullptr;
    QLineEdit* txtProfileCM = nullptr;
    QLabel* lblProfileCMUnit = nullptr;
    QLabel* lblProfileMax = nullptr;
    QLineEdit* txtProfileMax = nullptr;
    QLabel* lblProfileMaxUnit = nullptr;
    QLabel* lblTestsPerPage = nullptr;
    QLineEdit* txtTestsPerPage = nullptr;
    QLabel* lblPageProfile = nullptr;
    QComboBox* cmbPageProfile = nullptr;
    QPushButton* cmdEditLabels = nullptr;
    QPushButton* cmdZWindow = nullptr;
    QPushButton* cmdAutorange = nullptr;
    QPushButton* cmdSetOffsets = nullptr;
    QPushButton* cmdGraphType = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdSelectVertical = nullptr;
    TracePicture* picDMTGraph = nullptr;

private:
    void fillScaleRow(std::size_t row, const std::string& code, int16_t index);
    void cmbScale_Click(std::size_t row, int index);
    void cmbPageProfile_Click(int index);
    void txtProfileCM_Leave();
    void txtProfileMax_Leave();
    void txtTestsPerPage_Leave();
    void cmdGraphType_Click();
    void cmdOptions_Click();
    void cmdSelectVertical_Click();
    void cmdEditLabels_Click();
    void cmdSetOffsets_Click();
    void cmdZWindow_Click();
    void cmdAutorange_Click();
    template <class Dialog>
    bool runDialog();

    QWidget* window_;
    Twin twin_;
    bool syncing_ = false;
};
