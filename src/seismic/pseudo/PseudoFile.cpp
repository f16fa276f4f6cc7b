// The pseudo-interval test file: per receiver a block "SENSOR c", five
// setting lines "key = value", then one line per item
// Z:tArrival:hammerDistance:selected:discarded:noise; an empty line between
// the blocks and at the end. Windows-1252, CR LF, "." as decimal point.
#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/interval/ListText.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace {
// "The test file XXX was not read completely ... replace it?"
constexpr int16_t kMsgReplaceIncompleteFile = 1403;
constexpr size_t kItemFields = 6;

// The value of a setting line: from the second character after its first
// "=" (the blank after it) to the end.
std::string settingValue(const std::string& line) {
    // "Tmin = 35" has its "=" at index 5, so the value starts at index 7 and reads "35". A line
    // that ends at its "=" gives an empty string, and one without "=" loses just its first
    // character.
    const size_t eq = line.find('=');
    const size_t start = (eq == std::string::npos ? 0 : eq + 1) + 1;
    return start < line.size() ? line.substr(start) : std::string();
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

// The reader takes the settings by position and never looks at their names, so the order of these
// five lines must match the order of values[] in loadData.
std::string cls_VPseudo::fileText() const {
    std::string text;
    const auto line = [&](const std::string& l) { text += l + Global::vbCrLf; };
    for (int16_t c = 1; c <= numSeismicSensors; ++c) {
        const ChannelSettings& s = settings_[static_cast<size_t>(c - 1)];
        line("SENSOR " + std::to_string(c));
        line("Tmin = " + Global::shortestText(s.Tmin));
        line("Tmax = " + Global::shortestText(s.Tmax));
        line("Scale Sensor = " + Global::shortestText(s.ScaleA));
        line("Filter Code = " + std::to_string(s.FilterCode));
        line("Cut Frequency = " + std::to_string(s.CutFrequency));
        for (const Item& item : colPItems_[static_cast<size_t>(c - 1)]) {
            line(Global::formatNumber(item->Z, "0.0000") + ":" +
                 Global::formatNumber(item->tArrival, "0.00") + ":" +
                 Global::formatNumber(item->hammerDistance, "0.00") + ":" + item->strSelectedTraces() + ":" +
                 item->strDiscardedTraces() + ":" + item->strNoiseTraces());
        }
        // This line ends the item list when the file is read back. Without it "SENSOR 2" would be
        // split as an item and refused for having too few fields.
        if (c < numSeismicSensors) line("");
    }
    return text;
}

bool cls_VPseudo::saveData() {
    // After a failed load the lists may hold less than the file does, so writing them could lose
    // data. Any answer but Yes leaves the file untouched and returns false.
    if (loadIncomplete_) {
        const int answer =
            Strings::msgBoxStringReplaced(kMsgReplaceIncompleteFile, strFileSism.string(),
                                          Prompt::YesNo + Prompt::Exclamation + Prompt::DefaultButton2);
        if (answer != Prompt::Yes) return false;
    }
    // A failed write leaves loadIncomplete_ as it was, so a question still due comes back at the
    // next save.
    if (!Global::writeTextFile(fileText(), strFileSism)) return false;
    loadIncomplete_ = false;
    return true;
}

bool cls_VPseudo::loadData() {
    // A missing file counts as success and leaves the items and settings in memory unchanged.
    if (!FS::fileExists(strFileSism)) return true;
    std::vector<std::string> lines;
    if (!Global::readLines(strFileSism, lines)) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess, "Cannot read the test file " + strFileSism.string());
        loadIncomplete_ = true;
        return false;
    }
    // Cleared only once the lines are in hand, so a file that cannot be read leaves the items in
    // memory as they were.
    for (ItemList& items : colPItems_) items.clear();
    loadIncomplete_ = false;

    // Index of the next line to take. Since each line is taken with k++, k is also the 1-based
    // number of the last one taken, which is what fail reports.
    size_t k = 0;
    const auto fail = [&](int number, const std::string& why) {
        DMTGlobal::showError(number, why + " (line " + std::to_string(k) + " of the test file " +
                                         strFileSism.string() +
                                         "; the receiver being read and the lines after it were not read)");
        loadIncomplete_ = true;
        return false;
    };
    for (int16_t c = 1; k < lines.size(); ++c) {
        const std::string& header = lines[k++];
        // Blocks must be numbered 1, 2 and so on without a gap. Any other line ends the reading,
        // quietly if it and all lines after it are blank, otherwise as a failure.
        if (header != "SENSOR " + std::to_string(c)) {
            // The blocks end here; anything still in the file would be lost
            // with the next save.
            for (size_t rest = k - 1; rest < lines.size(); ++rest)
                if (!isBlank(lines[rest]))
                    return fail(DMTGlobal::kErrBadText, "Unexpected line \"" + header + "\"");
            break;
        }
        if (c > numSeismicSensors) return fail(DMTGlobal::kErrSubscript, "A third receiver block");
        // The block is gathered in locals and stored only when complete. After a failure the
        // earlier receivers stay loaded, while this one has no items and keeps its former
        // settings.
        ChannelSettings read;
        std::string values[5];
        for (std::string& value : values) {
            if (k >= lines.size())
                return fail(DMTGlobal::kErrInputPastEnd, "The file ends inside a receiver header");
            value = settingValue(lines[k++]);
        }
        read.Tmin = Global::parseNumber(values[0]);
        read.Tmax = Global::parseNumber(values[1]);
        read.ScaleA = Global::parseNumber(values[2]);
        const auto filterCode = Seismic::wholeNumber(values[3]);
        const auto cutFrequency = Seismic::wholeNumber(values[4]);
        if (!filterCode || !cutFrequency)
            return fail(DMTGlobal::kErrTypeMismatch, "A filter setting is no whole number");
        read.FilterCode = *filterCode;
        read.CutFrequency = *cutFrequency;

        ItemList items;
        // Only a truly empty line ends the block; one holding blanks is split as an item and
        // fails.
        while (k < lines.size() && !lines[k].empty()) {
            const std::vector<std::string> f = Seismic::splitList(lines[k++], ':');
            if (f.size() < kItemFields)
                return fail(DMTGlobal::kErrSubscript, "An item line holds fewer than six fields");
            auto item = std::make_shared<cls_ZPItem>();
            item->Z = Global::parseNumber(f[0]);
            item->tArrival = Global::parseNumber(f[1]);
            item->hammerDistance = Global::parseNumber(f[2]);
            item->strSelectedTraces(f[3]);
            item->strDiscardedTraces(f[4]);
            item->strNoiseTraces(f[5]);
            if (!item->hasOnlyWholeNumbers())
                return fail(DMTGlobal::kErrTypeMismatch, "A trace entry is no whole number");
            // freePairNumber starts above this maximum: with 42 here, a new pair gets 43 or
            // higher.
            maxFilenumberSeism = DMTGlobal::maxOf(maxFilenumberSeism, item->getMaxFileNumber());
            items.push_back(item);
        }
        // Just one empty line is skipped. A second one would be taken as the next header and fail
        // if another block followed.
        if (k < lines.size()) ++k;  // the empty line after the block
        colPItems_[static_cast<size_t>(c - 1)] = items;
        settings_[static_cast<size_t>(c - 1)] = read;
        evaluateGraphVectors(c);
    }
    return true;
}
