// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected (ProgramOnInProcessUnit), its main window shown, against
// the simulated unit whose blow comes only when the operator strikes; the
// toolbar brings up the windows.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "support/ProgramOnInProcessUnit.h"

class StrikesInTheProgram : public ProgramOnInProcessUnit {
protected:
    void SetUp() override {
        ProgramOnInProcessUnit::SetUp();
        if (HasFatalFailure()) return;
        main->show();
        sim.unit.autoStrikeAfter.reset();
    }

    // The toolbar brings up the window of a view.
    QWidget* bringUp(int view) {
        action(QString("tlbButton%1").arg(view).toLatin1())->trigger();
        QApplication::processEvents();
        return startup::slotOfView(view)->loaded();
    }

    // The numbers of the strike files (n.zlk) of a folder.
    static std::set<int> strikeNumbers(const std::filesystem::path& folder) {
        std::set<int> numbers;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".zlk") numbers.insert(std::stoi(entry.path().stem().string()));
        return numbers;
    }
};
