/*
 * Parses parameter text into an ordered list of pairs and writes it back, with parsing and direct
 * setting sharing SetState_AddParameter so both follow the same trimming and duplicate rules.
 */
#include "platform/host/ParameterList.h"

#include "rtl/Strings.h"

void TParameterList::SetState_FromString(const std::string& text)
{
    params_.clear();
    size_t start = 0;
    // Empty text still makes one pass, whose empty name is skipped. A=1|B|A=3 ends as A with 3,
    // then B with an empty value.
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        // Only the first equals sign splits, so F=x=y gives F the value x=y. Without one, the
        // whole piece is the name.
        const std::string name = pair.substr(0, eq);
        if (!rtl::Trim(name).empty())
            SetState_AddParameter(name, eq == std::string::npos ? std::string() : pair.substr(eq + 1));
        start = end + 1;
    }
}

void TParameterList::SetState_AddParameter(const std::string& name, const std::string& value)
{
    std::string trimmed = rtl::Trim(value);
    for (auto& [n, v] : params_) {
        if (rtl::SameText(n, name)) {
            v = std::move(trimmed);
            return;
        }
    }
    params_.emplace_back(name, std::move(trimmed));
}

std::string TParameterList::GetState_ToString() const
{
    std::string text;
    for (const auto& [n, v] : params_) {
        if (!text.empty())
            text += '|';
        text += n;
        text += '=';
        // Parsing trims this blank away, so an empty value survives the round trip.
        text += v.empty() ? std::string(" ") : v;
    }
    return text;
}

bool TParameterList::GetState_ParameterAsString(const std::string& name, std::string& value) const
{
    for (const auto& [n, v] : params_) {
        if (rtl::SameText(n, name)) {
            value = v;
            return true;
        }
    }
    return false;
}
