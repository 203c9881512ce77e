// The window description: every control of the six pages with its design values and the name a
// screen reader announces it by. The control that shows a row's value is made from its row
// (field, voltage, search): its class, name and label are the row's, its place is given here.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "app/records.h"
#include "app/unit1.h"
#include "morvane_version.h"

namespace morvane {

namespace {

using ui::Control;

// Height of every edit box, spin box and combo box built here. Browse buttons are two pixels
// taller and start one pixel higher, so they stand out by one pixel above and below the field
// beside them.
constexpr int kEditHeight = 23;
// Default height of a label, used when a LabelDesign gives none. Notes that wrap give their own
// height, such as 34 for two lines.
constexpr int kLabelHeight = 17;
// Worked example: a field at y 96 gets its caption at y 78. With a height of 17 the caption ends
// at 95, one pixel above the field.
constexpr int kLabelAbove = 18;  // a field's caption stands this far above it

// Where a control stands in its parent.
template <typename T>
T* place(T* control, ui::Rect bounds) {
    // The whole rectangle is replaced. Returning the same pointer with its own type lets
    // `place(parent->add<T>(...), ...)` hand back a `T*` ready for further calls.
    control->bounds = bounds;
    return control;
}

// The control of a row, kept in TForm1's `member` and made with its name; a member that no row
// shows does not compile.
#define ROW(member) records::rowControl(&TForm1::member, #member)

// The design values of each kind of control. A value without a default must be given: leaving
// it out draws a warning.
struct LabelDesign {
    std::string name;
    std::string_view caption;
    int x;
    int y;
    // Used only when a caller leaves the width out. `captionAbove` always passes the field's width
    // instead.
    int width = 300;
    int height = kLabelHeight;
};

// Where an edit box stands; its caption stands above it.
struct FieldPlace {
    // Top-left corner and width of the edit box itself. Its height is always kEditHeight, and the
    // caption goes kLabelAbove higher.
    int x;
    int y;
    int width;
};

// The last five values are passed to the SpinBox constructor. The defaults make a whole-number box
// that steps by 1, and `voltage` overrides them to two decimals and steps of 0.01.
struct SpinPlace {
    int x;
    int y;
    int width;
    double minimum;
    double maximum;
    double value;
    int decimals = 0;
    double step = 1;
};

struct ComboDesign {
    std::string name;
    // Must not be null, because `combo` dereferences it to name the box.
    const ui::Label* label;  // the caption above it, made before it
    int x;
    int y;
    int width;
};

struct ButtonDesign {
    std::string name;
    std::string_view caption;
    int x;
    int y;
    int width;
    int height;
};

// The defaults give a one-line check box 180 by 19. `cbTokenGasBiddingRun` asks for a height of 34
// so its wrapped caption fits on two lines.
struct CheckPlace {
    int x;
    int y;
    int width = 180;
    int height = 19;
};

// The height is not given here: `radio` always uses 19. The run page uses the group names "1" and
// "5", the configuration page "2" and "Token".
struct RadioPlace {
    std::string group;  // checking a button unchecks the others of its group name
    int x;
    int y;
    int width = 100;
};

struct GroupDesign {
    std::string name;
    std::string_view caption;
    int x;
    int y;
    int width;
    int height;
};

// The name is moved into the new control, and the caption is set after the control is placed. The
// label is returned so a field or combo box can be named after it.
ui::Label* label(Control* parent, LabelDesign design) {
    auto* l = place(parent->add<ui::Label>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    l->setCaption(design.caption);
    return l;
}

// A field is announced by the text of its label.
template <typename T>
T* namedAfter(T* field, const ui::Label& label) {
    // The field's name is the label's caption as `shownCaption` renders it, not the raw caption
    // string.
    field->setAccessibleName(ui::shownCaption(label.caption()));
    return field;
}

// A note of several lines, wrapped to its width.
ui::Label* note(Control* parent, LabelDesign design) {
    // Wrapping only works within the height the caller gives. Callers pass 17 for one line, 34 or
    // 36 for two, and 51 for three.
    ui::Label* l = label(parent, std::move(design));
    l->wordWrap = true;
    return l;
}

// The caption above a field of `width`, named after the field; none without a text.
const ui::Label* captionAbove(Control* parent, const std::string& field, std::string_view text,
                              int x, int y, int width) {
    // An empty text means no label is made and null is returned. `edit` and `spin` then leave the
    // field without a label-based name, which is why `voltage` names its box itself.
    if (text.empty()) return nullptr;
    // The label is named after its field with "Label" added (for example "edBitstreamRunLabel").
    // It takes the field's x and width and sits kLabelAbove higher.
    return label(
        parent,
        {.name = field + "Label", .caption = text, .x = x, .y = y - kLabelAbove, .width = width});
}

// An edit box with its caption above it.
ui::Edit* edit(Control* parent, std::string name, std::string_view caption, FieldPlace at) {
    // The caption is made first because `namedAfter` reads it to name the field.
    const ui::Label* above = captionAbove(parent, name, caption, at.x, at.y, at.width);
    auto* field =
        place(parent->add<ui::Edit>(std::move(name)), {at.x, at.y, at.width, kEditHeight});
    return above ? namedAfter(field, *above) : field;
}

// A spin box with its caption above it, a little wider than the box.
ui::SpinBox* spin(Control* parent, std::string name, std::string_view caption, SpinPlace at) {
    // The caption is 40 wider than the box: a spin box 89 wide gets a caption 129 wide, since spin
    // boxes are narrow and their captions are longer.
    const ui::Label* above = captionAbove(parent, name, caption, at.x, at.y, at.width + 40);
    // The SpinBox constructor takes the name, then minimum, maximum, step, decimals and starting
    // value, in that order.
    auto* field = place(parent->add<ui::SpinBox>(std::move(name), at.minimum, at.maximum, at.step,
                                                 at.decimals, at.value),
                        {at.x, at.y, at.width, kEditHeight});
    return above ? namedAfter(field, *above) : field;
}

ui::CheckBox* check(Control* parent, std::string name, std::string_view caption, CheckPlace at) {
    auto* c = place(parent->add<ui::CheckBox>(std::move(name)), {at.x, at.y, at.width, at.height});
    c->setCaption(caption);
    return c;
}

ui::RadioButton* radio(Control* parent, std::string name, std::string_view caption, RadioPlace at) {
    // The group name is moved into the button, and buttons that share it are exclusive. The height
    // is fixed at 19 for every radio button.
    auto* r = place(parent->add<ui::RadioButton>(std::move(name), std::move(at.group)),
                    {at.x, at.y, at.width, 19});
    r->setCaption(caption);
    return r;
}

// The control of a row, made in `parent` with the row's label and kept in its member of `form`:
// its class is the one the row shows it in, so only the place is the caller's. An edit box
// shows the text its row starts it with.
ui::Edit* field(TForm1& form, Control* parent, records::RowControl<ui::Edit> row, FieldPlace at) {
    // The pointer to member stores the new edit in its TForm1 field, so later lines can use it
    // directly (for example `edTokenRPCPortSave->setHint`). The assignment also gives back the
    // same pointer.
    ui::Edit* made = form.*row.member = edit(parent, std::string(row.name), row.label(), at);
    // Only rows with a non-empty `defaultSearch` get starting text. Any other edit keeps the text
    // it was created with.
    if (!row.row->defaultSearch.empty()) made->setText(row.row->defaultSearch);
    return made;
}

ui::SpinBox* field(TForm1& form, Control* parent, records::RowControl<ui::SpinBox> row,
                   SpinPlace at) {
    // Same as the edit overload: the spin box is stored through the row's member pointer and
    // returned. SpinBox rows take no starting text from the row.
    return form.*row.member = spin(parent, std::string(row.name), row.label(), at);
}

ui::CheckBox* field(TForm1& form, Control* parent, records::RowControl<ui::CheckBox> row,
                    CheckPlace at) {
    return form.*row.member = check(parent, std::string(row.name), row.label(), at);
}

ui::RadioButton* field(TForm1& form, Control* parent, records::RowControl<ui::RadioButton> row,
                       RadioPlace at) {
    return form.*row.member = radio(parent, std::string(row.name), row.label(), std::move(at));
}

// A tab, appended to the tab control its row picks it in.
ui::TabPage* field(TForm1& form, records::RowControl<ui::TabPage> row) {
    // `std::get` throws `std::bad_variant_access` unless the row is shown as a `Pick`. The tab
    // control it picks must already exist, which is why `buildRunPage` makes `tcPoolOrToken`
    // before the TabItem7 and TabItem8 rows.
    ui::TabControl& tabs = *(form.*std::get<records::Pick>(row.row->shown).tabs);
    // The tab takes the row's name and label, is stored in its member, and is returned.
    return form.*row.member = tabs.addTab(std::string(row.name), std::string(row.label()));
}

// The voltage's spin box of either page, from 0.68 to 0.85 V in steps of 0.01. It stands beside
// "Set Voltage?" with no label of its own, so a screen reader names it after its setting.
ui::SpinBox* voltage(TForm1& form, Control* parent, records::RowControl<ui::SpinBox> row, int x,
                     int y) {
    // The box starts at 0.75 and shows two decimals. Because the row has no label text,
    // `captionAbove` makes no caption for it.
    ui::SpinBox* box = field(form, parent, row,
                             {.x = x,
                              .y = y,
                              .width = 100,
                              .minimum = 0.68,
                              .maximum = 0.85,
                              .value = 0.75,
                              .decimals = 2,
                              .step = 0.01});
    // The box is named by the row's key, the setting it holds, so the two voltage boxes can be
    // told apart by a screen reader.
    box->setAccessibleName(row.row->key);
    return box;
}

// A search string, 185 wide, with its caption "Search String" above it; as every search string
// has that caption, it is announced by the setting it finds the line of, whose field is made
// before it.
ui::Edit* search(TForm1& form, Control* parent, records::RowControl<ui::Edit> row, int x, int y) {
    // Every search field is 185 wide. The loop below then replaces its label-based name "Search
    // String".
    ui::Edit* made = field(form, parent, row, {.x = x, .y = y, .width = 185});
    // Looks for the setting this search string finds. That setting's editor control is
    // dereferenced, so its field must already be built: `buildTokenPage` makes each value field
    // before its search field. If several settings match, the last one's name wins; if none match,
    // the field keeps "Search String".
    for (const records::Field& setting : row.table) {
        if (setting.searchedBy != row.row->key) continue;
        const ui::Control& settingField =
            *records::controlOf(setting, records::Reader::Editor, form);
        // Worked example: the setting field announced as "Host/Pool URL" gives "Search String for
        // Host/Pool URL", which is the name the table gives edTokenHostSearchSave.
        made->setAccessibleName("Search String for " + ui::accessibleName(settingField));
    }
    return made;
}

ui::ComboBox* combo(Control* parent, ComboDesign design) {
    // The combo box takes the standard edit height and is named from its label, so `design.label`
    // must point to a label that has already been made.
    return namedAfter(place(parent->add<ui::ComboBox>(std::move(design.name)),
                            {design.x, design.y, design.width, kEditHeight}),
                      *design.label);
}

ui::Button* button(Control* parent, ButtonDesign design) {
    auto* b = place(parent->add<ui::Button>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    b->setCaption(design.caption);
    return b;
}

// The "..." button beside a path field, announced by what it chooses.
ui::Button* browse(Control* parent, std::string name, const ui::Edit* field) {
    // Worked example: ebBitstream at x 40 and width 505 gives a button at x 551 and y 136, 34 by
    // 25. It ends at 585, the same right edge as the 545-wide fields.
    ui::Button* b = button(parent, {.name = std::move(name),
                                    .caption = "...",
                                    .x = field->bounds.x + field->bounds.width + 6,
                                    .y = field->bounds.y - 1,
                                    .width = 34,
                                    .height = kEditHeight + 2});
    // The field must already carry its name, so `browse` is always called after the field's row.
    // For example, ebBitstream gives "Browse for Bitstream Location".
    b->setAccessibleName("Browse for " + ui::accessibleName(*field));
    return b;
}

ui::GroupBox* group(Control* parent, GroupDesign design) {
    auto* g = place(parent->add<ui::GroupBox>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    g->setCaption(design.caption);
    return g;
}

// Pages 0 to 4 share one layout: a band 90 high holding the main button, and a panel below.
ui::Panel* pagePanel(ui::TabPage* page, std::string name) {
    // With y 90 and height 585, the panel ends at 675, the window's full height. The About page
    // does not use this and places its own panel at y 0.
    return place(page->add<ui::Panel>(std::move(name)),
                 {.x = 0, .y = 90, .width = 1125, .height = 585});
}

// Lines are separated by "\r\n". The hint is shared by the run page's RPC port, the pool page's
// port and several token search strings.
const char* const kPortHint =
    "This will join directly to the pool URL, for example:\r\n"
    "Port 3333 gives mypool.example.com3333\r\n"
    "Port \" 3333\" (a blank in front) gives mypool.example.com 3333\r\n"
    "Port :3333 gives mypool.example.com:3333";

}  // namespace

// The store is built from the platform's files and code pages. The constructor runs in this order:
// menu, footer, page control, tabs, the pages that fill those tabs, then handlers, which are bound
// only once every control exists.
TForm1::TForm1(ui::Platform& platform)
    : ui::Window("Form1"), platform_(platform), store_(platform.files(), platform.codePages()) {
    // `MORVANE_VERSION_TEXT` is joined to the literal by adjacent-literal concatenation, so it
    // must expand to a string literal.
    setCaption("Morvane/Launcher - v" MORVANE_VERSION_TEXT);
    bounds = {.x = 0, .y = 0, .width = 1125, .height = 675};
    buildMenu();

    // The footer is created before the page control, which therefore lies above it.
    Label30 = label(
        this,
        {.name = "Label30",
         .caption = "Morvane by The Morvane developers - contact: the project's issue tracker",
         .x = 16,
         .y = 651,
         .width = 512,
         .height = 16});

    // The page control covers the whole window, 1125 by 675, the same bounds as the window.
    TabControl1 =
        place(add<ui::PageControl>("TabControl1"), {.x = 0, .y = 0, .width = 1125, .height = 675});
    // A doubled ampersand in a caption corresponds to a single "&" in the name table, as Button8's
    // "Save && Next" and its name "Save & Next" show.
    TabItem1 = TabControl1->addTab("TabItem1", "Load Bitstream && Pool");
    TabItem2 = TabControl1->addTab("TabItem2", "Add Configuration");
    TabItem3 = TabControl1->addTab("TabItem3", "Add Pool");
    TabItem11 = TabControl1->addTab("TabItem11", "Add Token");
    TabItem4 = TabControl1->addTab("TabItem4", "View Output");
    TabItem5 = TabControl1->addTab("TabItem5", "About");
    // The pages are built only after all six tabs exist, because each one adds its controls to its
    // TabItem.
    buildRunPage();
    buildConfigurationPage();
    buildPoolPage();
    buildTokenPage();
    buildOutputPage();
    buildAboutPage();

    // Start-up enables these.
    TabControl1->setEnabled(false);
    TabItem1->setEnabled(false);
    TabItem5->setEnabled(false);
    bindHandlers();
}

void TForm1::buildMenu() {
    // The menu items are added in the order they appear. muAddPool is hidden just below, and
    // buildMenu does not show it again.
    MainMenu1 = add<ui::MainMenu>("MainMenu1");
    muLoadBitsream = MainMenu1->add<ui::MenuItem>("muLoadBitsream");
    muLoadBitsream->setCaption("Load/Run Bitstream");
    muAddBitstream = MainMenu1->add<ui::MenuItem>("muAddBitstream");
    muAddBitstream->setCaption("Add/Edit Bitstream Config");
    muAddPool = MainMenu1->add<ui::MenuItem>("muAddPool");
    muAddPool->setCaption("Add/Edit Pool Config");
    muAddPool->setVisible(false);
    MenuItem1 = MainMenu1->add<ui::MenuItem>("MenuItem1");
    MenuItem1->setCaption("About Morvane");
}

void TForm1::buildRunPage() {
    // The main button sits inside the 90-high band at the top of the page, from y 8 to 57.
    Button4 = button(TabItem1, {.name = "Button4",
                                .caption = "Launch Miner",
                                .x = 40,
                                .y = 8,
                                .width = 209,
                                .height = 49});
    Panel2 = pagePanel(TabItem1, "Panel2");
    Control* p = Panel2;

    // This label is placed the way `captionAbove` would place it: y 49 minus 18 gives 31. It is
    // made separately because a combo box is not made from a row.
    const ui::Label* configurations = label(p, {.name = "cbBitstreamsLabel",
                                                .caption = "Choose a Configuration",
                                                .x = 40,
                                                .y = 49 - kLabelAbove,
                                                .width = 545});
    cbBitstreams =
        combo(p, {.name = "cbBitstreams", .label = configurations, .x = 40, .y = 49, .width = 545});
    field(*this, p, ROW(edBitstreamRun), {.x = 40, .y = 96, .width = 545});
    field(*this, p, ROW(edMinerRun), {.x = 40, .y = 144, .width = 545});
    field(*this, p, ROW(edMinerParamsRun), {.x = 40, .y = 192, .width = 305});
    gbParamsLocationRun = group(p, {.name = "gbParamsLocationRun",
                                    .caption = " Location of Params ",
                                    .x = 376,
                                    .y = 176,
                                    .width = 209,
                                    .height = 46});
    // RadioButton2 shares group "1", so checking one button clears the other. RadioButton2 has no
    // row and is made with `radio` directly.
    field(*this, gbParamsLocationRun, ROW(rbParamsAfterMinerRun), {.group = "1", .x = 8, .y = 19});
    RadioButton2 = radio(gbParamsLocationRun, "RadioButton2", "At the end",
                         {.group = "1", .x = 112, .y = 19, .width = 90});
    // The button is checked only after both buttons of group "1" exist.
    rbParamsAfterMinerRun->setChecked(true);
    field(*this, p, ROW(edJTagRun), {.x = 40, .y = 256, .width = 305});
    chkbxLoadBitstream =
        check(p, "chkbxLoadBitstream", "Load Bitstream?", {.x = 384, .y = 252, .width = 200});
    // The check box runs from 386 to 480, and the voltage box starts at 484, just to its right.
    field(*this, p, ROW(chkbSetVoltageRun), {.x = 386, .y = 283, .width = 94});
    voltage(*this, p, ROW(sbSetVoltageValueRun), 484, 280);
    // Like sbMinerLaunchDelayRun, this box runs from 0 to 100 and starts at 1. sbLoopOffset allows
    // up to 5000.
    field(*this, p, ROW(SpinBox1),
          {.x = 40, .y = 384, .width = 89, .minimum = 0, .maximum = 100, .value = 1});
    field(*this, p, ROW(sbMinerLaunchDelayRun),
          {.x = 152, .y = 384, .width = 89, .minimum = 0, .maximum = 100, .value = 1});
    field(*this, p, ROW(sbLoopOffset),
          {.x = 264, .y = 384, .width = 81, .minimum = 0, .maximum = 5000, .value = 1});
    gbLoopSettings = group(p, {.name = "gbLoopSettings",
                               .caption = " Loop Settings ",
                               .x = 376,
                               .y = 368,
                               .width = 209,
                               .height = 50});
    gbLoopSettings->setHint("Control the looping of the run command");
    rbUseAllFpgas =
        radio(gbLoopSettings, "rbUseAllFpgas", "Use All FPGAs", {.group = "5", .x = 8, .y = 22});
    rbUseAllFpgas->setHint("Set the number of FPGAs to use in the loop command");
    rbUseAllFpgas->setChecked(true);
    rbUseOneFpga = radio(gbLoopSettings, "rbUseOneFpga", "Use 1 FPGA",
                         {.group = "5", .x = 112, .y = 22, .width = 90});
    rbUseOneFpga->setHint("Uses No. FPGAs number for Rig Name variable");
    field(*this, p, ROW(edRigNameRun), {.x = 264, .y = 440, .width = 321});
    edRigNameRun->setHint("Used to name each CMD window");
    chkbSeperateFilesRun = check(p, "chkbSeperateFilesRun", "Separate Instances (with Loop)",
                                 {.x = 40, .y = 444, .width = 210});
    chkbSeperateFilesRun->setChecked(true);
    // The memo starts at 40 and is 1041 wide, so it ends at 1081, the right edge of tcPoolOrToken
    // (608 + 473).
    Memo3 = place(p->add<ui::Memo>("Memo3"), {.x = 40, .y = 488, .width = 1041, .height = 89});
    Memo3->font = {.name = "Courier New", .size = 16, .fixedPitch = true};
    Memo3->setAccessibleName("Command Preview");

    // Must be created before the TabItem7 and TabItem8 rows, because their `field` overload
    // reaches this control through the row's Pick.
    tcPoolOrToken = place(p->add<ui::TabControl>("tcPoolOrToken"),
                          {.x = 608, .y = 8, .width = 473, .height = 465});
    tcPoolOrToken->setAccessibleName("Pool or Token Configuration");
    field(*this, ROW(TabItem7));
    field(*this, ROW(TabItem8));

    // Unlike the captions `captionAbove` places, this label sits 17 above its combo box (16 to 33)
    // rather than 18.
    Label21 = label(TabItem7, {.name = "Label21",
                               .caption = "Choose a Pool Configuration (optional)",
                               .x = 16,
                               .y = 16,
                               .width = 409});
    cbChoosePoolConfig = combo(
        TabItem7, {.name = "cbChoosePoolConfig", .label = Label21, .x = 16, .y = 33, .width = 409});
    field(*this, TabItem7, ROW(edPoolURLRun), {.x = 16, .y = 112, .width = 409});
    field(*this, TabItem7, ROW(edPoolPortRun), {.x = 16, .y = 168, .width = 409});
    field(*this, TabItem7, ROW(edPoolRigNameRun), {.x = 16, .y = 224, .width = 409});
    field(*this, TabItem7, ROW(edPoolWalletRun), {.x = 16, .y = 280, .width = 409});

    Label45 = label(TabItem8, {.name = "Label45",
                               .caption = "Select Existing Token Config (optional)",
                               .x = 8,
                               .y = 8,
                               .width = 449});
    cbChooseTokenConfig = combo(
        TabItem8, {.name = "cbChooseTokenConfig", .label = Label45, .x = 8, .y = 33, .width = 449});
    field(*this, TabItem8, ROW(edTokenFileLocationRun), {.x = 8, .y = 88, .width = 449});
    field(*this, TabItem8, ROW(edTokenHostRun), {.x = 8, .y = 136, .width = 217});
    field(*this, TabItem8, ROW(edTokenRPCPortRun), {.x = 240, .y = 136, .width = 217});
    edTokenRPCPortRun->setHint(kPortHint);
    field(*this, TabItem8, ROW(edTokenContractRun), {.x = 8, .y = 190, .width = 449});
    field(*this, TabItem8, ROW(edTokenWalletRun), {.x = 8, .y = 246, .width = 449});
    field(*this, TabItem8, ROW(edTokenSosKeyRun), {.x = 8, .y = 302, .width = 449});
    field(*this, TabItem8, ROW(sbTokenGasPriceRun),
          {.x = 8, .y = 352, .width = 81, .minimum = 1, .maximum = 100, .value = 1});
    field(*this, TabItem8, ROW(sbTokenMaxGasPriceRun),
          {.x = 112, .y = 352, .width = 81, .minimum = 1, .maximum = 100, .value = 5});
    // A height of 34 together with wordWrap lets the caption take two lines, level with the
    // 23-high spin boxes beside it.
    field(*this, TabItem8, ROW(cbTokenGasBiddingRun),
          {.x = 217, .y = 342, .width = 90, .height = 34});
    cbTokenGasBiddingRun->wordWrap = true;
    field(*this, TabItem8, ROW(sbTokenBidTopRun),
          {.x = 320, .y = 352, .width = 81, .minimum = 0, .maximum = 100, .value = 1});
    field(*this, TabItem8, ROW(edChallengeFolderRun), {.x = 8, .y = 398, .width = 449});
}

void TForm1::buildConfigurationPage() {
    // Shown as "Save & Next", the name the table gives Button8.
    Button8 = button(TabItem2, {.name = "Button8",
                                .caption = "Save && Next",
                                .x = 40,
                                .y = 8,
                                .width = 209,
                                .height = 49});
    Panel1 = pagePanel(TabItem2, "Panel1");
    Control* p = Panel1;

    const ui::Label* configurations = label(p, {.name = "cbAddConfigChoseConfigLabel",
                                                .caption = "Edit Existing Configuration",
                                                .x = 40,
                                                .y = 15,
                                                .width = 545});
    cbAddConfigChoseConfig = combo(p, {.name = "cbAddConfigChoseConfig",
                                       .label = configurations,
                                       .x = 40,
                                       .y = 33,
                                       .width = 545});
    // The title is not a row, so it is made with `edit` and stored here, not through a member
    // pointer.
    ebConfigTitle =
        edit(p, "ebConfigTitle", "Configuration Title", {.x = 40, .y = 89, .width = 545});
    field(*this, p, ROW(ebBitstream), {.x = 40, .y = 137, .width = 505});
    // Each browse button is made right after its field, because `browse` reads that field's bounds
    // and name.
    Button1 = browse(p, "Button1", ebBitstream);
    field(*this, p, ROW(ebMiner), {.x = 40, .y = 185, .width = 505});
    Button2 = browse(p, "Button2", ebMiner);
    field(*this, p, ROW(ebNextJtTag), {.x = 40, .y = 233, .width = 505});
    Button3 = browse(p, "Button3", ebNextJtTag);
    field(*this, p, ROW(chkbSetVoltageSave), {.x = 40, .y = 276, .width = 100});
    // The voltage box starts at 148, just past the check box, which runs from 40 to 140.
    voltage(*this, p, ROW(sbSetVoltageValueSave), 148, 274);
    field(*this, p, ROW(ebMinerParams), {.x = 40, .y = 329, .width = 545});
    // The hint and the note beside it carry the same sentence, but the note shortens it to one
    // line.
    field(*this, p, ROW(sbNoFpgas),
          {.x = 40, .y = 377, .width = 89, .minimum = 0, .maximum = 100, .value = 1});
    sbNoFpgas->setHint(
        "Used to create the right number of miner instances, so set this to the total number of "
        "FPGAs you have");
    note(p, {.name = "sbNoFpgasNote",
             .caption = "Used to create the right number of miner instances",
             .x = 140,
             .y = 380,
             .width = 445,
             .height = 17});

    gbParamsLocationSave = group(p, {.name = "gbParamsLocationSave",
                                     .caption = " Location of Params ",
                                     .x = 40,
                                     .y = 416,
                                     .width = 545,
                                     .height = 76});
    field(*this, gbParamsLocationSave, ROW(rbConfSaveAfterMiner), {.group = "2", .x = 12, .y = 22});
    // Each of the two sample labels shows where the params go for the radio button on its left, 2
    // pixels lower than the button.
    label(gbParamsLocationSave, {.name = "rbConfSaveAfterMinerSample",
                                 .caption = "<miner><params><pool><wallet.... etc>",
                                 .x = 130,
                                 .y = 24,
                                 .width = 400});
    rbConfSaveAtTheEnd = radio(gbParamsLocationSave, "rbConfSaveAtTheEnd", "At the end",
                               {.group = "2", .x = 12, .y = 48});
    label(gbParamsLocationSave, {.name = "rbConfSaveAtTheEndSample",
                                 .caption = "<miner><pool><wallet.... etc><params>",
                                 .x = 130,
                                 .y = 50,
                                 .width = 400});

    field(*this, p, ROW(sbMinerDelaySave),
          {.x = 640, .y = 33, .width = 89, .minimum = 0, .maximum = 100, .value = 1});
    sbMinerDelaySave->setHint("If needed, this will add a delay between each niner launching");
    note(p, {.name = "sbMinerDelaySaveNote",
             .caption = "A master file is created to start each individual miner instance. Use "
                        "this setting to add a delay  in the loop",
             .x = 740,
             .y = 30,
             .width = 340,
             .height = 36});

    gbConfigType = group(p, {.name = "gbConfigType",
                             .caption = " Chose Config Type ",
                             .x = 640,
                             .y = 88,
                             .width = 440,
                             .height = 112});
    // Both configuration types share the group "Token", so only one of them can be checked.
    // rbHasPool starts checked.
    field(*this, gbConfigType, ROW(rbHasPool), {.group = "Token", .x = 12, .y = 22, .width = 200});
    rbHasPool->setChecked(true);
    label(gbConfigType, {.name = "rbHasPoolNote",
                         .caption = "For miner software that needs a pool URL, port etc",
                         .x = 32,
                         .y = 42,
                         .width = 400});
    field(*this, gbConfigType, ROW(rbHasToken), {.group = "Token", .x = 12, .y = 64, .width = 200});
    label(gbConfigType, {.name = "rbHasTokenNote",
                         .caption = "For miner software that has a token ini file",
                         .x = 32,
                         .y = 84,
                         .width = 400});

    gbRigname = group(p, {.name = "gbRigname",
                          .caption = " Rigname Settings (pool dependent) ",
                          .x = 640,
                          .y = 216,
                          .width = 440,
                          .height = 220});
    note(gbRigname,
         {.name = "gbRignameNote",
          .caption = "Used to create a unique rig name, where supported by the pool. %i% is added "
                     "to provide a unique rigname, for each miner instance.",
          .x = 12,
          .y = 22,
          .width = 416,
          .height = 34});
    field(*this, gbRigname, ROW(ebFpgaNames), {.x = 12, .y = 84, .width = 416});
    ebFpgaNames->setHint("Used to create a unique rig name where supported by the pool");
    // Unlike the run page's offset, which starts at 1, this one starts at 0.
    field(*this, gbRigname, ROW(sbLoopOffsetSave),
          {.x = 12, .y = 136, .width = 89, .minimum = 0, .maximum = 5000, .value = 0});
    sbLoopOffsetSave->setHint("If you have ");
    note(gbRigname, {.name = "sbLoopOffsetSaveNote",
                     .caption = "If you have 10 FPGAs on one PC, and 10 on another, set this to 10 "
                                "on the 2nd PC, so you get rignames 11 to 20",
                     .x = 12,
                     .y = 168,
                     .width = 416,
                     .height = 34});
}

void TForm1::buildPoolPage() {
    btnSavePoolData = button(TabItem3, {.name = "btnSavePoolData",
                                        .caption = "Save Data",
                                        .x = 40,
                                        .y = 8,
                                        .width = 209,
                                        .height = 49});
    Panel4 = pagePanel(TabItem3, "Panel4");
    Control* p = Panel4;

    lbPoolConfTitle = label(p, {.name = "lbPoolConfTitle",
                                .caption = "Select Existing Pool Config",
                                .x = 40,
                                .y = 15,
                                .width = 545});
    cbAddPoolChosePool = combo(
        p,
        {.name = "cbAddPoolChosePool", .label = lbPoolConfTitle, .x = 40, .y = 33, .width = 545});
    // The pool fields are spaced 56 apart (89, 145, 201 and so on), each with its caption 18 above
    // it.
    field(*this, p, ROW(ebPoolTitleSave), {.x = 40, .y = 89, .width = 545});
    field(*this, p, ROW(ebPoolURLSave), {.x = 40, .y = 145, .width = 545});
    field(*this, p, ROW(ebPoolPortSave), {.x = 40, .y = 201, .width = 545});
    ebPoolPortSave->setHint(kPortHint);
    // The two notes sit on the port field's line, stacked at y 196 and 214, to the right of the
    // 545-wide field.
    note(p, {.name = "ebPoolPortSaveNote1",
             .caption = "Add a space in front of the port for <pool url><space><port> ",
             .x = 600,
             .y = 196,
             .width = 480,
             .height = 17});
    note(p, {.name = "ebPoolPortSaveNote2",
             .caption = "For <pool url>.<port> enter .<port>",
             .x = 600,
             .y = 214,
             .width = 480,
             .height = 17});
    field(*this, p, ROW(ebPoolWalletSave), {.x = 40, .y = 257, .width = 545});
    field(*this, p, ROW(ebPoolRignameSave), {.x = 40, .y = 313, .width = 545});
    note(p, {.name = "ebPoolRignameSaveNote",
             .caption = "Used for unique rig naming, where a pool allows it. %i% is added to the "
                        "name and this takes the BCU number (from the launch loop) and adds it to "
                        "the name. So if you add  .Rig that will show as Rig1...Rig2...Rig3 etc",
             .x = 40,
             .y = 344,
             .width = 545,
             .height = 51});
}

void TForm1::buildTokenPage() {
    Button7 = button(
        TabItem11,
        {.name = "Button7", .caption = "Save Data", .x = 40, .y = 8, .width = 209, .height = 49});
    Panel9 = pagePanel(TabItem11, "Panel9");
    Control* p = Panel9;

    Label31 = label(p, {.name = "Label31",
                        .caption = "Select Existing Token Config",
                        .x = 40,
                        .y = 15,
                        .width = 545});
    cbSelectTokenSave =
        combo(p, {.name = "cbSelectTokenSave", .label = Label31, .x = 40, .y = 33, .width = 545});
    field(*this, p, ROW(edTokenTitleSave), {.x = 40, .y = 89, .width = 545});
    field(*this, p, ROW(edTokenFileLocationSave), {.x = 40, .y = 137, .width = 505});
    // The file field is 505 wide, leaving room for the 34-wide button at 551 that ends at 585.
    btnFindTokenFile = browse(p, "btnFindTokenFile", edTokenFileLocationSave);

    // Each value with its search string beside it.
    field(*this, p, ROW(edTokenHostSave), {.x = 40, .y = 185, .width = 330});
    // Each search field comes right after the value it finds, because `search` reads that value's
    // control to name itself.
    search(*this, p, ROW(edTokenHostSearchSave), 400, 185);
    field(*this, p, ROW(edTokenRPCPortSave), {.x = 40, .y = 233, .width = 330});
    search(*this, p, ROW(edTokenPortSearchSave), 400, 233);
    field(*this, p, ROW(edTokenWalletSave), {.x = 40, .y = 281, .width = 330});
    search(*this, p, ROW(edTokenMinerSearchSave), 400, 281);
    field(*this, p, ROW(edTokenContractSave), {.x = 40, .y = 329, .width = 330});
    search(*this, p, ROW(edTokenContractSearchSave), 400, 329);
    field(*this, p, ROW(edTokenSoloKeySave), {.x = 40, .y = 377, .width = 330});
    search(*this, p, ROW(edTokenSoloKeySearchSave), 400, 377);
    // Gives the port hint to the RPC port field and three of the search strings.
    for (ui::Edit* hinted : {edTokenRPCPortSave, edTokenPortSearchSave, edTokenContractSearchSave,
                             edTokenSoloKeySearchSave}) {
        hinted->setHint(kPortHint);
    }

    field(*this, p, ROW(sbTokenGasPriceSave),
          {.x = 640, .y = 185, .width = 89, .minimum = 1, .maximum = 100, .value = 5});
    search(*this, p, ROW(edTokenGasPriceSearchSave), 780, 185);
    // Placed at y 235, two pixels lower than its search field at 233, to line the check box up
    // with the edit.
    field(*this, p, ROW(CheckBox1), {.x = 640, .y = 235, .width = 130});
    search(*this, p, ROW(edTokenGasPriceBiddingSearchSave), 780, 233);
    field(*this, p, ROW(sbTokenMaxGasPriceSave),
          {.x = 640, .y = 281, .width = 89, .minimum = 1, .maximum = 100, .value = 5});
    search(*this, p, ROW(edTokenMaxGasPriceSearchSave), 780, 281);
    field(*this, p, ROW(sbTokenGasPriceBidTopSave),
          {.x = 640, .y = 329, .width = 89, .minimum = 0, .maximum = 100, .value = 0});
    search(*this, p, ROW(edTokenGasPriceBidTopSearchSave), 780, 329);

    field(*this, p, ROW(edTokenChallengeFolderSave), {.x = 40, .y = 441, .width = 505});
    Button6 = browse(p, "Button6", edTokenChallengeFolderSave);
    // The search field stands at 640 because the challenge field and its browse button take up the
    // space up to 585.
    search(*this, p, ROW(edTokenChallengeFolderSearchSave), 640, 441);
    edTokenChallengeFolderSearchSave->setHint(kPortHint);
}

void TForm1::buildOutputPage() {
    // The only main button 42 high; the others are 49.
    Button5 = button(TabItem4, {.name = "Button5",
                                .caption = "Launch Master File",
                                .x = 40,
                                .y = 8,
                                .width = 209,
                                .height = 42});
    Panel3 = pagePanel(TabItem4, "Panel3");
    // The tab control is 570 high, which fits within the panel's 585.
    TabControl2 = place(Panel3->add<ui::TabControl>("TabControl2"),
                        {.x = 40, .y = 0, .width = 1041, .height = 570});
    // The scripts take the width the window has: on a screen too small for the page, Tab into
    // them and on to their tabs moves the page no further sideways than it opens.
    for (ui::Control* spanning :
         std::initializer_list<ui::Control*>{TabItem4, Panel3, TabControl2}) {
        spanning->narrowsWithParent = true;
    }
    TabControl2->setAccessibleName("Generated Scripts");
    // Only the "Master File" tab is made here.
    TabItem6 = TabControl2->addTab("TabItem6", "Master File");
    Memo1 = TabItem6->add<ui::Memo>("Memo1");
    // The memo fills its tab, so it needs no bounds of its own.
    Memo1->fillParent = true;
    Memo1->font = {.name = "Courier New", .fixedPitch = true};
}

void TForm1::buildAboutPage() {
    // The About page has no main button, so its panel fills the whole page from y 0 and does not
    // use `pagePanel`.
    Panel5 =
        place(TabItem5->add<ui::Panel>("Panel5"), {.x = 0, .y = 0, .width = 1125, .height = 675});
    // Centred in the 1125 by 675 page: x = (1125 - 1061) / 2 = 32 and y = (675 - 577) / 2 = 49.
    Memo2 = place(Panel5->add<ui::Memo>("Memo2"),
                  {.x = (1125 - 1061) / 2, .y = (675 - 577) / 2, .width = 1061, .height = 577});
    Memo2->font = {.name = "", .size = 14};
    Memo2->centred = true;
    // The text can be read but not edited.
    Memo2->setReadOnly(true);
    Memo2->setAccessibleName("About Morvane");
    // On a screen too small for the page the text stays centred in the width the window has,
    // and is read without scrolling sideways.
    for (ui::Control* spanning : std::initializer_list<ui::Control*>{TabItem5, Panel5, Memo2}) {
        spanning->narrowsWithParent = true;
    }
    // Each string is one line of the memo, and an empty string gives a blank line.
    Memo2->setLines({
        "",
        "Thanks for checking out this utility.",
        "",
        "You are free to use this tool as you wish. If you can produce bitstreams, or hold private "
        "ones, please consider sharing them with the developers in appreciation.",
        "",
        "If you run into problems, contact us through the project's issue tracker.",
        "",
        "Happy Mining",
        "The Morvane developers",
        "",
        "",
        "If this tool is useful to you, please consider a donation to the project; the project's "
        "page says how.",
    });
}

}  // namespace morvane
