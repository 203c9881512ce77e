// "Launch Miner": the master file and the loop files from what the run page shows, each on its
// own tab of the output page; "Launch Master File" hands the master file to the shell.
#include <optional>
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "files/file_rewrite.h"
#include "launch/launch_doubts.h"
#include "launch/launch_files.h"

namespace morvane {

namespace {

const char* const kNoPoolMessage =
    "You have not selected a pool config.\rYour set-up may not need the pool config as it may be "
    "within a seperate config file for the miner.";
const char* const kNoTokenMessage =
    "You have not selected a Token config.\rYour set-up may not need the Token config as it may "
    "be within a seperate config file for the miner.";

// A tab shows its caption's "&" as a shortcut key unless it is doubled; a file name has none.
std::string captionOf(const std::string& fileName) {
    std::string caption;
    for (char c : fileName) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

}  // namespace

launch::LaunchInput TForm1::launchInput(bool usePool, bool useToken) const {
    using namespace records;
    return {.folder = folderPart(platform_.files().executablePath()),
            .configuration = cbBitstreams->selectedText(),
            .poolConfiguration = usePool ? cbChoosePoolConfig->selectedText() : "",
            .tokenConfiguration = useToken ? cbChooseTokenConfig->selectedText() : "",
            .useToken = useToken,
            .parts = startLineParts(usePool),
            .loadBitstream = {chkbxLoadBitstream->checked(),
                              ui::shownCaption(chkbxLoadBitstream->caption())},
            .setVoltage = runChecked(configuration::row("Set Voltage"), *this),
            .nextJTag = runText(configuration::row("NextJTag Location"), *this),
            .voltage = sbSetVoltageValueRun->text(),
            .bitstream = runText(configuration::row("Bitstream"), *this),
            .count = runWholeNumber(configuration::row("Number BCUs"), *this),
            // Whole-number spin boxes: each holds a whole number of its range.
            .delay = static_cast<int>(sbMinerLaunchDelayRun->value()),
            .offset = static_cast<int>(sbLoopOffset->value()),
            .separateInstances = chkbSeperateFilesRun->checked(),
            .useAllFpgas = rbUseAllFpgas->checked()};
}

ui::Memo* TForm1::addOutputTab(const std::string& caption, const std::string& memoName) {
    ui::TabPage* tab = TabControl2->addTab("", caption);
    return tab->add<ui::Memo>(memoName, true);
}

void TForm1::RunCmd(Sender) {
    if (cbBitstreams->itemIndex() < 0) {
        MyErrorMessage(1, "Must chose a Bitstream");
        cbBitstreams->setFocus();
        return;
    }
    bool bUsePool = false;
    bool bUseToken = false;
    if (tcPoolOrToken->tabIndex() == kUsingPoolTab) {
        if (cbChoosePoolConfig->itemIndex() < 0) {
            MyErrorMessage(2, kNoPoolMessage);
        } else {
            bUsePool = true;
        }
    } else if (cbChooseTokenConfig->itemIndex() < 0) {
        MyErrorMessage(2, kNoTokenMessage);
    } else {
        bUseToken = true;
    }

    // Everything that would stop the scripts half-way is found before anything is written, the
    // token file's new text included; then every file is written beside its place before any
    // is put there, and a replace that fails puts back those already made, so that a launch
    // either works or changes nothing.
    const launch::LaunchInput input = launchInput(bUsePool, bUseToken);
    const launch::LaunchScripts scripts = launch::composeLaunch(input);
    const auto isVariable = [this](const std::string& name) {
        return platform_.environmentVariable(name).has_value();
    };
    if (const auto refusal =
            launch::launchRefusal(input, scripts, platform_.codePages(), isVariable)) {
        MyErrorMessage(1, *refusal);
        return;
    }
    // What may keep the miners from starting, though the scripts can be written: the user may
    // know better (a stick plugged in later), so it is a question.
    std::vector<std::string> doubts = launch::startDoubts(input, scripts, platform_.files());
    if (bUseToken) {
        for (std::string& doubt : tokenDoubts()) doubts.push_back(std::move(doubt));
    }
    if (!doubts.empty() && platform_.askYesNo(launch::launchQuestion(doubts)) == ui::kAnswerNo) {
        return;
    }
    const std::string tokenLocation = bUseToken ? storedTokenLocation() : "";
    std::optional<launch::LaunchFiles> files(std::in_place, platform_.files(),
                                             platform_.codePages(), scripts, tokenLocation);
    // Read while the token file's folder is locked: another window's launch waits until this
    // one has replaced it, and reads what this one wrote.
    std::optional<launch::TokenFileText> token;
    if (bUseToken) token = tokenFileText(tokenLocation);
    files->compare(token);
    // A loop running from a file that this launch would replace would read on in the new one.
    std::vector<std::string> replaced;
    for (const launch::Script* loop : files->replacedLoops()) replaced.push_back(loop->name);
    const std::vector<std::string> running =
        launch::loopWindowsOpen(replaced, platform_.consoleTitles());
    if (!running.empty()) {
        files.reset();  // the folders' locks are not held while the message waits
        MyErrorMessage(1, launch::runningLoopsRefusal(running));
        return;
    }
    const bool masterWritten = files->masterChanges();
    files->write();
    files->commit();
    files.reset();

    sLaunchFileName = scripts.master.path;
    while (TabControl2->count() > 1) TabControl2->removeTab(1);
    for (size_t k = 0; k < scripts.loops.size(); ++k) {
        const launch::Script& loop = scripts.loops[k];
        addOutputTab(captionOf(loop.name), "Mymemo" + std::to_string(k + 1))->setLines(loop.lines);
    }
    Memo1->setLines(scripts.master.lines);
    launchedLoops_.clear();
    for (const launch::Script& loop : scripts.loops) launchedLoops_.push_back(loop.name);
    if (masterWritten) masterStartedAt_.clear();
    if (token) EditTokenFile(*token);
    TabControl1->setTabIndex(kOutputPage);
}

void TForm1::Button5Click(Sender) {
    // Every start of the master file starts every miner once more: asked about while its loop
    // windows are open, or, in one window, once this window has started it since it was written.
    const std::string name = sLaunchFileName.substr(sLaunchFileName.find_last_of('\\') + 1);
    std::string question;
    if (!launchedLoops_.empty()) {
        const std::vector<std::string> running =
            launch::loopWindowsOpen(launchedLoops_, platform_.consoleTitles());
        if (!running.empty()) {
            std::string named;
            for (size_t i = 0; i < running.size(); ++i) {
                named += std::string(i == 0                    ? ""
                                     : i + 1 == running.size() ? " and "
                                                               : ", ") +
                         "\"" + running[i] + "\"";
            }
            const std::string windows = std::string(running.size() == 1 ? "window " : "windows ") +
                                        named + (running.size() == 1 ? " is" : " are");
            question =
                (masterStartedAt_.empty()
                     ? "The master file \"" + name + "\" is running: its loop " + windows + " open."
                     : "You started the master file \"" + name + "\" at " + masterStartedAt_ +
                           ", and its loop " + windows + " still open.") +
                " Starting it again starts every miner a second time, beside the ones "
                "already running. Start it again?";
        }
    } else if (!masterStartedAt_.empty()) {
        question = "You started the master file \"" + name + "\" at " + masterStartedAt_ +
                   ", and no launch has written it since. Starting it again starts every miner a "
                   "second time, beside the ones already running. Start it again?";
    }
    if (!question.empty() && platform_.askYesNo(question) == ui::kAnswerNo) return;
    platform_.shellOpen(sLaunchFileName);
    masterStartedAt_ = platform_.timeOfDay();
}

}  // namespace morvane
