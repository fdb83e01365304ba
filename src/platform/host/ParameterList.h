#pragma once
// The parameter text of a host process: name=value pairs joined by "|", kept in the order they were
// first set.
#include <string>
#include <utility>
#include <vector>

class TParameterList {
public:
    // Replaces the list with the pairs of a parameter text; a name given twice keeps its first place and
    // takes its last value. Pairs without a name are skipped.
    void SetState_FromString(const std::string& text);
    // Sets a parameter, its value trimmed of blanks: a parameter of the same name (without regard to
    // case) keeps its place and takes the new value, any other is added at the end.
    void SetState_AddParameter(const std::string& name, const std::string& value);
    // The pairs joined by "|"; an empty value is written as one blank, an empty list as empty text.
    std::string GetState_ToString() const;
    // False when no parameter of that name is set.
    bool GetState_ParameterAsString(const std::string& name, std::string& value) const;

    void ClearAllParameters() { params_.clear(); }
    int Count() const { return static_cast<int>(params_.size()); }

private:
    std::vector<std::pair<std::string, std::string>> params_;
};
