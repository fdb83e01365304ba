/*
 * Holds the record storage of a section and the character-wise cut behind the fixed-capacity text
 * fields. Record access goes through one bounds check, and null records are refused on entry, so
 * Items can dereference without a test.
 */
#include "pcb_tools/idf/IdfSection.h"

#include "rtl/Exception.h"

std::string CutToCharacters(std::string_view text, size_t maxChars)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == maxChars)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::shared_ptr<TSection> TSection::CreateNew()
{
    auto section = std::make_shared<TSection>();
    section->FOwner = otECAD;
    section->FName = "UndefinedName";
    section->FPartNumber = "UndefinedPart";
    section->FUnits = utMM;
    section->FThickness = 1.0;
    section->FLayerType = ltTOP;
    section->FLog = std::make_unique<TSearchStringList>();
    section->FProperties = std::make_unique<TSearchStringList>();
    return section;
}

TDataRec& TSection::Items(int index)
{
    if (index < 0 || index >= Count())
        rtl::ThrowListIndexError(index);
    return *fItems[static_cast<size_t>(index)];
}

const TDataRec& TSection::Items(int index) const
{
    return const_cast<TSection*>(this)->Items(index);
}

int TSection::Add(std::unique_ptr<TDataRec> record)
{
    if (!record)
        throw rtl::Exception("A section cannot hold an empty record");
    fItems.push_back(std::move(record));
    return Count() - 1;
}

void TSection::Delete(int index)
{
    // Called for its bounds check alone; erasing at a bad index would be undefined.
    Items(index);
    fItems.erase(fItems.begin() + index);
}
