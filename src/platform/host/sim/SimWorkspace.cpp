/*
 * Runs the simulated Messages panel and publishes the workspace as a module export. A new message
 * is stamped with the clock's time and the open bracket depth, then replaces the last one, is
 * refused by the limit, or is appended.
 */
#include "platform/host/sim/SimWorkspace.h"

#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace sim {

namespace {

class SimMessageItem : public IDXPMessageItem {
public:
    explicit SimMessageItem(SimMessage message) : m_(std::move(message)) {}
    std::string GetMsgClass() const override { return m_.MsgClass; }
    std::string GetDocument() const override { return m_.Document; }
    std::string GetSource() const override { return m_.Source; }
    std::string GetText() const override { return m_.Text; }
    double GetMsgDateTime() const override { return m_.DateTime; }

private:
    // The item's own copy, so a handle stays readable after the panel is cleared.
    SimMessage m_;
};

}  // namespace

SimMessagesManager::SimMessagesManager() : clock_([] { return rtl::Now(); }) {}

void SimMessagesManager::BeginUpdate()
{
    ++beginCount_;
    ++depth_;
}

void SimMessagesManager::EndUpdate()
{
    ++endCount_;
    // An unmatched EndUpdate is counted, but the depth stops at 0.
    if (depth_ > 0)
        --depth_;
}

void SimMessagesManager::AddMessage(const std::string& messageClass, const std::string& messageText,
                                    const std::string& messageSource, const std::string& messageDocument,
                                    const std::string& callBackProcess, const std::string& callBackParameters,
                                    int imageIndex, bool replaceLastMessageIfSameClass,
                                    const std::string& callBackProcess2, const std::string& callBackParameters2)
{
    SimMessage m{messageClass,     messageText,      messageSource,       messageDocument,
                 callBackProcess,  callBackParameters, imageIndex,         callBackProcess2,
                 callBackParameters2, clock_(),       depth_};
    // Comes before the limit check because replacing does not lengthen the list: with a limit of 2
    // and 2 messages held, one of the last message's class still gets in, while another class
    // raises.
    if (replaceLastMessageIfSameClass && !items_.empty() && items_.back().MsgClass == messageClass) {
        items_.back() = std::move(m);
        return;
    }
    if (limit_ >= 0 && MessagesCount() >= limit_)
        throw rtl::Exception("The Messages panel refused the message \"" + messageText + "\"");
    items_.push_back(std::move(m));
}

void SimMessagesManager::ClearMessages()
{
    items_.clear();
    ++clearCount_;
}

std::shared_ptr<IDXPMessageItem> SimMessagesManager::Messages(int index) const
{
    if (index < 0 || index >= MessagesCount())
        rtl::ThrowListIndexError(index);
    return std::make_shared<SimMessageItem>(items_[static_cast<size_t>(index)]);
}

void ExportWorkspace(std::uintptr_t module, const std::shared_ptr<IWorkspace>& workspace, HRESULT status)
{
    // The export captures this weak handle, so it does not keep the workspace alive. Once the
    // workspace is gone, S_OK comes with an empty result, so callers need to test both.
    const std::weak_ptr<IWorkspace> weak = workspace;
    SetHostModuleExport(module, kGetWorkspaceExport, [weak, status](std::shared_ptr<IWorkspace>& result) {
        result = status == S_OK ? weak.lock() : nullptr;
        return status;
    });
}

}  // namespace sim
