#include "workshops/failure_report.h"

#include "records/unit_of_work.h"

namespace workshops {

std::string unitOfWorkJournal(std::string_view windowName) {
    return "MOLVA\\XTWJ\\" + std::string(windowName) + ".jnl";
}

bool settleUnfinishedWrite(platform::Application& app, std::string_view journalPath) {
    auto outcome = records::InterruptedUnit::None;
    if (!platform::warnOnFailure(app, [&] { outcome = records::settleInterruptedUnit(journalPath); })) return false;
    const std::string path(journalPath);
    const std::string name = path.substr(path.rfind('\\') + 1);
    if (outcome == records::InterruptedUnit::Completed)
        platform::showMessage(app, platform::MessageKind::Notice, " 上次中断的写入已经完成（" + name + "）！");
    else if (outcome == records::InterruptedUnit::TakenBack)
        platform::showMessage(app, platform::MessageKind::Warning,
                              " 上次中断的写入没有完成，已经撤销，请重新输入（" + name + "）！");
    return true;
}

}  // namespace workshops
