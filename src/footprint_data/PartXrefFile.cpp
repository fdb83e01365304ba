/*
 * Holds the lines of a cross-reference file beside a hash map from each upper-cased key to its
 * first line. Construction and loading build the map in one pass, and IndexOfKey and Lookup read
 * it. SetLine and AddLine change lines and map together, which is why Lines gives out a const
 * reference only. AppendXrefLines works on the file itself, so a PartXrefFile already loaded does
 * not see the new lines until it is loaded again.
 */
#include "footprint_data/PartXrefFile.h"

#include <filesystem>

#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

XrefPartFileParts SplitXrefPartFile(std::string_view partFile)
{
    XrefPartFileParts parts;
    parts.Folder = rtl::ExtractFilePath(partFile);
    parts.Ext = rtl::ExtractFileExt(partFile);
    parts.Name = rtl::ChangeFileExt(rtl::ExtractFileName(partFile), "");
    return parts;
}

PartXrefFile::PartXrefFile(rtl::TStringList lines) : lines_(std::move(lines))
{
    buildIndex();
}

bool PartXrefFile::LoadFromFile(const std::string& fileName)
{
    // Lines and map are emptied together, so a missing file or a failed read leaves no position
    // pointing at a line that is gone.
    lines_.Clear();
    firstLineOfKey_.clear();
    if (!rtl::FileExists(fileName))
        return false;
    lines_.LoadFromFile(rtl::ToNativePath(fileName));
    buildIndex();
    return true;
}

void PartXrefFile::buildIndex()
{
    firstLineOfKey_.clear();
    firstLineOfKey_.reserve(static_cast<size_t>(lines_.Count()));
    for (int i = 0; i < lines_.Count(); ++i) {
        const std::string& line = lines_[i];
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            firstLineOfKey_.emplace(rtl::UpperCase(std::string_view(line).substr(0, equals)), i);
    }
}

int PartXrefFile::IndexOfKey(std::string_view key) const
{
    const auto it = firstLineOfKey_.find(rtl::UpperCase(key));
    return it == firstLineOfKey_.end() ? -1 : it->second;
}

std::optional<XrefEntry> PartXrefFile::Lookup(std::string_view key) const
{
    const int line = IndexOfKey(key);
    if (line < 0)
        return std::nullopt;
    XrefEntry entry;
    entry.Line = line;
    entry.Value = lines_.ValueFromIndex(line);
    if (entry.Value.empty())
        return std::nullopt;
    const size_t bar = entry.Value.find('|');
    // Without a bar the count is npos and the whole value is taken; "x|A|B" gives part file "x"
    // and configuration "A|B".
    entry.PartFile = entry.Value.substr(0, bar);
    if (bar != std::string::npos)
        entry.Config = entry.Value.substr(bar + 1);
    return entry;
}

void PartXrefFile::SetLine(int index, std::string_view line)
{
    const std::string_view old = lines_[index];
    const size_t oldEquals = old.find('=');
    const size_t equals = line.find('=');
    // A line keeping its key (in any case) leaves the index as it was; anything else may move first lines.
    const bool sameKey = oldEquals != std::string_view::npos && equals != std::string_view::npos &&
                         rtl::SameText(old.substr(0, oldEquals), line.substr(0, equals));
    // Must follow the comparison, since old is a view of the text replaced here.
    lines_.Put(index, line);
    if (!sameKey)
        buildIndex();
}

int PartXrefFile::AddLine(std::string_view line)
{
    const int index = lines_.Add(line);
    const size_t equals = line.find('=');
    // The new line is the last one, so an existing key rightly keeps its earlier line and no
    // rebuild is needed.
    if (equals != std::string_view::npos)
        firstLineOfKey_.emplace(rtl::UpperCase(line.substr(0, equals)), index);
    return index;
}

void AppendXrefLines(const std::string& fileName, const rtl::TStringList& lines)
{
    const std::filesystem::path path = rtl::ToNativePath(fileName);
    if (rtl::IsWriteProtected(path))
        throw rtl::EInOutError("Cannot write file \"" + fileName + "\": it is read-only");
    rtl::TStringList all;
    if (rtl::FileExists(fileName))
        all.LoadFromFile(path);
    all.AddStrings(lines);
    all.SaveToFile(path);
}
