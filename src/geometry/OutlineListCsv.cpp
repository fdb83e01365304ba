// Outline list: element records as comma-separated lines.
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

void TBoardOutlineObjectList::LoadFromCsv(const rtl::TStringList& aList)
{
    // Every line is read before any element is added, so a bad line leaves the list as it was.
    std::vector<TOutlineObjectPtr> read;
    read.reserve(static_cast<std::size_t>(aList.Count()));
    for (int i = 0; i < aList.Count(); ++i) {
        auto element = std::make_shared<TOutlineObject>();
        try {
            element->ElementFromCsvLine(aList[i]);
        } catch (const rtl::Exception& e) {
            throw rtl::EConvertError("Element record on line " + rtl::IntToStr(i + 1) + " cannot be read: " +
                                     e.Message());
        }
        read.push_back(std::move(element));
    }
    for (TOutlineObjectPtr& element : read) {
        Add(std::move(element));
    }
}

void TBoardOutlineObjectList::DumpToCsv(rtl::TStringList& List) const
{
    for (const TOutlineObjectPtr& element : *this) {
        List.Add(element->DumpToCsvLine());
    }
}
