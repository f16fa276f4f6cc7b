// The simulator program (zelk-probe-sim) for the end-to-end tests: it serves
// the simulated unit on a pseudo-terminal whose device path is the first line
// it prints, and answers what is typed into it on its standard error. Only
// the test targets that run it know ZELK_PROBE_SIM.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "support/ChildProgram.h"
#include "support/Waits.h"

class SimulatorProgram {
public:
    // Starts the program with its options; false when it does not start or
    // has not told its terminal by the tests' guard (kGiveUpMs).
    bool launch(const QStringList& options) {
        std::vector<std::string> arguments;
        for (const QString& o : options) arguments.push_back(o.toStdString());
        if (!program_.start(ZELK_PROBE_SIM, arguments)) return false;
        devicePath_ = QString::fromStdString(program_.readLine(kGiveUpMs)).trimmed();
        return !devicePath_.isEmpty();
    }
    const QString& devicePath() const { return devicePath_; }

    // Types a command into the simulator.
    void write(const std::string& text) { program_.write(text); }
    // What it answered and was not read yet, waiting up to ms for some.
    QByteArray readAllStandardError(int ms = 0) { return QByteArray::fromStdString(program_.takeError(ms)); }

    // Ends the program (after the port on its terminal is closed).
    void end() { program_.end(); }

private:
    ChildProgram program_;
    QString devicePath_;
};
