/*
 * Keeps posted messages in memory in the order they arrive and counts clearings apart from them,
 * so a cleared list can be told from one that was never filled.
 */
#include "platform/host/sim/SimHostObjects.h"

#include "rtl/Exception.h"

namespace sim {

void SimMessagesManager::AddMessage(const std::string& msgClass, const std::string& text, const std::string& source,
                                    const std::string& document, const std::string& callBackProcess,
                                    const std::string& callBackParameters, int imageIndex)
{
    items_.push_back(TMessageItem{msgClass, text, source, document, callBackProcess, callBackParameters, imageIndex});
}

void SimMessagesManager::ClearMessages()
{
    items_.clear();
    ++clearCount_;
}

TMessageItem SimMessagesManager::Messages(int index) const
{
    // Checked before the cast, which would turn -1 into a huge size_t. With two messages, 0 and 1
    // pass and 2 raises.
    if (index < 0 || index >= MessagesCount())
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

}  // namespace sim
