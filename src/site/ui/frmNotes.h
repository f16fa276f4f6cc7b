#pragma once
// The notes of the current vertical: read from its notes file whenever the
// window becomes active, written back when it stops being active or closes
// after the text was changed.
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class cls_VERTICAL;

class frmNotes : public QWidget {
    Q_OBJECT
public:
    explicit frmNotes(QWidget* parent = nullptr);
    ~frmNotes() override;

    Q_INVOKABLE void loadStrings();
    void resizeForm();
    // Whether the text was changed since it was last loaded or saved.
    bool isChanged() const { return changed_; }

    // Reads the current vertical's notes into the box (the window's activation).
    void activateNotes();
    // Writes the box to the notes file when the text was changed; a failed
    // write keeps the text and the change flag, so nothing typed is lost.
    void saveNotes();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void scheduleLayout();
    // Lays the window out when it is shown maximised as the notes view, in a
    // main window of at least 800 x 600.
    void layoutWhenShown();

    QLabel* lblTitle;
    QPlainTextEdit* txtNotes;
    // The vertical whose notes the box holds: the notes go back to it even
    // when the window is unloaded after the current vertical was cleared.
    std::shared_ptr<cls_VERTICAL> vertical_;
    bool changed_ = false;
    bool loading_ = false;
    bool layoutPending_ = false;
};
