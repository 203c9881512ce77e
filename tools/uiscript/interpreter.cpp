/*
 * Runs a parsed scenario command by command against a Backend, with a ScriptedPlatform answering
 * what the program asks of files, dialogs, consoles and the shell. Each user action first checks
 * that the named control has a fitting kind and that the model, and the native window where the
 * backend has one, lets the user reach it. It then hands the action to the backend and settles:
 * any problem the platform recorded fails the step. Checks hold the native window against the
 * model, then the model against the expectation. The first failing step ends the run with its
 * line, source and reason, and the backend is stopped once the loop ends.
 */
#include "tools/uiscript/interpreter.h"

#include <exception>
#include <map>
#include <optional>

#include "support/scripted_platform.h"
#include "toolkit/family.h"
#include "tools/uiscript/file_format.h"

namespace morvane::uiscript {

namespace {

using ui::Kind;

// What a script calls a control of each kind, in its refusals.
const char* kindName(Kind kind) {
    // A kind missing from the map reads as "a control".
    static const std::map<Kind, const char*> names = {
        {Kind::Window, "the window"},
        {Kind::MainMenu, "the menu bar"},
        {Kind::MenuItem, "a menu item"},
        {Kind::PageControl, "a page control"},
        {Kind::TabControl, "a tab control"},
        {Kind::TabPage, "a tab page"},
        {Kind::Panel, "a panel"},
        {Kind::GroupBox, "a group box"},
        {Kind::Label, "a label"},
        {Kind::Button, "a button"},
        {Kind::Edit, "an edit box"},
        {Kind::SpinBox, "a spin box"},
        {Kind::ComboBox, "a drop-down list"},
        {Kind::CheckBox, "a check box"},
        {Kind::RadioButton, "a radio button"},
        {Kind::Memo, "a memo"},
    };
    const auto found = names.find(kind);
    return found != names.end() ? found->second : "a control";
}

std::string list(const std::vector<std::string>& texts) {
    // An empty list reads "(none)" on both sides, so an expected empty list matches a drop-down
    // list with no entries.
    if (texts.empty()) return "(none)";
    std::string shown;
    // Each text is shown through showText and joined by single spaces.
    for (const std::string& text : texts) shown += (shown.empty() ? "" : " ") + showText(text);
    return shown;
}

// A number as the checks show it: "007" is "7".
std::string number(const std::string& word) { return std::to_string(std::stoi(word)); }

std::string nameOf(const ui::Control* control) {
    // A null control reads "(nothing)", which lets a focus check report that nothing has the
    // focus.
    return control ? control->name() : std::string("(nothing)");
}

int indexInParent(const ui::Control& control) {
    // The control must have a parent; the result is its position among the parent's children, or
    // -1.
    const auto& siblings = control.parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &control) return static_cast<int>(i);
    }
    return -1;
}

// Why the user cannot act on the control as the model stands, or nothing.
std::optional<std::string> unreachable(const ui::Control& control) {
    const std::string& name = control.name();
    // Walks from the control up to, but not including, the window, which has no parent. Each
    // ancestor that is hidden or disabled names the cause, as in "Edit1 is inside Panel1, which is
    // hidden".
    for (const ui::Control* at = &control; at->parent(); at = at->parent()) {
        const std::string where =
            at == &control ? name : name + " is inside " + at->name() + ", which";
        if (!at->visible()) return where + " is hidden";
        if (!at->enabled()) return where + " is disabled";
        if (at->pageShown()) continue;
        // A control whose pageShown is false is taken as a page of its parent's paged control.
        const ui::PagedControl& tabs = *ui::as<ui::PagedControl>(*at->parent());
        const std::string shown = std::to_string(tabs.tabIndex());
        // Pages of a paged control that shows no tabs can only be turned by the program, so the
        // message names the page it shows.
        if (!tabs.showsTabs()) {
            return name + " is on page " + at->name() + ", which " + tabs.name() +
                   " does not show (it shows page " + shown + ")";
        }
        return name + " is on tab " + at->name() + ", which is not the selected tab of " +
               tabs.name() + " (tab " + shown + " is)";
    }
    return std::nullopt;
}

class Interpreter {
  public:
    // folder_ is declared before platform_, so it is set when platform_ is built with the
    // executable's path folder_ + "\morvane.exe"; reordering the members would break that.
    Interpreter(Backend& backend, std::filesystem::path screenshots)
        : backend_(backend),
          folder_(backend.folder()),
          platform_(backend.files(), backend.codePages(), folder_ + "\\morvane.exe"),
          screenshots_(std::move(screenshots)) {}

    Outcome run(const std::vector<Command>& commands) {
        // The locale is reset before the first command, so separators set by an earlier scenario's
        // locale command do not carry over.
        ui::locale() = {};
        Outcome outcome;
        for (const Command& command : commands) {
            try {
                execute(command);
                // A step that succeeds goes on to the next; the first failure is recorded and the
                // loop breaks.
                continue;
            } catch (const StepFailure& failure) {
                outcome = {false, command.line, command.source, failure.reason, failure.details};
            } catch (const std::exception& error) {
                // Any other std::exception, such as a std::stoi failure on a bad number, becomes
                // an "uncaught error" at the command's line.
                outcome = {false,
                           command.line,
                           command.source,
                           std::string("uncaught error: ") + error.what(),
                           {}};
            }
            break;
        }
        // Stopping comes after the loop whether it finished or broke, so the window is closed
        // before the outcome is returned.
        backend_.stop();
        return outcome;
    }

  private:
    // text expands the folder in a word; path also resolves the result against the folder.
    std::string text(const Word& word) const { return expandFolder(word.text, folder_); }
    std::string path(const Word& word) const { return resolvePath(text(word), folder_); }
    std::vector<std::string> texts(const Command& command, size_t first) const {
        std::vector<std::string> result;
        for (size_t i = first; i < command.args.size(); ++i)
            result.push_back(text(command.args[i]));
        return result;
    }
    std::vector<PieceText> block(const Command& command) const {
        std::vector<PieceText> lines;
        // Each block line gets the same folder expansion as single words.
        for (const PieceText& line : command.block) lines.push_back(expandFolder(line, folder_));
        return lines;
    }

    ui::Control& root() {
        // Any step that needs the window fails here until start has run.
        if (!root_) fail("the program has not been started (start)");
        return *root_;
    }

    ui::Control& control(const std::string& name) {
        ui::Control& window = root();
        // "Form1" names the window itself; every other name is searched for below it.
        if (name == "Form1") return window;
        ui::Control* found = window.find(name);
        if (!found) fail("there is no control " + name);
        return *found;
    }

    // The control as a T, which it must be (a script names a drop-down list to select in).
    template <typename T>
    T& control(const std::string& name, const char* wanted) {
        // fail never returns, so no return is needed after it.
        ui::Control& found = control(name);
        if (T* typed = ui::as<T>(found)) return *typed;
        fail(name + " is " + kindName(found.kind()) + ", not " + wanted);
    }
    // The control, which must be of one of `kinds`.
    ui::Control& control(const std::string& name, std::initializer_list<Kind> kinds,
                         const char* wanted) {
        ui::Control& found = control(name);
        for (Kind kind : kinds) {
            if (found.kind() == kind) return found;
        }
        fail(name + " is " + kindName(found.kind()) + ", not " + wanted);
    }

    // "NAME:N": the tab control and the page.
    std::pair<ui::PagedControl*, ui::TabPage*> tabOf(const std::string& reference) {
        // Splits at the first colon; the part after it is read with std::stoi.
        const size_t colon = reference.find(':');
        auto& tabs = control<ui::PagedControl>(reference.substr(0, colon), "a tab control");
        const int index = std::stoi(reference.substr(colon + 1));
        ui::TabPage* page = tabs.page(index);
        if (!page) {
            fail(tabs.name() + " has no tab " + std::to_string(index) + " (it has " +
                 std::to_string(tabs.count()) + ")");
        }
        return {&tabs, page};
    }

    const NativeWindow* native() const { return backend_.window(); }

    void reach(ui::Control& target) {
        // The model is checked first; the native window is consulted only when the backend has
        // one, and a refusal there reports that the two disagree.
        if (const auto why = unreachable(target)) fail("the user cannot reach it: " + *why);
        if (!native()) return;
        if (const auto why = native()->unreachable(target)) {
            fail("the window does not let the user reach it, though the model does: " + *why);
        }
    }

    // After every user action: what the program asked that the scenario could not answer.
    void settle() {
        // All recorded problems are joined with "; " into one failure reason for the step.
        const std::vector<std::string> problems = platform_.takeProblems();
        if (problems.empty()) return;
        std::string reason;
        for (const std::string& problem : problems)
            reason += (reason.empty() ? "" : "; ") + problem;
        fail(reason);
    }

    // The window must show what the model holds.
    static void agree(const std::string& model, const std::optional<std::string>& window) {
        // Without a native window the value is empty and only the model is checked.
        if (window && *window != model) {
            fail("the window does not show what the model holds",
                 {{"model", model}, {"window", *window}});
        }
    }

    // A check: the window against the model, then the model against the expectation.
    static void compare(const std::string& expected, const std::string& model,
                        const std::optional<std::string>& window) {
        agree(model, window);
        // The reason is empty here because the expected and actual details carry the failure.
        if (model != expected) fail("", {{"expected", expected}, {"actual", model}});
    }

    template <typename Read>
    std::optional<std::string> fromWindow(Read read) const {
        // With no native window this yields nothing, so compare checks the model alone.
        if (!native()) return std::nullopt;
        return read(*native());
    }

    // Consumes the oldest dialog no check has consumed, which must be `wanted`; `anyText`
    // accepts a failure dialog whatever it says.
    void expectDialog(const Dialog& wanted, bool anyText = false) {
        const Dialog* next = platform_.nextDialog();
        const bool matches =
            next && (anyText ? next->type == wanted.type : next->describe() == wanted.describe());
        if (!matches) {
            fail("the next dialog is another",
                 {{"expected", anyText ? "failure *" : wanted.describe()},
                  {"actual", next ? next->describe() : "no dialog"}});
        }
        // A dialog is consumed only when it matched, since fail has already thrown otherwise.
        platform_.consumeDialog();
    }

    void execute(const Command& command) {
        const std::vector<Word>& args = command.args;
        const auto word = [&](size_t i) -> const std::string& { return args[i].text; };
        switch (command.verb) {
            case Verb::File:
                return writeFile(command);
            case Verb::Locale:
                platform_.setSeparators(text(args[0]), text(args[1]));
                // The separators go both to the scripted platform and to the toolkit's own locale.
                ui::locale() = {text(args[0]), text(args[1])};
                return;
            case Verb::Readonly:
                return platform_.addReadOnly(path(args[0]));
            case Verb::Folder:
                if (!backend_.makeFolder(path(args[0])))
                    fail("could not make " + showText(path(args[0])));
                return;
            case Verb::Console:
                return platform_.openConsole(text(args[0]));
            case Verb::CloseConsole:
                return platform_.closeConsole(text(args[0]));
            case Verb::Start:
                // start may run only once per scenario.
                if (root_) fail("the program is already running");
                root_ = &backend_.start(platform_);
                // Settling right after start fails the start step for problems raised during
                // start-up.
                return settle();
            case Verb::Menu: {
                auto& item = control<ui::MenuItem>(word(0), "a menu item");
                reach(item);
                backend_.chooseMenu(item);
                return settle();
            }
            case Verb::Click: {
                // Only buttons, check boxes and radio buttons can be clicked.
                ui::Control& target =
                    control(word(0), {Kind::Button, Kind::CheckBox, Kind::RadioButton},
                            "a button, check box or radio button");
                reach(target);
                backend_.click(target);
                return settle();
            }
            case Verb::Type:
            case Verb::Keys: {
                auto& field = control<ui::TextField>(word(0), "an edit box, spin box or memo");
                reach(field);
                // A read-only field is refused before the backend sees any text.
                if (field.readOnly()) {
                    fail("the user cannot type into " + field.name() + ": it is read-only");
                }
                if (command.verb == Verb::Type) {
                    backend_.typeText(field, text(args[1]));
                } else {
                    backend_.typeKeys(field, text(args[1]));
                }
                return settle();
            }
            case Verb::Press:
                // Called only for its failure when the program has not started.
                root();
                for (const Key key : command.keys) {
                    backend_.press(key);
                    // Settling after each key makes the step fail at the key that raised the
                    // problem.
                    settle();
                }
                return;
            case Verb::Select:
                return select(command);
            case Verb::Tab:
                return selectTab(command);
            case Verb::Answer:
                // Any word other than "yes" queues a no.
                return platform_.queueAnswer(word(0) == "yes");
            case Verb::Pick:
                // An unquoted argument queues a cancelled pick.
                if (!args[0].quoted) return platform_.queuePick(std::nullopt);
                return platform_.queuePick(path(args[0]));
            case Verb::Screenshot:
                if (!root_) fail("the program has not been started (start)");
                // The picture is written under the screenshot folder as the given name plus
                // ".bmp".
                return backend_.screenshot(screenshots_ / (text(args[0]) + ".bmp"));
            case Verb::ExpectMessage: {
                static const std::pair<const char*, ui::MessageKind> kinds[] = {
                    {"error", ui::MessageKind::Error},
                    {"information", ui::MessageKind::Information},
                    {"warning", ui::MessageKind::Warning},
                    {"confirm", ui::MessageKind::Confirmation}};
                // The kind keeps its default when the first word matches none of the four names.
                Dialog wanted{Dialog::Type::Message, {}, text(args[1]), {}};
                for (const auto& [name, kind] : kinds) {
                    if (word(0) == name) wanted.kind = kind;
                }
                return expectDialog(wanted);
            }
            case Verb::ExpectFailure:
                // An unquoted argument accepts a failure dialog whatever its text.
                if (!args[0].quoted) return expectDialog({Dialog::Type::Failure, {}, {}, {}}, true);
                return expectDialog({Dialog::Type::Failure, {}, text(args[0]), {}});
            case Verb::ExpectQuestion:
                return expectDialog({Dialog::Type::Question, {}, text(args[0]), {}});
            case Verb::ExpectPicker:
                if (word(0) == "file") {
                    return expectDialog({Dialog::Type::FilePicker, {}, text(args[1]), {}});
                }
                // A folder picker is described by two texts, the second and third arguments.
                return expectDialog({Dialog::Type::FolderPicker, {}, text(args[1]), text(args[2])});
            case Verb::ExpectNoDialog: {
                std::vector<std::string> left;
                // Every dialog no check has consumed is listed in one failure.
                for (const Dialog& dialog : platform_.unconsumedDialogs()) {
                    left.push_back(dialog.describe());
                }
                if (left.empty()) return;
                std::string shown;
                for (const std::string& one : left) shown += (shown.empty() ? "" : "; ") + one;
                fail("dialogs no check consumed", {{"expected", "no dialog"}, {"actual", shown}});
            }
            case Verb::ExpectText: {
                ui::Control& target = control(word(0));
                // Both sides go through showText, so the comparison and the report use the same
                // shown form.
                return compare(
                    showText(text(args[1])), showText(modelText(target)),
                    fromWindow([&](const NativeWindow& w) { return showText(w.text(target)); }));
            }
            case Verb::ExpectItems: {
                auto& box = control<ui::ComboBox>(word(0), "a drop-down list");
                return compare(
                    list(texts(command, 1)), list(box.items()),
                    fromWindow([&](const NativeWindow& w) { return list(w.items(box)); }));
            }
            case Verb::ExpectSelected: {
                auto& box = control<ui::ComboBox>(word(0), "a drop-down list");
                // number turns "007" into "7" so it matches std::to_string of the index.
                return compare(number(word(1)), std::to_string(box.itemIndex()),
                               fromWindow([&](const NativeWindow& w) {
                                   return std::to_string(w.selected(box));
                               }));
            }
            case Verb::ExpectChecked:
            case Verb::ExpectUnchecked: {
                auto& target = control<ui::Checkable>(word(0), "a check box or radio button");
                const auto shown = [](bool checked) { return checked ? "checked" : "unchecked"; };
                const bool model = target.checked();
                return compare(
                    shown(command.verb == Verb::ExpectChecked), shown(model),
                    fromWindow([&](const NativeWindow& w) { return shown(w.checked(target)); }));
            }
            case Verb::ExpectEnabled:
            case Verb::ExpectDisabled: {
                const auto shown = [](bool enabled) { return enabled ? "enabled" : "disabled"; };
                const std::string expected = shown(command.verb == Verb::ExpectEnabled);
                // A "NAME:N" word checks a tab page; the window is asked about the page's position
                // among the tab control's children.
                if (word(0).find(':') != std::string::npos) {
                    const auto [tabs, page] = tabOf(word(0));
                    const int index = indexInParent(*page);
                    return compare(expected, shown(page->enabled()),
                                   fromWindow([&](const NativeWindow& w) {
                                       return shown(w.tabEnabled(*tabs, index));
                                   }));
                }
                ui::Control& target = control(word(0));
                return compare(
                    expected, shown(target.enabled()),
                    fromWindow([&](const NativeWindow& w) { return shown(w.enabled(target)); }));
            }
            case Verb::ExpectPage: {
                // This check always reads the control named TabControl1.
                auto& pages = control<ui::PagedControl>("TabControl1", "a page control");
                return compare(number(word(0)), std::to_string(pages.tabIndex()),
                               fromWindow([&](const NativeWindow& w) {
                                   return std::to_string(w.tabIndex(pages));
                               }));
            }
            case Verb::ExpectTab: {
                auto& tabs = control<ui::PagedControl>(word(0), "a tab control");
                return compare(number(word(1)), std::to_string(tabs.tabIndex()),
                               fromWindow([&](const NativeWindow& w) {
                                   return std::to_string(w.tabIndex(tabs));
                               }));
            }
            case Verb::ExpectTabs: {
                auto& tabs = control<ui::PagedControl>(word(0), "a tab control");
                std::vector<std::string> captions;
                // Captions are read from pages 0 through count()-1 in order.
                for (int i = 0; i < tabs.count(); ++i) captions.push_back(tabs.page(i)->caption());
                return compare(
                    list(texts(command, 1)), list(captions),
                    fromWindow([&](const NativeWindow& w) { return list(w.tabs(tabs)); }));
            }
            case Verb::ExpectMemo:
                return expectMemo(command);
            case Verb::ExpectHint: {
                ui::Control& target = control(word(0));
                // The tooltip needs the pointer on the control, so only the model's reachability
                // is checked here; the native window fails in hint itself.
                if (const auto why = unreachable(target)) {
                    fail("the pointer cannot rest on it: " + *why);
                }
                return compare(
                    showText(text(args[1])), showText(target.hint()),
                    fromWindow([&](const NativeWindow& w) { return showText(w.hint(target)); }));
            }
            case Verb::ExpectFocus: {
                ui::Control& target = control(word(0));
                // The focused name is compared first; nameOf makes a null focus read "(nothing)".
                compare(target.name(), nameOf(root().focused()),
                        fromWindow([&](const NativeWindow& w) { return nameOf(w.focus()); }));
                // A focus the user cannot see is no focus for the keyboard.
                if (const auto why = unreachable(target)) {
                    fail(target.name() + " has the focus, but the user cannot reach it: " + *why);
                }
                // Checked only when the backend has a native window.
                if (const auto why = native() ? native()->unreachable(target) : std::nullopt) {
                    fail(target.name() + " has the focus, but the window hides it: " + *why);
                }
                return;
            }
            case Verb::ExpectMenu: {
                std::vector<std::string> captions;
                if (ui::Control* bar = menuBar(root())) {
                    for (const auto& item : bar->children()) {
                        // Hidden menu items are left out, as the user does not see them.
                        if (item->visible()) captions.push_back(item->caption());
                    }
                }
                return compare(list(texts(command, 0)), list(captions),
                               fromWindow([&](const NativeWindow& w) { return list(w.menu()); }));
            }
            case Verb::ExpectFile:
                return expectFile(command);
            case Verb::ExpectNoFile: {
                std::string bytes;
                const std::string file = path(args[0]);
                // Only Absent counts as no file; a busy or unreadable file fails as existing.
                if (backend_.files().readFile(file, bytes) == FileSystem::ReadResult::Absent)
                    return;
                fail(showText(file) + " exists");
            }
            case Verb::ExpectShellOpen: {
                const std::string file = path(args[0]);
                const auto& opened = platform_.lastShellOpen();
                // Only the most recent shell open is checked, matched with samePath rather than
                // exact text.
                if (opened && samePath(*opened, file)) return;
                fail("", {{"expected", showText(file)},
                          {"actual", opened ? showText(*opened) : "the shell opened nothing"}});
            }
        }
    }

    static ui::Control* menuBar(ui::Control& window) {
        for (const auto& child : window.children()) {
            // The window's first MainMenu child is the menu bar; with none the menu check expects
            // an empty list.
            if (ui::as<ui::MainMenu>(*child)) return child.get();
        }
        return nullptr;
    }

    static std::string modelText(ui::Control& target) {
        // A text field shows its text, a drop-down list its selected entry, and any other control
        // its caption.
        if (const ui::TextField* field = ui::textField(target)) return field->text();
        if (const ui::ComboBox* box = ui::as<ui::ComboBox>(target)) return box->selectedText();
        return target.caption();
    }

    void writeFile(const Command& command) {
        const std::string file = path(command.args[0]);
        std::string bytes;
        try {
            // A character the code page lacks becomes a step failure rather than an uncaught
            // error.
            bytes = encodeBlock(block(command), command.format, backend_.codePages());
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
        if (!backend_.writeFile(file, bytes)) {
            fail("could not write " + showText(file));
        }
    }

    void expectFile(const Command& command) {
        const std::string file = path(command.args[0]);
        std::string expected;
        try {
            expected = encodeBlock(block(command), command.format, backend_.codePages());
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
        std::string actual;
        switch (backend_.files().readFile(file, actual)) {
            case FileSystem::ReadResult::Ok:
                break;
            case FileSystem::ReadResult::Absent:
                // fail never returns, so no case falls through into the next.
                fail(showText(file) + " does not exist");
            case FileSystem::ReadResult::Busy:
            case FileSystem::ReadResult::Unreadable:
                fail(showText(file) + " cannot be read");
        }
        // The bytes are compared exactly; describeDifference only words the report.
        if (actual == expected) return;
        fail(showText(file) + " differs",
             {{"first difference",
               describeDifference(expected, actual, command.format, backend_.codePages())}});
    }

    void expectMemo(const Command& command) {
        // The memo is the first one found on the named tab page, its own subtree searched
        // depth-first.
        const auto [tabs, page] = tabOf(command.args[0].text);
        ui::Memo* memo = firstMemo(*page);
        if (!memo) fail("tab " + page->name() + " of " + tabs->name() + " holds no memo");
        std::vector<std::string> expected;
        for (const PieceText& line : block(command)) expected.push_back(joined(line));
        // The whole memo text is first held against the window, then its lines against the
        // expected ones.
        agree(showText(memo->text()),
              fromWindow([&](const NativeWindow& w) { return showText(w.text(*memo)); }));
        if (memo->lines() != expected) {
            fail(memo->name() + " holds other lines",
                 {{"expected", list(expected)}, {"actual", list(memo->lines())}});
        }
    }

    static ui::Memo* firstMemo(ui::Control& parent) {
        // Pre-order search: the control itself before its children, and children in order.
        if (auto* memo = ui::as<ui::Memo>(parent)) return memo;
        for (const auto& child : parent.children()) {
            if (ui::Memo* memo = firstMemo(*child)) return memo;
        }
        return nullptr;
    }

    void select(const Command& command) {
        auto& box = control<ui::ComboBox>(command.args[0].text, "a drop-down list");
        reach(box);
        const auto& items = box.items();
        int index = -1;
        // A quoted argument picks the first entry with that exact text; an unquoted one is an
        // index checked against the entry count.
        if (command.args[1].quoted) {
            const std::string entry = text(command.args[1]);
            for (size_t i = 0; i < items.size() && index < 0; ++i) {
                if (items[i] == entry) index = static_cast<int>(i);
            }
            if (index < 0)
                fail(box.name() + " has no entry " + showText(entry) + "; it has " + list(items));
        } else {
            index = std::stoi(command.args[1].text);
            if (index < 0 || index >= static_cast<int>(items.size())) {
                fail(box.name() + " has no entry " + std::to_string(index) + "; it has " +
                     std::to_string(items.size()));
            }
        }
        backend_.select(box, index);
        settle();
    }

    void selectTab(const Command& command) {
        auto& tabs = control<ui::PagedControl>(command.args[0].text, "a tab control");
        // A paged control without tabs is refused before its reachability is checked.
        if (!tabs.showsTabs()) {
            fail(tabs.name() + " shows no tabs: only the program turns its pages");
        }
        reach(tabs);
        const int index = std::stoi(command.args[1].text);
        const ui::TabPage* page = tabs.page(index);
        if (!page) {
            fail(tabs.name() + " has no tab " + std::to_string(index) + " (it has " +
                 std::to_string(tabs.count()) + ")");
        }
        // After the choice and settling, a disabled page fails even if the window took the choice,
        // and an enabled page the window refused fails too.
        const bool accepted = backend_.selectTab(tabs, index);
        settle();
        if (!page->enabled()) {
            fail("the user cannot reach it: tab " + std::to_string(index) + " (" + page->name() +
                 ") of " + tabs.name() + " is disabled, so the choice is refused" +
                 (accepted ? "; the window did not refuse it" : ""));
        }
        if (!accepted)
            fail("the window refused tab " + std::to_string(index) + ", which is enabled");
    }

    Backend& backend_;
    std::string folder_;
    ScriptedPlatform platform_;
    std::filesystem::path screenshots_;
    // Null until start sets it to the backend's window model.
    ui::Control* root_ = nullptr;
};

}  // namespace

Outcome runScenario(const std::vector<Command>& commands, Backend& backend,
                    const std::filesystem::path& screenshots) {
    // A fresh Interpreter per call, so no state from an earlier scenario carries over except the
    // toolkit's global locale, which run resets.
    return Interpreter(backend, screenshots).run(commands);
}

}  // namespace morvane::uiscript
