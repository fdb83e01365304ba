/*
 * Prepares a new IDF file object with its creation stamp, extension pairs and owning lists.
 */
#include "pcb_tools/idf/IdfFile.h"

#include "pcb_tools/idf/IdfClock.h"

TIdfFile::TIdfFile()
{
    FCreated = IdfNowText();
    // Order matters for brd, which has two partners: lib comes before pro.
    for (const char* pair : {"brd=lib", "brd=pro", "bdf=ldf", "emn=emp", "idb=idl"})
        FFileExtMap.Add(pair);
    fTopAssemblyElements.SetOwnsObjects(true);
    fTopAssemblyElements.fTop = true;
    fBottomAssemblyElements.SetOwnsObjects(true);
    fBottomAssemblyElements.fTop = false;
    FCommandList.SetOwnsObjects(true);
}
