// The simulator program (zelk-probe-sim) for the end-to-end tests: it serves
// the simulated unit on a pseudo-terminal whose device path is the first line
// it prints. Only the test targets that run it know ZELK_PROBE_SIM.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class SimulatorProgram : public QProcess {
public:
    SimulatorProgram() = default;
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;
    ~SimulatorProgram() override { end(); }

    // Starts the program with its options; false when it neither starts nor
    // tells its terminal within five seconds.
    bool launch(const QStringList& options) {
        start(ZELK_PROBE_SIM, options);
        if (!waitForStarted(5000) || !waitForReadyRead(5000)) return false;
        devicePath_ = QString::fromUtf8(readLine()).trimmed();
        return !devicePath_.isEmpty();
    }
    const QString& devicePath() const { return devicePath_; }

    // Ends the program (after the port on its terminal is closed).
    void end() {
        if (state() == QProcess::NotRunning) return;
        closeWriteChannel();
        terminate();
        waitForFinished(5000);
    }

private:
    QString devicePath_;
};
