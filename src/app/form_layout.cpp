// The window description: every control of the six pages with its design values and the name a
// screen reader announces it by.
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/records.h"
#include "app/unit1.h"
#include "morvane_version.h"

namespace morvane {

namespace {

using ui::Control;
namespace configuration = records::configuration;
namespace pool = records::pool;
namespace token = records::token;

constexpr int kEditHeight = 23;
constexpr int kLabelHeight = 17;
constexpr int kLabelAbove = 18;  // a field's caption stands this far above it

// Where a control stands in its parent.
template <typename T>
T* place(T* control, ui::Rect bounds) {
    control->bounds = bounds;
    return control;
}

// The design values of each kind of control. A value without a default must be given: leaving
// it out draws a warning.
struct LabelDesign {
    std::string name;
    std::string_view caption;
    int x;
    int y;
    int width = 300;
    int height = kLabelHeight;
};

struct EditDesign {
    std::string name;
    std::string_view label{};  // the caption above the field; none where empty
    int x;
    int y;
    int width;
};

struct SpinDesign {
    std::string name;
    std::string_view label{};  // the caption above the field; none where empty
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

struct CheckDesign {
    std::string name;
    std::string_view caption;
    int x;
    int y;
    int width = 180;
    int height = 19;
};

struct RadioDesign {
    std::string name;
    std::string group;  // checking a button unchecks the others of its group name
    std::string_view caption;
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

ui::Label* label(Control* parent, LabelDesign design) {
    auto* l = place(parent->add<ui::Label>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    l->setCaption(design.caption);
    return l;
}

// A field is announced by the text of its label.
template <typename T>
T* namedAfter(T* field, const ui::Label& label) {
    field->setAccessibleName(ui::shownCaption(label.caption()));
    return field;
}

// A note of several lines, wrapped to its width.
ui::Label* note(Control* parent, LabelDesign design) {
    ui::Label* l = label(parent, std::move(design));
    l->wordWrap = true;
    return l;
}

// An edit box with its caption above it.
ui::Edit* edit(Control* parent, EditDesign design) {
    const ui::Label* caption = nullptr;
    if (!design.label.empty()) {
        caption = label(parent, {.name = design.name + "Label",
                                 .caption = design.label,
                                 .x = design.x,
                                 .y = design.y - kLabelAbove,
                                 .width = design.width});
    }
    auto* field = place(parent->add<ui::Edit>(std::move(design.name)),
                        {design.x, design.y, design.width, kEditHeight});
    return caption ? namedAfter(field, *caption) : field;
}

// A spin box with its caption above it, a little wider than the box.
ui::SpinBox* spin(Control* parent, SpinDesign design) {
    const ui::Label* caption = nullptr;
    if (!design.label.empty()) {
        caption = label(parent, {.name = design.name + "Label",
                                 .caption = design.label,
                                 .x = design.x,
                                 .y = design.y - kLabelAbove,
                                 .width = design.width + 40});
    }
    auto* field =
        place(parent->add<ui::SpinBox>(std::move(design.name), design.minimum, design.maximum,
                                       design.step, design.decimals, design.value),
              {design.x, design.y, design.width, kEditHeight});
    return caption ? namedAfter(field, *caption) : field;
}

// The voltage's spin box of either page, from 0.68 to 0.85 V in steps of 0.01. It stands beside
// "Set Voltage?" with no label of its own, so a screen reader names it after its setting.
ui::SpinBox* voltage(Control* parent, std::string name, int x, int y) {
    ui::SpinBox* box = spin(parent, {.name = std::move(name),
                                     .x = x,
                                     .y = y,
                                     .width = 100,
                                     .minimum = 0.68,
                                     .maximum = 0.85,
                                     .value = 0.75,
                                     .decimals = 2,
                                     .step = 0.01});
    box->setAccessibleName(configuration::row("Voltage").key);
    return box;
}

ui::ComboBox* combo(Control* parent, ComboDesign design) {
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
    ui::Button* b = button(parent, {.name = std::move(name),
                                    .caption = "...",
                                    .x = field->bounds.x + field->bounds.width + 6,
                                    .y = field->bounds.y - 1,
                                    .width = 34,
                                    .height = kEditHeight + 2});
    b->setAccessibleName("Browse for " + ui::accessibleName(*field));
    return b;
}

struct SearchDesign {
    std::string name;
    const Control* setting;  // the field of the setting it finds the line of
    std::string_view text;   // what it shows at start-up
    int x;
    int y;
};

// A search string, 185 wide, with its caption "Search String" above it; as every search string
// has that caption, it is announced by its setting.
ui::Edit* search(Control* parent, SearchDesign design) {
    ui::Edit* field = edit(parent, {.name = std::move(design.name),
                                    .label = "Search String",
                                    .x = design.x,
                                    .y = design.y,
                                    .width = 185});
    field->setText(design.text);
    field->setAccessibleName("Search String for " + ui::accessibleName(*design.setting));
    return field;
}

ui::CheckBox* check(Control* parent, CheckDesign design) {
    auto* c = place(parent->add<ui::CheckBox>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    c->setCaption(design.caption);
    return c;
}

ui::RadioButton* radio(Control* parent, RadioDesign design) {
    auto* r = place(parent->add<ui::RadioButton>(std::move(design.name), std::move(design.group)),
                    {design.x, design.y, design.width, 19});
    r->setCaption(design.caption);
    return r;
}

ui::GroupBox* group(Control* parent, GroupDesign design) {
    auto* g = place(parent->add<ui::GroupBox>(std::move(design.name)),
                    {design.x, design.y, design.width, design.height});
    g->setCaption(design.caption);
    return g;
}

// Pages 0 to 4 share one layout: a band 90 high holding the main button, and a panel below.
ui::Panel* pagePanel(ui::TabPage* page, std::string name) {
    return place(page->add<ui::Panel>(std::move(name)),
                 {.x = 0, .y = 90, .width = 1125, .height = 585});
}

const char* const kPortHint =
    "This will join directly to the pool URL, for example:\r\n"
    "Port 3333 gives mypool.example.com3333\r\n"
    "Port \" 3333\" (a blank in front) gives mypool.example.com 3333\r\n"
    "Port :3333 gives mypool.example.com:3333";

}  // namespace

TForm1::TForm1(ui::Platform& platform)
    : ui::Window("Form1"), platform_(platform), store_(platform.files(), platform.codePages()) {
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

    TabControl1 = place(add<ui::TabControl>("TabControl1", ui::Kind::PageControl),
                        {.x = 0, .y = 0, .width = 1125, .height = 675});
    TabItem1 = TabControl1->addTab("TabItem1", "Load Bitstream && Pool");
    TabItem2 = TabControl1->addTab("TabItem2", "Add Configuration");
    TabItem3 = TabControl1->addTab("TabItem3", "Add Pool");
    TabItem11 = TabControl1->addTab("TabItem11", "Add Token");
    TabItem4 = TabControl1->addTab("TabItem4", "View Output");
    TabItem5 = TabControl1->addTab("TabItem5", "About");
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
    Button4 = button(TabItem1, {.name = "Button4",
                                .caption = "Launch Miner",
                                .x = 40,
                                .y = 8,
                                .width = 209,
                                .height = 49});
    Panel2 = pagePanel(TabItem1, "Panel2");
    Control* p = Panel2;

    const ui::Label* configurations = label(p, {.name = "cbBitstreamsLabel",
                                                .caption = "Choose a Configuration",
                                                .x = 40,
                                                .y = 49 - kLabelAbove,
                                                .width = 545});
    cbBitstreams =
        combo(p, {.name = "cbBitstreams", .label = configurations, .x = 40, .y = 49, .width = 545});
    edBitstreamRun = edit(p, {.name = "edBitstreamRun",
                              .label = configuration::row("Bitstream").runLabel,
                              .x = 40,
                              .y = 96,
                              .width = 545});
    edMinerRun = edit(p, {.name = "edMinerRun",
                          .label = configuration::row("Miner").runLabel,
                          .x = 40,
                          .y = 144,
                          .width = 545});
    edMinerParamsRun = edit(p, {.name = "edMinerParamsRun",
                                .label = configuration::row("Miner Params").runLabel,
                                .x = 40,
                                .y = 192,
                                .width = 305});
    gbParamsLocationRun = group(p, {.name = "gbParamsLocationRun",
                                    .caption = " Location of Params ",
                                    .x = 376,
                                    .y = 176,
                                    .width = 209,
                                    .height = 46});
    rbParamsAfterMinerRun = radio(
        gbParamsLocationRun,
        {.name = "rbParamsAfterMinerRun", .group = "1", .caption = "After Miner", .x = 8, .y = 19});
    RadioButton2 = radio(gbParamsLocationRun, {.name = "RadioButton2",
                                               .group = "1",
                                               .caption = "At the end",
                                               .x = 112,
                                               .y = 19,
                                               .width = 90});
    rbParamsAfterMinerRun->setChecked(true);
    edJTagRun = edit(p, {.name = "edJTagRun",
                         .label = configuration::row("NextJTag Location").runLabel,
                         .x = 40,
                         .y = 256,
                         .width = 305});
    chkbxLoadBitstream = check(p, {.name = "chkbxLoadBitstream",
                                   .caption = "Load Bitstream?",
                                   .x = 384,
                                   .y = 252,
                                   .width = 200});
    chkbSetVoltageRun = check(p, {.name = "chkbSetVoltageRun",
                                  .caption = configuration::row("Set Voltage").runLabel,
                                  .x = 386,
                                  .y = 283,
                                  .width = 94});
    sbSetVoltageValueRun = voltage(p, "sbSetVoltageValueRun", 484, 280);
    SpinBox1 = spin(p, {.name = "SpinBox1",
                        .label = configuration::row("Number BCUs").runLabel,
                        .x = 40,
                        .y = 384,
                        .width = 89,
                        .minimum = 0,
                        .maximum = 100,
                        .value = 1});
    sbMinerLaunchDelayRun = spin(p, {.name = "sbMinerLaunchDelayRun",
                                     .label = configuration::row("Miner Launch Delay").runLabel,
                                     .x = 152,
                                     .y = 384,
                                     .width = 89,
                                     .minimum = 0,
                                     .maximum = 100,
                                     .value = 1});
    sbLoopOffset = spin(p, {.name = "sbLoopOffset",
                            .label = configuration::row("Rigname Offset").runLabel,
                            .x = 264,
                            .y = 384,
                            .width = 81,
                            .minimum = 0,
                            .maximum = 5000,
                            .value = 1});
    gbLoopSettings = group(p, {.name = "gbLoopSettings",
                               .caption = " Loop Settings ",
                               .x = 376,
                               .y = 368,
                               .width = 209,
                               .height = 50});
    gbLoopSettings->setHint("Control the looping of the run command");
    rbUseAllFpgas =
        radio(gbLoopSettings,
              {.name = "rbUseAllFpgas", .group = "5", .caption = "Use All FPGAs", .x = 8, .y = 22});
    rbUseAllFpgas->setHint("Set the number of FPGAs to use in the loop command");
    rbUseAllFpgas->setChecked(true);
    rbUseOneFpga = radio(gbLoopSettings, {.name = "rbUseOneFpga",
                                          .group = "5",
                                          .caption = "Use 1 FPGA",
                                          .x = 112,
                                          .y = 22,
                                          .width = 90});
    rbUseOneFpga->setHint("Uses No. FPGAs number for Rig Name variable");
    edRigNameRun = edit(p, {.name = "edRigNameRun",
                            .label = configuration::row("FPGA Name Prefix").runLabel,
                            .x = 264,
                            .y = 440,
                            .width = 321});
    edRigNameRun->setHint("Used to name each CMD window");
    chkbSeperateFilesRun = check(p, {.name = "chkbSeperateFilesRun",
                                     .caption = "Separate Instances (with Loop)",
                                     .x = 40,
                                     .y = 444,
                                     .width = 210});
    chkbSeperateFilesRun->setChecked(true);
    Memo3 = place(p->add<ui::Memo>("Memo3"), {.x = 40, .y = 488, .width = 1041, .height = 89});
    Memo3->font = {.name = "Courier New", .size = 16, .fixedPitch = true};
    Memo3->setAccessibleName("Command Preview");

    tcPoolOrToken = place(p->add<ui::TabControl>("tcPoolOrToken"),
                          {.x = 608, .y = 8, .width = 473, .height = 465});
    tcPoolOrToken->setAccessibleName("Pool or Token Configuration");
    TabItem7 = tcPoolOrToken->addTab("TabItem7", "Using Pool");
    TabItem8 = tcPoolOrToken->addTab("TabItem8", "Using Token");

    Label21 = label(TabItem7, {.name = "Label21",
                               .caption = "Choose a Pool Configuration (optional)",
                               .x = 16,
                               .y = 16,
                               .width = 409});
    cbChoosePoolConfig = combo(
        TabItem7, {.name = "cbChoosePoolConfig", .label = Label21, .x = 16, .y = 33, .width = 409});
    edPoolURLRun = edit(TabItem7, {.name = "edPoolURLRun",
                                   .label = pool::row("Pool URL").runLabel,
                                   .x = 16,
                                   .y = 112,
                                   .width = 409});
    edPoolPortRun = edit(TabItem7, {.name = "edPoolPortRun",
                                    .label = pool::row("Pool Port").runLabel,
                                    .x = 16,
                                    .y = 168,
                                    .width = 409});
    edPoolRigNameRun = edit(TabItem7, {.name = "edPoolRigNameRun",
                                       .label = pool::row("Pool Rig Name").runLabel,
                                       .x = 16,
                                       .y = 224,
                                       .width = 409});
    edPoolWalletRun = edit(TabItem7, {.name = "edPoolWalletRun",
                                      .label = pool::row("Pool Wallet").runLabel,
                                      .x = 16,
                                      .y = 280,
                                      .width = 409});

    Label45 = label(TabItem8, {.name = "Label45",
                               .caption = "Select Existing Token Config (optional)",
                               .x = 8,
                               .y = 8,
                               .width = 449});
    cbChooseTokenConfig = combo(
        TabItem8, {.name = "cbChooseTokenConfig", .label = Label45, .x = 8, .y = 33, .width = 449});
    edTokenFileLocationRun = edit(TabItem8, {.name = "edTokenFileLocationRun",
                                             .label = token::row("Token File Location").runLabel,
                                             .x = 8,
                                             .y = 88,
                                             .width = 449});
    edTokenHostRun = edit(TabItem8, {.name = "edTokenHostRun",
                                     .label = token::row("TokenHost").runLabel,
                                     .x = 8,
                                     .y = 136,
                                     .width = 217});
    edTokenRPCPortRun = edit(TabItem8, {.name = "edTokenRPCPortRun",
                                        .label = token::row("TokenRPCPort").runLabel,
                                        .x = 240,
                                        .y = 136,
                                        .width = 217});
    edTokenRPCPortRun->setHint(kPortHint);
    edTokenContractRun = edit(TabItem8, {.name = "edTokenContractRun",
                                         .label = token::row("TokenContract").runLabel,
                                         .x = 8,
                                         .y = 190,
                                         .width = 449});
    edTokenWalletRun = edit(TabItem8, {.name = "edTokenWalletRun",
                                       .label = token::row("TokenWallet").runLabel,
                                       .x = 8,
                                       .y = 246,
                                       .width = 449});
    edTokenSosKeyRun = edit(TabItem8, {.name = "edTokenSosKeyRun",
                                       .label = token::row("TokenSoloKey").runLabel,
                                       .x = 8,
                                       .y = 302,
                                       .width = 449});
    sbTokenGasPriceRun = spin(TabItem8, {.name = "sbTokenGasPriceRun",
                                         .label = token::row("TokenGasPrice").runLabel,
                                         .x = 8,
                                         .y = 352,
                                         .width = 81,
                                         .minimum = 1,
                                         .maximum = 100,
                                         .value = 1});
    sbTokenMaxGasPriceRun = spin(TabItem8, {.name = "sbTokenMaxGasPriceRun",
                                            .label = token::row("TokenMaxGasPrice").runLabel,
                                            .x = 112,
                                            .y = 352,
                                            .width = 81,
                                            .minimum = 1,
                                            .maximum = 100,
                                            .value = 5});
    cbTokenGasBiddingRun = check(TabItem8, {.name = "cbTokenGasBiddingRun",
                                            .caption = token::row("TokenGasPriceBidding").runLabel,
                                            .x = 217,
                                            .y = 342,
                                            .width = 90,
                                            .height = 34});
    cbTokenGasBiddingRun->wordWrap = true;
    sbTokenBidTopRun = spin(TabItem8, {.name = "sbTokenBidTopRun",
                                       .label = token::row("TokenBidTop").runLabel,
                                       .x = 320,
                                       .y = 352,
                                       .width = 81,
                                       .minimum = 0,
                                       .maximum = 100,
                                       .value = 1});
    edChallengeFolderRun = edit(TabItem8, {.name = "edChallengeFolderRun",
                                           .label = token::row("TokenChallangeFolder").runLabel,
                                           .x = 8,
                                           .y = 398,
                                           .width = 449});
}

void TForm1::buildConfigurationPage() {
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
    ebConfigTitle = edit(
        p,
        {.name = "ebConfigTitle", .label = "Configuration Title", .x = 40, .y = 89, .width = 545});
    ebBitstream = edit(p, {.name = "ebBitstream",
                           .label = configuration::row("Bitstream").label,
                           .x = 40,
                           .y = 137,
                           .width = 505});
    Button1 = browse(p, "Button1", ebBitstream);
    ebMiner = edit(p, {.name = "ebMiner",
                       .label = configuration::row("Miner").label,
                       .x = 40,
                       .y = 185,
                       .width = 505});
    Button2 = browse(p, "Button2", ebMiner);
    ebNextJtTag = edit(p, {.name = "ebNextJtTag",
                           .label = configuration::row("NextJTag Location").label,
                           .x = 40,
                           .y = 233,
                           .width = 505});
    Button3 = browse(p, "Button3", ebNextJtTag);
    chkbSetVoltageSave = check(p, {.name = "chkbSetVoltageSave",
                                   .caption = configuration::row("Set Voltage").label,
                                   .x = 40,
                                   .y = 276,
                                   .width = 100});
    sbSetVoltageValueSave = voltage(p, "sbSetVoltageValueSave", 148, 274);
    ebMinerParams = edit(p, {.name = "ebMinerParams",
                             .label = configuration::row("Miner Params").label,
                             .x = 40,
                             .y = 329,
                             .width = 545});
    sbNoFpgas = spin(p, {.name = "sbNoFpgas",
                         .label = configuration::row("Number BCUs").label,
                         .x = 40,
                         .y = 377,
                         .width = 89,
                         .minimum = 0,
                         .maximum = 100,
                         .value = 1});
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
    rbConfSaveAfterMiner = radio(
        gbParamsLocationSave,
        {.name = "rbConfSaveAfterMiner", .group = "2", .caption = "After Miner", .x = 12, .y = 22});
    label(gbParamsLocationSave, {.name = "rbConfSaveAfterMinerSample",
                                 .caption = "<miner><params><pool><wallet.... etc>",
                                 .x = 130,
                                 .y = 24,
                                 .width = 400});
    rbConfSaveAtTheEnd = radio(
        gbParamsLocationSave,
        {.name = "rbConfSaveAtTheEnd", .group = "2", .caption = "At the end", .x = 12, .y = 48});
    label(gbParamsLocationSave, {.name = "rbConfSaveAtTheEndSample",
                                 .caption = "<miner><pool><wallet.... etc><params>",
                                 .x = 130,
                                 .y = 50,
                                 .width = 400});

    sbMinerDelaySave = spin(p, {.name = "sbMinerDelaySave",
                                .label = configuration::row("Miner Launch Delay").label,
                                .x = 640,
                                .y = 33,
                                .width = 89,
                                .minimum = 0,
                                .maximum = 100,
                                .value = 1});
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
    rbHasPool = radio(gbConfigType, {.name = "rbHasPool",
                                     .group = "Token",
                                     .caption = "Has Pool Config",
                                     .x = 12,
                                     .y = 22,
                                     .width = 200});
    rbHasPool->setChecked(true);
    label(gbConfigType, {.name = "rbHasPoolNote",
                         .caption = "For miner software that needs a pool URL, port etc",
                         .x = 32,
                         .y = 42,
                         .width = 400});
    rbHasToken = radio(gbConfigType, {.name = "rbHasToken",
                                      .group = "Token",
                                      .caption = "Has Token Config",
                                      .x = 12,
                                      .y = 64,
                                      .width = 200});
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
    ebFpgaNames = edit(gbRigname, {.name = "ebFpgaNames",
                                   .label = configuration::row("FPGA Name Prefix").label,
                                   .x = 12,
                                   .y = 84,
                                   .width = 416});
    ebFpgaNames->setHint("Used to create a unique rig name where supported by the pool");
    sbLoopOffsetSave = spin(gbRigname, {.name = "sbLoopOffsetSave",
                                        .label = configuration::row("Rigname Offset").label,
                                        .x = 12,
                                        .y = 136,
                                        .width = 89,
                                        .minimum = 0,
                                        .maximum = 5000,
                                        .value = 0});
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
    ebPoolTitleSave = edit(p, {.name = "ebPoolTitleSave",
                               .label = pool::row("Config Title").label,
                               .x = 40,
                               .y = 89,
                               .width = 545});
    ebPoolURLSave = edit(p, {.name = "ebPoolURLSave",
                             .label = pool::row("Pool URL").label,
                             .x = 40,
                             .y = 145,
                             .width = 545});
    ebPoolPortSave = edit(p, {.name = "ebPoolPortSave",
                              .label = pool::row("Pool Port").label,
                              .x = 40,
                              .y = 201,
                              .width = 545});
    ebPoolPortSave->setHint(kPortHint);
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
    ebPoolWalletSave = edit(p, {.name = "ebPoolWalletSave",
                                .label = pool::row("Pool Wallet").label,
                                .x = 40,
                                .y = 257,
                                .width = 545});
    ebPoolRignameSave = edit(p, {.name = "ebPoolRignameSave",
                                 .label = pool::row("Pool Rig Name").label,
                                 .x = 40,
                                 .y = 313,
                                 .width = 545});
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
    edTokenTitleSave = edit(p, {.name = "edTokenTitleSave",
                                .label = token::row("Config Title").label,
                                .x = 40,
                                .y = 89,
                                .width = 545});
    edTokenFileLocationSave = edit(p, {.name = "edTokenFileLocationSave",
                                       .label = token::row("Token File Location").label,
                                       .x = 40,
                                       .y = 137,
                                       .width = 505});
    btnFindTokenFile = browse(p, "btnFindTokenFile", edTokenFileLocationSave);

    // Each value with its search string beside it.
    edTokenHostSave = edit(p, {.name = "edTokenHostSave",
                               .label = token::row("TokenHost").label,
                               .x = 40,
                               .y = 185,
                               .width = 330});
    edTokenHostSearchSave = search(p, {.name = "edTokenHostSearchSave",
                                       .setting = edTokenHostSave,
                                       .text = token::row("TokenHostSearch").defaultSearch,
                                       .x = 400,
                                       .y = 185});
    edTokenRPCPortSave = edit(p, {.name = "edTokenRPCPortSave",
                                  .label = token::row("TokenRPCPort").label,
                                  .x = 40,
                                  .y = 233,
                                  .width = 330});
    edTokenPortSearchSave = search(p, {.name = "edTokenPortSearchSave",
                                       .setting = edTokenRPCPortSave,
                                       .text = token::row("TokenRPCPortSearch").defaultSearch,
                                       .x = 400,
                                       .y = 233});
    edTokenWalletSave = edit(p, {.name = "edTokenWalletSave",
                                 .label = token::row("TokenWallet").label,
                                 .x = 40,
                                 .y = 281,
                                 .width = 330});
    edTokenMinerSearchSave = search(p, {.name = "edTokenMinerSearchSave",
                                        .setting = edTokenWalletSave,
                                        .text = token::row("TokenWalletSearch").defaultSearch,
                                        .x = 400,
                                        .y = 281});
    edTokenContractSave = edit(p, {.name = "edTokenContractSave",
                                   .label = token::row("TokenContract").label,
                                   .x = 40,
                                   .y = 329,
                                   .width = 330});
    edTokenContractSearchSave = search(p, {.name = "edTokenContractSearchSave",
                                           .setting = edTokenContractSave,
                                           .text = token::row("TokenContractSearch").defaultSearch,
                                           .x = 400,
                                           .y = 329});
    edTokenSoloKeySave = edit(p, {.name = "edTokenSoloKeySave",
                                  .label = token::row("TokenSoloKey").label,
                                  .x = 40,
                                  .y = 377,
                                  .width = 330});
    edTokenSoloKeySearchSave = search(p, {.name = "edTokenSoloKeySearchSave",
                                          .setting = edTokenSoloKeySave,
                                          .text = token::row("TokenSoloKeySearch").defaultSearch,
                                          .x = 400,
                                          .y = 377});
    for (ui::Edit* hinted : {edTokenRPCPortSave, edTokenPortSearchSave, edTokenContractSearchSave,
                             edTokenSoloKeySearchSave}) {
        hinted->setHint(kPortHint);
    }

    sbTokenGasPriceSave = spin(p, {.name = "sbTokenGasPriceSave",
                                   .label = token::row("TokenGasPrice").label,
                                   .x = 640,
                                   .y = 185,
                                   .width = 89,
                                   .minimum = 1,
                                   .maximum = 100,
                                   .value = 5});
    edTokenGasPriceSearchSave = search(p, {.name = "edTokenGasPriceSearchSave",
                                           .setting = sbTokenGasPriceSave,
                                           .text = token::row("TokenGasPriceSearch").defaultSearch,
                                           .x = 780,
                                           .y = 185});
    CheckBox1 = check(p, {.name = "CheckBox1",
                          .caption = token::row("TokenGasPriceBidding").label,
                          .x = 640,
                          .y = 235,
                          .width = 130});
    edTokenGasPriceBiddingSearchSave =
        search(p, {.name = "edTokenGasPriceBiddingSearchSave",
                   .setting = CheckBox1,
                   .text = token::row("TokenGasPriceBiddingSearch").defaultSearch,
                   .x = 780,
                   .y = 233});
    sbTokenMaxGasPriceSave = spin(p, {.name = "sbTokenMaxGasPriceSave",
                                      .label = token::row("TokenMaxGasPrice").label,
                                      .x = 640,
                                      .y = 281,
                                      .width = 89,
                                      .minimum = 1,
                                      .maximum = 100,
                                      .value = 5});
    edTokenMaxGasPriceSearchSave =
        search(p, {.name = "edTokenMaxGasPriceSearchSave",
                   .setting = sbTokenMaxGasPriceSave,
                   .text = token::row("TokenMaxGasPriceSearch").defaultSearch,
                   .x = 780,
                   .y = 281});
    sbTokenGasPriceBidTopSave = spin(p, {.name = "sbTokenGasPriceBidTopSave",
                                         .label = token::row("TokenBidTop").label,
                                         .x = 640,
                                         .y = 329,
                                         .width = 89,
                                         .minimum = 0,
                                         .maximum = 100,
                                         .value = 0});
    edTokenGasPriceBidTopSearchSave =
        search(p, {.name = "edTokenGasPriceBidTopSearchSave",
                   .setting = sbTokenGasPriceBidTopSave,
                   .text = token::row("TokenBidTopSearch").defaultSearch,
                   .x = 780,
                   .y = 329});

    edTokenChallengeFolderSave = edit(p, {.name = "edTokenChallengeFolderSave",
                                          .label = token::row("TokenChallangeFolder").label,
                                          .x = 40,
                                          .y = 441,
                                          .width = 505});
    Button6 = browse(p, "Button6", edTokenChallengeFolderSave);
    edTokenChallengeFolderSearchSave =
        search(p, {.name = "edTokenChallengeFolderSearchSave",
                   .setting = edTokenChallengeFolderSave,
                   .text = token::row("TokenChallangeFolderSearch").defaultSearch,
                   .x = 640,
                   .y = 441});
    edTokenChallengeFolderSearchSave->setHint(kPortHint);
}

void TForm1::buildOutputPage() {
    Button5 = button(TabItem4, {.name = "Button5",
                                .caption = "Launch Master File",
                                .x = 40,
                                .y = 8,
                                .width = 209,
                                .height = 42});
    Panel3 = pagePanel(TabItem4, "Panel3");
    TabControl2 = place(Panel3->add<ui::TabControl>("TabControl2"),
                        {.x = 40, .y = 0, .width = 1041, .height = 570});
    // The scripts take the width the window has: on a screen too small for the page, Tab into
    // them and on to their tabs moves the page no further sideways than it opens.
    for (ui::Control* spanning :
         std::initializer_list<ui::Control*>{TabItem4, Panel3, TabControl2}) {
        spanning->narrowsWithParent = true;
    }
    TabControl2->setAccessibleName("Generated Scripts");
    TabItem6 = TabControl2->addTab("TabItem6", "Master File");
    Memo1 = TabItem6->add<ui::Memo>("Memo1");
    Memo1->fillParent = true;
    Memo1->font = {.name = "Courier New", .fixedPitch = true};
}

void TForm1::buildAboutPage() {
    Panel5 =
        place(TabItem5->add<ui::Panel>("Panel5"), {.x = 0, .y = 0, .width = 1125, .height = 675});
    Memo2 = place(Panel5->add<ui::Memo>("Memo2"),
                  {.x = (1125 - 1061) / 2, .y = (675 - 577) / 2, .width = 1061, .height = 577});
    Memo2->font = {.name = "", .size = 14};
    Memo2->centred = true;
    Memo2->readOnly = true;
    Memo2->setAccessibleName("About Morvane");
    // On a screen too small for the page the text stays centred in the width the window has,
    // and is read without scrolling sideways.
    for (ui::Control* spanning : std::initializer_list<ui::Control*>{TabItem5, Panel5, Memo2}) {
        spanning->narrowsWithParent = true;
    }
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
