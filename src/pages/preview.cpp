// The run page's preview: the miner start line of the single-window launch.
#include "app/records.h"
#include "app/unit1.h"

namespace morvane {

launch::StartLineParts TForm1::startLineParts(bool usePool) const {
    using namespace records;
    const auto text = [this](const Field& row) { return runText(row, *this); };
    return {.windowTitle = text(configuration::row("FPGA Name Prefix")),
            .miner = text(configuration::row("Miner")),
            .params = text(configuration::row("Miner Params")),
            .paramsAfterMiner = rbParamsAfterMinerRun->checked(),
            .usePool = usePool,
            .poolUrl = text(pool::row("Pool URL")),
            .poolPort = text(pool::row("Pool Port")),
            .wallet = text(pool::row("Pool Wallet")),
            .rigNameFormat = text(pool::row("Pool Rig Name"))};
}

void TForm1::ShowScript(Sender) {
    if (cbBitstreams->itemIndex() < 0) return;  // keeps the line of a configuration shown before
    // A chosen pool configuration gives the pool form, whichever tab is showing.
    const bool usePool = cbChoosePoolConfig->itemIndex() >= 0;
    Memo3->clear();
    Memo3->addLine(launch::directStartLine(startLineParts(usePool)));
}

}  // namespace morvane
