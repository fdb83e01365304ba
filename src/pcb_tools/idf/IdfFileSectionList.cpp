/*
 * Keeps the sections of a file in one ordered list of shared pointers and provides adding,
 * searching, counting, removing and merging on it. The search by kind is a cursor stored in the
 * object: FindFirstSection sets kind and position, and FindNextSection resumes from there. Two
 * searches on one object therefore cannot be interleaved, and UpdateBoardThickness restarts the
 * cursor as well.
 */
#include <algorithm>

#include "pcb_tools/idf/IdfFile.h"

// Replaces whatever Section pointed to by the new entry and returns its index, so the first
// section added to an empty list gives 0.
int TIdfFile::AddSection(TSectionPtr& Section, TSectionType SectionType, const std::string& GeometryName,
                         TUnitsType Units)
{
    Section = TSection::CreateNew();
    Section->FType = SectionType;
    Section->FName = GeometryName;
    Section->FUnits = Units;
    FSectionList.push_back(Section);
    return static_cast<int>(FSectionList.size()) - 1;
}

int TIdfFile::AddHeader(const std::string& aGeometryName, TUnitsType aUnits)
{
    TSectionPtr header;
    return AddSection(header, stHEADER, aGeometryName, aUnits);
}

void TIdfFile::CreateHeader(const std::string& IdfBoardName, TUnitsType Units)
{
    AddHeader(IdfBoardName, Units);
}

TSectionPtr TIdfFile::FindFirstSection(TSectionType SectionType)
{
    FFindSectionType = SectionType;
    FFindSectionIndex = 0;
    return FindNextSection();
}

TSectionPtr TIdfFile::FindNextSection()
{
    const int count = static_cast<int>(FSectionList.size());
    while (FFindSectionIndex < count) {
        const TSectionPtr& s = FSectionList[static_cast<size_t>(FFindSectionIndex++)];
        if (s->FType == FFindSectionType)
            return s;
    }
    return nullptr;
}

int TIdfFile::SectionCount(TSectionType SectionType) const
{
    return static_cast<int>(std::count_if(FSectionList.begin(), FSectionList.end(),
                                          [&](const TSectionPtr& s) { return s->FType == SectionType; }));
}

void TIdfFile::ClearAllSections()
{
    FSectionList.clear();
}

void TIdfFile::DeleteSectionByType(TSectionType aSectionType)
{
    std::erase_if(FSectionList, [&](const TSectionPtr& s) { return s->FType == aSectionType; });
}

void TIdfFile::AssignFromIdfFile(const TIdfFile& Idffile)
{
    // Copied first: the other file may be this one.
    const TSectionList sections = Idffile.FSectionList;
    // Only pointers are appended: both files then share the same section objects, and the sections
    // already here stay in front.
    FSectionList.insert(FSectionList.end(), sections.begin(), sections.end());
    FBoardFile = Idffile.FBoardFile;
}

void TIdfFile::ClearAllLogs()
{
    for (TSearchStringList* log : {&FSummaryLog, &FVerifyLog, &FErrorLog, &FWarningLog, &FStatusLog})
        log->Clear();
}

void TIdfFile::UpdateBoardThickness()
{
    // Without a board outline the earlier thickness stays.
    if (const TSectionPtr outline = FindFirstSection(stBOARD_OUTLINE))
        FBoardThickness = outline->FThickness;
}
