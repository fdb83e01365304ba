/*
 * Runs two typed tests over ten IDF enumerations to check that enumerators turn into file words
 * and back. IdfEnumNames supplies the names of one enumeration; the tests cut the prefix off a
 * name to get the expected word, compare it with IdfWord and feed it to IdfWordValue. The last
 * test pins some words as literals, since a misspelt name could pass the typed tests.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "pcb_tools/idf/IdfWords.h"
#include "rtl/Strings.h"

namespace {

template <class E>
class IdfWordRule : public ::testing::Test {};

using Enumerations = ::testing::Types<TFileType, TSectionType, TRecordType, TPlatingStyle, TAssocPart, THoleType,
                                      TOwnerType, TLayerType, TUpdatePlacementAction, TUnitsType>;
TYPED_TEST_SUITE(IdfWordRule, Enumerations);

// Lowers even positions and raises odd ones, so TOP becomes tOp. The casts to unsigned char keep
// the character functions defined for negative char values.
std::string mixedCase(const std::string& word)
{
    std::string out = word;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(i % 2 == 0 ? std::tolower(static_cast<unsigned char>(out[i]))
                                              : std::toupper(static_cast<unsigned char>(out[i])));
    return out;
}

TYPED_TEST(IdfWordRule, EveryEnumeratorIsWrittenAsItsWordAndReadBackInAnyCase)
{
    using E = TypeParam;
    const auto names = IdfEnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i) {
        // The position in the name list is taken as the value, so enumerators must count up from 0
        // without gaps.
        const E value = static_cast<E>(i);
        const std::string word = IdfWord(value);
        ASSERT_EQ(word, std::string(names[i].substr(2))) << names[i];
        for (const std::string& spelling : {word, rtl::LowerCase(word), mixedCase(word)})
            EXPECT_EQ(IdfWordValue<E>(spelling), value) << spelling;
    }
}

TYPED_TEST(IdfWordRule, UnknownWordsReadAsMinusOneAndValuesOutsideWriteEmpty)
{
    using E = TypeParam;
    const auto names = IdfEnumNames(E{});
    for (const char* word : {"", "NO_SUCH_WORD", "MM_", " TOP"})
        EXPECT_EQ(static_cast<int>(IdfWordValue<E>(word)), -1) << word;
    // The prefix belongs to the name, not to the word.
    EXPECT_EQ(static_cast<int>(IdfWordValue<E>(std::string(names[1]))), -1);
    // Valid values run from 0 to names.size() - 1; -1 and names.size() are the nearest ones
    // outside.
    EXPECT_EQ(IdfWord(static_cast<E>(-1)), "");
    EXPECT_EQ(IdfWord(static_cast<E>(names.size())), "");
    EXPECT_FALSE(IdfHasWord(static_cast<E>(-1)));
    EXPECT_TRUE(IdfHasWord(static_cast<E>(names.size() - 1)));
}

TEST(IdfWords, WordsOfTheFileFormat)
{
    EXPECT_EQ(IdfWord(stBOARD_OUTLINE), "BOARD_OUTLINE");
    EXPECT_EQ(IdfWord(stALTIUMBODYELEMENT), "ALTIUMBODYELEMENT");
    EXPECT_EQ(IdfWord(ftPANEL_FILE), "PANEL_FILE");
    EXPECT_EQ(IdfWord(psNPTH), "NPTH");
    EXPECT_EQ(IdfWord(otUNPLACED), "UNPLACED");
    EXPECT_EQ(IdfWord(utTHOU), "THOU");
    EXPECT_EQ(IdfWordValue<TUnitsType>("mm"), utMM);
    EXPECT_EQ(IdfWordValue<TAssocPart>("NoRefDes"), apNOREFDES);
}

}  // namespace
