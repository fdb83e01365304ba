// Outline list: defaults, index errors, single-element adders, copies and lists of lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListTestSupport.h"
#include "rtl/Exception.h"

using outline_test::identities;
using outline_test::lineList;

TEST(OutlineList, NewListHasDocumentedDefaults)
{
    TBoardOutlineObjectList list;
    EXPECT_EQ(list.Count(), 0);
    // A plain list starts as non-owning, while a list of lists, checked at the end of this test,
    // starts as owning.
    EXPECT_FALSE(list.OwnsObjects());
    EXPECT_TRUE(list.fTop);
    EXPECT_TRUE(list.fExtrudeSingleDir);
    EXPECT_FALSE(list.fReverseExtrudeDir);
    EXPECT_DOUBLE_EQ(list.fOpacity, 1.0);
    EXPECT_EQ(list.fOutlineType, otBoardOutline);
    EXPECT_FALSE(list.fClosed);
    // The count starts at 0, not 1, and becomes 1 once SetLoopLabelsToZero has run, even on a list
    // without elements.
    EXPECT_EQ(list.fNumLoops, 0);
    EXPECT_EQ(list.GetLayerStr(), "Top");
    // The layer text follows the flag at the time of the call, so changing fTop is enough and
    // there is no second value to keep in step.
    list.fTop = false;
    EXPECT_EQ(list.GetLayerStr(), "Bottom");
    EXPECT_TRUE(TOutlineLists().OwnsObjects());
}

TEST(OutlineList, BadIndexesRaiseListIndexErrors)
{
    auto list = lineList(3);
    TOutlineLists lists;
    // With one list inside, index 1 is the first invalid one, which checks the container of lists
    // at its Count as well.
    lists.Add(lineList(1));
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // Insert and Move have different upper limits: with 3 elements Insert takes index 3 as an
    // append, so 4 is its first error, whereas Move needs an existing target and already fails at
    // 3.
    const std::vector<Case> cases = {
        {"GetRecord below", [&] { list->GetRecord(-1); }, "List index out of bounds (-1)"},
        {"GetRecord at Count", [&] { list->GetRecord(3); }, "List index out of bounds (3)"},
        {"Delete", [&] { list->Delete(7); }, "List index out of bounds (7)"},
        {"Insert past Count", [&] { list->Insert(4, std::make_shared<TOutlineObject>()); },
         "List index out of bounds (4)"},
        {"Move to Count", [&] { list->Move(0, 3); }, "List index out of bounds (3)"},
        {"Move from outside", [&] { list->Move(5, 0); }, "List index out of bounds (5)"},
        {"list of lists", [&] { lists.GetRecord(1); }, "List index out of bounds (1)"},
        {"MoveObjectFromList", [&] { TBoardOutlineObjectList other; list->MoveObjectFromList(3, other); },
         "List index out of bounds (3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error is caught by hand because its text is checked too: it must carry the offending
        // index. All cases share one list, so a call that changed it before failing would upset
        // the later ones.
        try {
            c.call();
            // Reached only when the call returned normally. An exception of another type passes
            // the handler below and fails the test as well.
            ADD_FAILURE() << "no error raised";
        } catch (const rtl::EListError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(list->Count(), 3);  // nothing changed by the failed calls
    // Inserting at Count appends.
    list->Insert(3, std::make_shared<TOutlineObject>());
    EXPECT_EQ(list->Count(), 4);
}

TEST(OutlineList, ContainerMoveExtractAndIndexOf)
{
    auto list = lineList(4);
    const auto before = identities(*list);
    // The target index counts after the element has been taken out: A B C D becomes B C D, and
    // putting A at index 2 gives B C A D.
    list->Move(0, 2);
    EXPECT_EQ(identities(*list), (std::vector<TOutlineObjectPtr>{before[1], before[2], before[0], before[3]}));

    TOutlineObjectPtr held = list->GetRecord(1);
    // Extract hands back the pointer it removed, and the local copy keeps the element alive for
    // the lookups that follow.
    EXPECT_EQ(list->Extract(held), held);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->IndexOf(held), -1);
    // Extracting an element that is no longer there gives null instead of an error, unlike the
    // calls that take a bad index.
    EXPECT_EQ(list->Extract(held), nullptr);
    EXPECT_EQ(list->IndexOf(list->GetRecord(2)), 2);
    // Null is refused on entry, so loops over a list may use its elements without a null check.
    EXPECT_THROW(list->Add(nullptr), rtl::Exception);
}

TEST(OutlineList, AddArcSnapsToCircleOrCompletesTheArc)
{
    // The first nine numbers are the arguments of AddArc in call order; the fields beginning with
    // e are what the stored element must hold.
    struct Case {
        const char* what;
        double x1, y1, x2, y2, xc, yc, rad, start, end;
        TElementType kind;
        double ex1, ey1, ex2, ey2, estart, eend;
    };
    // A start within 0.01 of 0 and an end within 0.01 of 360 make a circle, which keeps the given
    // angles but has its corners set to zero. An end of 359.9 is 0.1 short and stays an arc. With
    // both angles 0 they come from the points: (15, 20) and (10, 25) about (10, 20) lie at 0 and
    // 90 degrees. With all point coordinates 0 the same numbers are found the other way round.
    const std::vector<Case> cases = {
        {"near full circle", 5, 0, 5, 0, 0, 0, 5, 0.005, 359.995, etCircle, 0, 0, 0, 0, 0.005, 359.995},
        {"both limits inclusive", 5, 0, 5, 0, 0, 0, 5, -0.01, 360.01, etCircle, 0, 0, 0, 0, -0.01, 360.01},
        {"short of a circle", 5, 0, 5, 0, 0, 0, 5, 0, 359.9, etArc, 5, 0, 5, 0, 0, 359.9},
        {"angles from points", 15, 20, 10, 25, 10, 20, 5, 0, 0, etArc, 15, 20, 10, 25, 0, 90},
        {"points from angles", 0, 0, 0, 0, 10, 20, 5, 0, 90, etArc, 15, 20, 10, 25, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        const int index = list.AddArc(c.x1, c.y1, c.x2, c.y2, c.xc, c.yc, c.rad, c.start, c.end);
        ASSERT_EQ(index, 0);
        const TOutlineObject& arc = *list.GetRecord(index);
        EXPECT_EQ(arc.FElement, c.kind);
        EXPECT_NEAR(arc.FX1, c.ex1, 1e-9);
        EXPECT_NEAR(arc.FY1, c.ey1, 1e-9);
        EXPECT_NEAR(arc.FX2, c.ex2, 1e-9);
        EXPECT_NEAR(arc.FY2, c.ey2, 1e-9);
        EXPECT_NEAR(arc.FStartAngle, c.estart, 1e-9);
        EXPECT_NEAR(arc.FEndAngle, c.eend, 1e-9);
        EXPECT_DOUBLE_EQ(arc.FRad, c.rad);
        EXPECT_DOUBLE_EQ(arc.FXC, c.xc);
        // AddArc takes no direction and leaves the arc counter-clockwise; a clockwise arc needs
        // AddArcExt, as below.
        EXPECT_FALSE(arc.FIsCw);
    }

    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 1, 1);
    // The adders return the index of the new element, which is 1 here because a line was added
    // first.
    EXPECT_EQ(list.AddArcExt(15, 20, 10, 25, 10, 20, 5, 0, 90, true), 1);
    EXPECT_TRUE(list.GetRecord(1)->FIsCw);
}

TEST(OutlineList, AltiumAsciiArcTakesItsDirectionFromTheFirstPoint)
{
    struct Case {
        const char* what;
        double x1, y1;
        bool clockwise;
    };
    // Quarter arc about (0, 0), radius 1000, from 0 to 90 degrees: the end-angle point is (0, 1000).
    const std::vector<Case> cases = {
        {"first point at the start angle", 1000, 0, false},
        {"first point at the end angle", 0, 1000, true},
        {"within 100 in X and Y", 100, 900, true},
        {"101 off in X", 101, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectList list;
        // 77 and 88 are arbitrary values for the second point; they would be noticed at once if
        // they reached the stored element.
        list.AddAltiumAsciiArc(c.x1, c.y1, 77, 88, 0, 0, 1000, 0, 90);
        const TOutlineObject& arc = *list.GetRecord(0);
        EXPECT_EQ(arc.FElement, etArc);
        EXPECT_EQ(arc.FIsCw, c.clockwise);
        // The first point is stored as given, also when it lies at the end angle. A clockwise arc
        // therefore has its FX1 and FY1 at FEndAngle, not at FStartAngle.
        EXPECT_DOUBLE_EQ(arc.FX1, c.x1);
        EXPECT_DOUBLE_EQ(arc.FY1, c.y1);
        EXPECT_DOUBLE_EQ(arc.FX2, 0.0);  // the given second point is not used
        EXPECT_DOUBLE_EQ(arc.FY2, 0.0);
        EXPECT_DOUBLE_EQ(arc.FRad, 1000.0);
        EXPECT_DOUBLE_EQ(arc.FEndAngle, 90.0);
    }
}

TEST(OutlineList, CircleHoleTextAndPointAdders)
{
    TBoardOutlineObjectList list;
    for (double rad : {-1.0, 0.0}) {
        // A radius of zero or less is reported by an index of -1 and nothing is added, so callers
        // must check the result before passing it to GetRecord.
        EXPECT_EQ(list.AddCircle(1, 2, rad), -1);
    }
    EXPECT_EQ(list.Count(), 0);

    EXPECT_EQ(list.AddCircle(10, 20, 5), 0);
    // The reference is to the element itself, which the list holds through a shared pointer, so it
    // stays valid while more elements are added.
    const TOutlineObject& circle = *list.GetRecord(0);
    EXPECT_EQ(circle.FElement, etCircle);
    // AddCircle fills the corners with the bounding box: 10 - 5 = 5 on the left and 20 + 5 = 25 on
    // the far side in Y. A circle that AddArc has recognised from its angles has zero corners
    // instead, so code reading these fields cannot rely on them for every circle.
    EXPECT_DOUBLE_EQ(circle.FX1, 5);
    EXPECT_DOUBLE_EQ(circle.FY2, 25);
    EXPECT_DOUBLE_EQ(circle.FEndAngle, 360);

    EXPECT_EQ(list.AddHole(3, 4, 0.5, true, htIdfMounting), 1);
    const TOutlineObject& hole = *list.GetRecord(1);
    EXPECT_EQ(hole.FElement, etHole);
    EXPECT_TRUE(hole.FPlated);
    EXPECT_EQ(hole.FIdfHoleType, htIdfMounting);
    EXPECT_DOUBLE_EQ(hole.FX1, 0.0);  // a hole keeps zero corners
    EXPECT_DOUBLE_EQ(hole.FEndAngle, 360.0);

    // Text reuses the general fields: its position goes to the centre, its angle to FStartAngle
    // and the string itself to FComment. The three flags are TrueType, bold and italic; the middle
    // one is false here so that a mixed-up order would show.
    EXPECT_EQ(list.AddText(7, 8, 45, 2.5, "Arial", "U1", true, false, true), 2);
    const TOutlineObject& text = *list.GetRecord(2);
    EXPECT_EQ(text.FElement, etText);
    EXPECT_DOUBLE_EQ(text.FXC, 7);
    EXPECT_DOUBLE_EQ(text.FYC, 8);
    EXPECT_DOUBLE_EQ(text.FStartAngle, 45);
    EXPECT_DOUBLE_EQ(text.fTextHeight, 2.5);
    EXPECT_EQ(text.FFontName, "Arial");
    EXPECT_EQ(text.FComment, "U1");
    EXPECT_TRUE(text.fIsTtFont);
    EXPECT_FALSE(text.fTextIsBold);
    EXPECT_TRUE(text.fTextIsItalic);

    EXPECT_EQ(list.AddPoint0(6, -3), 3);
    const TOutlineObject& point = *list.GetRecord(3);
    // A point has no element type of its own. It is stored as a line whose second end is (0, 0),
    // so it looks the same as a real line drawn to the origin.
    EXPECT_EQ(point.FElement, etLine);
    EXPECT_DOUBLE_EQ(point.FX1, 6);
    EXPECT_DOUBLE_EQ(point.FY1, -3);
    EXPECT_DOUBLE_EQ(point.FX2, 0);
    EXPECT_DOUBLE_EQ(point.FY2, 0);
}

TEST(OutlineList, CopyOperationsMakeNewElements)
{
    auto source = lineList(2, "Board");
    // The net name and loop label belong to an element and must survive every kind of copy. The
    // colour set below belongs to the list and is passed on only by some of them.
    source->GetRecord(1)->fNetName = "GND";
    source->GetRecord(1)->FLoopLabel = 4;
    source->fColour = 0x00FF00;

    struct Case {
        const char* what;
        std::function<TBoardOutlineObjectListPtr()> copy;
        // False for the two calls that add elements alone: their receiver keeps its own empty name
        // and zero colour.
        bool takesProperties;
    };
    const std::vector<Case> cases = {
        {"AddFromRecord",
         [&] {
             auto l = std::make_shared<TBoardOutlineObjectList>();
             for (const TOutlineObjectPtr& e : *source) {
                 l->AddFromRecord(*e);
             }
             return l;
         },
         false},
        {"AddDataFromList",
         [&] {
             auto l = std::make_shared<TBoardOutlineObjectList>();
             l->AddDataFromList(*source);
             return l;
         },
         false},
        {"AddFromList",
         [&] {
             auto l = std::make_shared<TBoardOutlineObjectList>();
             l->AddFromList(*source);
             return l;
         },
         true},
        {"AddListToObjectList",
         [&] {
             TOutlineLists lists;
             // The result is the index of the new list within lists, 0 for the first one.
             EXPECT_EQ(TBoardOutlineObjectList::AddListToObjectList(*source, lists), 0);
             EXPECT_TRUE(lists.GetRecord(0)->OwnsObjects());
             // The local container is destroyed on return; the returned shared pointer keeps the
             // copied list and its elements alive.
             return lists.GetRecord(0);
         },
         true},
        {"OwningCopy",
         [&] {
             auto l = OwningCopy(*source);
             EXPECT_TRUE(l->OwnsObjects());
             return l;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBoardOutlineObjectListPtr copy = c.copy();
        ASSERT_EQ(copy->Count(), 2);
        for (int i = 0; i < 2; ++i) {
            // Different addresses with equal values show that the elements were really duplicated
            // and not just shared between the lists.
            EXPECT_NE(copy->GetRecord(i).get(), source->GetRecord(i).get());
            EXPECT_DOUBLE_EQ(copy->GetRecord(i)->FX2, source->GetRecord(i)->FX2);
        }
        EXPECT_EQ(copy->GetRecord(1)->fNetName, "GND");
        EXPECT_EQ(copy->GetRecord(1)->FLoopLabel, 4);
        EXPECT_EQ(copy->fListName, c.takesProperties ? "Board" : "");
        EXPECT_EQ(copy->fColour, c.takesProperties ? 0x00FF00u : 0u);
        // Writing to the copy and then reading the source shows that the two elements have no data
        // in common.
        copy->GetRecord(0)->FX1 = 99;
        EXPECT_DOUBLE_EQ(source->GetRecord(0)->FX1, 0.0);
    }
    EXPECT_EQ(source->Count(), 2);
}

TEST(OutlineList, NewOwningListsStartEmpty)
{
    const TBoardOutlineObjectListPtr named = NewOwningList("Fill");
    EXPECT_TRUE(named->OwnsObjects());
    EXPECT_EQ(named->Count(), 0);
    EXPECT_EQ(named->fListName, "Fill");
    // Each call must make a new list; a shared one would let elements added by one caller turn up
    // at another.
    EXPECT_NE(NewOwningList(), named);

    auto source = lineList(2, "Board");
    source->fColour = 0x00FF00;
    // Set on purpose to a value other than the default, so that the check below can tell whether
    // the closed flag was passed on.
    source->fClosed = true;
    const TBoardOutlineObjectListPtr like = NewOwningListLike(*source);
    EXPECT_TRUE(like->OwnsObjects());
    // Only the properties are taken over. The two lines of the source stay behind, and the new
    // list is there to be filled.
    EXPECT_EQ(like->Count(), 0);
    EXPECT_EQ(like->fListName, "Board");
    EXPECT_EQ(like->fColour, 0x00FF00u);
    EXPECT_FALSE(like->fClosed);  // as AddListProperties leaves it
}

TEST(OutlineList, CopyingAListIntoItselfDoublesItOnce)
{
    auto list = lineList(3);
    // Source and target are the same list, so the number of elements has to be fixed before the
    // first one is added; a loop that looked at the growing Count would never reach its end.
    list->AddDataFromList(*list);
    ASSERT_EQ(list->Count(), 6);
    for (int i = 0; i < 3; ++i) {
        // The copies follow the originals in the same order, so element i + 3 is the copy of
        // element i.
        EXPECT_DOUBLE_EQ(list->GetRecord(i + 3)->FX1, list->GetRecord(i)->FX1);
        EXPECT_NE(list->GetRecord(i + 3).get(), list->GetRecord(i).get());
    }
    // InsertList has to handle itself as source in the same way: 6 elements become 12.
    list->InsertList(*list);
    EXPECT_EQ(list->Count(), 12);
}

TEST(OutlineList, ListPropertiesMoveExceptClosedAndCircleCount)
{
    TBoardOutlineObjectList from;
    from.fListName = "CutOut_1";
    from.fNumLoops = 3;
    // The counts are carried over as plain values and not worked out again: the source holds a
    // single line, yet the receiver ends up with 4.
    from.FLineCount = 4;
    from.fCircleCount = 9;
    // This and the circle count are set to values that differ from those of the receiver, which
    // must keep its own false and 2.
    from.fClosed = true;
    from.fTop = false;
    from.fOpacity = 0.25;
    from.fOutlineType = otBoardCutOut;
    from.fRigidFlexPartName = "Flex";
    from.fIsAltiumPolygonHole = true;
    from.fExtrudeThicknessD2 = 1.5;
    from.fArea = 12.5;
    from.AddLine(0, 0, 1, 0);

    TBoardOutlineObjectList to;
    to.fCircleCount = 2;
    to.AddLine(5, 5, 6, 6);
    // Held so that the check at the end can show that taking over properties neither replaces nor
    // drops the receiver's elements.
    const TOutlineObjectPtr kept = to.GetRecord(0);
    to.AddListProperties(from);
    EXPECT_EQ(to.fListName, "CutOut_1");
    EXPECT_EQ(to.fNumLoops, 3);
    EXPECT_EQ(to.FLineCount, 4);
    EXPECT_FALSE(to.fTop);
    EXPECT_DOUBLE_EQ(to.fOpacity, 0.25);
    EXPECT_EQ(to.fOutlineType, otBoardCutOut);
    EXPECT_EQ(to.fRigidFlexPartName, "Flex");
    EXPECT_TRUE(to.fIsAltiumPolygonHole);
    EXPECT_DOUBLE_EQ(to.fExtrudeThicknessD2, 1.5);
    EXPECT_DOUBLE_EQ(to.fArea, 12.5);
    EXPECT_EQ(to.fCircleCount, 2);
    EXPECT_FALSE(to.fClosed);
    ASSERT_EQ(to.Count(), 1);
    EXPECT_EQ(to.GetRecord(0), kept);

    // CopyPropertiesToList gives the receiver the properties and leaves its elements in place.
    TBoardOutlineObjectList target;
    target.AddLine(1, 1, 2, 2);
    target.AddLine(2, 2, 3, 3);
    const auto before = identities(target);
    // The direction is the opposite of AddListProperties: here the list the method is called on is
    // the source and the argument receives the values.
    from.CopyPropertiesToList(target);
    EXPECT_EQ(target.fListName, "CutOut_1");
    EXPECT_EQ(identities(target), before);
    EXPECT_EQ(from.Count(), 1);
}

TEST(OutlineList, LoopLabelsAndNames)
{
    TBoardOutlineObjectList empty;
    empty.SetLoopLabelsToZero();
    // There is no element to label, but the loop count is set to 1 all the same, so a count of 1
    // does not prove that the list holds anything.
    EXPECT_EQ(empty.fNumLoops, 1);

    auto list = lineList(3);
    list->fNumLoops = 5;
    // This writes the label into the elements only and leaves fNumLoops at 5; a caller that
    // relabels has to keep the count right itself.
    list->AssignLoopLabelForList(2);
    for (const TOutlineObjectPtr& e : *list) {
        EXPECT_EQ(e->FLoopLabel, 2);
    }
    EXPECT_EQ(list->fNumLoops, 5);
    list->SetLoopLabelsToZero();
    EXPECT_EQ(list->fNumLoops, 1);
    EXPECT_EQ(list->GetRecord(2)->FLoopLabel, 0);

    TOutlineLists lists;
    lists.Add(lineList(1));
    lists.Add(lineList(2));
    // Each element gets the position of its list as its label, so the two lines of the second list
    // both carry 1.
    TBoardOutlineObjectList::AssignIdfLoopNumberToLists(lists);
    EXPECT_EQ(lists.GetRecord(0)->GetRecord(0)->FLoopLabel, 0);
    EXPECT_EQ(lists.GetRecord(1)->GetRecord(1)->FLoopLabel, 1);

    struct NameCase {
        const char* name;
        const char* net;
        const char* expected;
    };
    // The net name is added after a bar only when there is one; without it the list name stays as
    // it is and no trailing bar appears.
    for (const NameCase& c : std::vector<NameCase>{{"Pads", "", "Pads"}, {"Pads", "GND", "Pads|GND"}}) {
        TBoardOutlineObjectList pads;
        pads.fListName = c.name;
        pads.fListNetName = c.net;
        pads.AssignPadsListNameForNetColour();
        EXPECT_EQ(pads.fListName, c.expected);
    }
}

TEST(OutlineList, ListsOfListsGetCopiesAtTheFrontOrAtTheEnd)
{
    auto board = lineList(2, "Board");
    TOutlineLists lists;
    EXPECT_TRUE(TBoardOutlineObjectList::AddListToPosZeroOfObjectList(*board, lists));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->fListName, "Board");

    auto cut = lineList(1, "Cut");
    EXPECT_TRUE(TBoardOutlineObjectList::AddListToPosZeroOfObjectList(*cut, lists));
    // The list passed here is a temporary that is gone after this statement, which works because
    // the container receives a copy. It goes to the front, ahead of the lists already there.
    TBoardOutlineObjectList::InsertListIntoObjectLists(*lineList(3, "Hole"), lists);
    ASSERT_EQ(lists.Count(), 3);
    // Every call inserts at index 0, so the lists stand in the reverse order of the calls: Board,
    // then Cut Board, then Hole Cut Board.
    EXPECT_EQ(lists.GetRecord(0)->fListName, "Hole");
    EXPECT_EQ(lists.GetRecord(1)->fListName, "Cut");
    EXPECT_EQ(lists.GetRecord(2)->fListName, "Board");
    EXPECT_NE(lists.GetRecord(2)->GetRecord(0).get(), board->GetRecord(0).get());

    // Copies of every list, appended after what the target held; aliasing the source is safe.
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(lists, lists);
    // The three lists held at the start are copied once, giving indexes 3 to 5. As with a list
    // copied into itself, the copies must not be copied again.
    ASSERT_EQ(lists.Count(), 6);
    EXPECT_EQ(lists.GetRecord(3)->fListName, "Hole");
    EXPECT_NE(lists.GetRecord(3).get(), lists.GetRecord(0).get());
    EXPECT_NE(lists.GetRecord(3)->GetRecord(0).get(), lists.GetRecord(0)->GetRecord(0).get());
}

TEST(OutlineList, GatheringListsCopiesOrMovesTheirElements)
{
    // Each part below needs new lists, because the extracting calls leave the ones they are given
    // empty.
    auto makeLists = [] {
        TOutlineLists lists;
        auto first = lineList(2, "First");
        // Only the first list has a body height, so this value reveals which list the properties
        // were taken from.
        first->fBodyHeight = 1.6;
        lists.Add(first);
        lists.Add(lineList(1, "Last"));
        return lists;
    };

    // Copies: the lists keep their elements, the receiver ends with the last list's properties.
    TOutlineLists copied = makeLists();
    TBoardOutlineObjectList all;
    all.AddObjectListsToList(copied);
    EXPECT_EQ(all.Count(), 3);
    EXPECT_EQ(all.fListName, "Last");
    EXPECT_EQ(copied.GetRecord(0)->Count(), 2);
    EXPECT_NE(all.GetRecord(0).get(), copied.GetRecord(0)->GetRecord(0).get());

    // Moves: the same elements, the lists stay in place but empty.
    TOutlineLists moved = makeLists();
    // These pointers are taken before the move, so that the checks can tell a moved element from a
    // copied one.
    const TOutlineObjectPtr firstElement = moved.GetRecord(0)->GetRecord(0);
    const TOutlineObjectPtr lastElement = moved.GetRecord(1)->GetRecord(0);
    TBoardOutlineObjectList gathered;
    gathered.ExtractObjectListsToList(moved);
    ASSERT_EQ(gathered.Count(), 3);
    EXPECT_EQ(gathered.GetRecord(0), firstElement);
    EXPECT_EQ(gathered.GetRecord(2), lastElement);
    // The plain variant moves elements only, so the receiver keeps its own empty name.
    EXPECT_EQ(gathered.fListName, "");
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(moved.GetRecord(0)->Count(), 0);
    EXPECT_EQ(moved.GetRecord(1)->Count(), 0);

    TOutlineLists withProperties = makeLists();
    TBoardOutlineObjectList named;
    named.ExtractObjectListsToListWithProperties(withProperties);
    EXPECT_EQ(named.Count(), 3);
    // The properties come from the first list here, while AddObjectListsToList ends with those of
    // the last. Swapping one call for the other would change the name and height of the result.
    EXPECT_EQ(named.fListName, "First");
    EXPECT_DOUBLE_EQ(named.fBodyHeight, 1.6);

    TBoardOutlineObjectList untouched;
    untouched.fListName = "Kept";
    // Without any list there is no first one to take properties from. The call must notice this
    // itself, since GetRecord(0) on an empty container raises a list index error.
    untouched.ExtractObjectListsToListWithProperties(TOutlineLists());
    EXPECT_EQ(untouched.fListName, "Kept");
}

TEST(OutlineList, FreeingItemsClearsTheListsOnly)
{
    auto list = lineList(2);
    TOutlineObjectPtr held = list->GetRecord(0);
    // The list gives up its references and no more; an element is destroyed only when nobody else
    // holds it.
    list->FreeListObjects();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_DOUBLE_EQ(held->FX2, 1.0);  // still valid for its other holder

    TOutlineLists lists;
    lists.Add(lineList(2));
    lists.Add(lineList(3));
    TBoardOutlineObjectList::FreeObjectListObjects(lists);
    // The inner lists are emptied but stay in the container, so their indexes remain usable after
    // the call.
    EXPECT_EQ(lists.Count(), 2);
    // A count is never negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(lists.GetRecord(0)->Count() + lists.GetRecord(1)->Count(), 0);
}
