#pragma once
// The word rule of IDF files: a word is an enumerator's name without its two-letter prefix, and a
// word is read back by putting the prefix in front of it and looking the name up without regard to
// case. A value outside its enumeration writes as an empty word; a word that names no enumerator
// reads as -1. Length units follow the same rule with the prefix "ut" ("MM", "mm", "THOU").
#include <span>
#include <string>
#include <string_view>

#include "geometry/IdfStrUtils.h"
#include "geometry/MathUtils.h"
#include "pcb_tools/idf/IdfEnums.h"

// The enumerators' names in their order, as EnumNameWithoutPrefix takes them.
std::span<const std::string_view> IdfEnumNames(TFileType);
std::span<const std::string_view> IdfEnumNames(TSectionType);
std::span<const std::string_view> IdfEnumNames(TRecordType);
std::span<const std::string_view> IdfEnumNames(TPlatingStyle);
std::span<const std::string_view> IdfEnumNames(TAssocPart);
std::span<const std::string_view> IdfEnumNames(THoleType);
std::span<const std::string_view> IdfEnumNames(TOwnerType);
std::span<const std::string_view> IdfEnumNames(TLayerType);
std::span<const std::string_view> IdfEnumNames(TUpdatePlacementAction);
std::span<const std::string_view> IdfEnumNames(TUnitsType);

// The index of the name that the prefix of names[0] followed by the word spells, any case; -1 when
// none does.
int IdfNameIndex(std::span<const std::string_view> names, std::string_view word);

template <class E>
std::string IdfWord(E value)
{
    return EnumNameWithoutPrefix(IdfEnumNames(E{}), static_cast<int>(value));
}

template <class E>
E IdfWordValue(std::string_view word)
{
    return static_cast<E>(IdfNameIndex(IdfEnumNames(E{}), word));
}

// True for a value that has a word (0 up to the last enumerator).
template <class E>
bool IdfHasWord(E value)
{
    return static_cast<int>(value) >= 0 && static_cast<size_t>(value) < IdfEnumNames(E{}).size();
}
