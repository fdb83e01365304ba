// The headless tree grid at 1,000 to 100,000 nodes, shaped as a panel's tree: one tri-state root over
// groups of 100 and sub-groups of 10 check-box leaves. Timed: building, a full walk in tree order,
// SortTree through the compare event, a user's check of the root with tri-state tracking, and the
// absolute index of every checked node after a change of structure.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/vcl/VirtualTrees.h"

namespace {

struct Row {
    std::uint32_t rank = 0;
};

// Makes n nodes in all: the root is the first, and i counts the other n - 1. Every hundred is one
// group with ten sub-groups: the sub-group made at i = 2 takes leaves 3 to 11, the one at i = 92
// only 93 to 100, because 101 opens the next group. So the group at i = 1 holds 1 + 10 + 89 = 100
// nodes, itself included.
void build(TVirtualStringTree& tree, std::int64_t n)
{
    tree.SetNodeDataType<Row>();
    tree.SetOptions(toAutoTristateTracking);
    tree.BeginUpdate();
    TVirtualNode* root = tree.AddChild(nullptr);
    tree.SetCheckType(root, ctTriStateCheckBox);
    TVirtualNode* group = nullptr;
    TVirtualNode* sub = nullptr;
    // The fixed seed gives the same ranks in every run, so timings of the sort compare like with
    // like.
    std::uint32_t seed = 12345;
    for (std::int64_t i = 1; i < n; ++i) {
        TVirtualNode* node = nullptr;
        if (i % 100 == 1) {
            node = group = tree.AddChild(root);
            tree.SetCheckType(node, ctTriStateCheckBox);
        } else if (i % 10 == 2) {
            node = sub = tree.AddChild(group);
            tree.SetCheckType(node, ctTriStateCheckBox);
        } else {
            node = tree.AddChild(sub ? sub : group);
            tree.SetCheckType(node, ctCheckBox);
        }
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The shift drops
        // the low bits, which repeat after short cycles in a generator of this kind, and leaves
        // ranks below 2^24.
        seed = seed * 1664525u + 1013904223u;
        tree.GetNodeData<Row>(node).rank = seed >> 8;
    }
    tree.EndUpdate();
}

// The tree lives inside the loop, so its destruction is timed together with the building.
void BM_TreeBuild(benchmark::State& state)
{
    for (auto _ : state) {
        TVirtualStringTree tree;
        build(tree, state.range(0));
        benchmark::DoNotOptimize(tree.TotalCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_TreeWalk(benchmark::State& state)
{
    TVirtualStringTree tree;
    build(tree, state.range(0));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (TVirtualNode* n = tree.GetFirst(); n; n = tree.GetNext(n))
            sum += tree.GetNodeData<Row>(n).rank;
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

void BM_TreeSort(benchmark::State& state)
{
    TVirtualStringTree tree;
    build(tree, state.range(0));
    tree.OnCompareNodes = [&tree](TVirtualNode* a, TVirtualNode* b, TColumnIndex, int& result) {
        const std::uint32_t ra = tree.GetNodeData<Row>(a).rank;
        const std::uint32_t rb = tree.GetNodeData<Row>(b).rank;
        result = ra < rb ? -1 : ra > rb ? 1 : 0;
    };
    // Turned round each time, so that no pass is handed a tree already in the order it asks for;
    // after the first pass the input is in the reverse order.
    bool ascending = true;
    for (auto _ : state) {
        tree.SortTree(0, ascending ? sdAscending : sdDescending);
        ascending = !ascending;
    }
    state.SetComplexityN(state.range(0));
}

void BM_TreeCheckRoot(benchmark::State& state)
{
    TVirtualStringTree tree;
    build(tree, state.range(0));
    // The tree is kept between clicks, so each click starts from the check states the one before
    // left behind.
    for (auto _ : state)
        tree.ClickNode(tree.GetFirst(), 0, true);
    state.SetComplexityN(state.range(0));
}

void BM_TreeCheckedAbsoluteIndexes(benchmark::State& state)
{
    TVirtualStringTree tree;
    build(tree, state.range(0));
    TVirtualNode* root = tree.GetFirst();
    tree.ClickNode(root, 0, true);
    for (auto _ : state) {
        // A node added and removed: every index must be worked out again.
        tree.DeleteNode(tree.InsertNode(root, amAddChildFirst));
        // 64 bits are needed: with all 100,000 nodes checked, the indexes add up to about 5
        // billion.
        std::uint64_t sum = 0;
        for (TVirtualNode* n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (IsChecked(tree.CheckState(n)))
                sum += tree.AbsoluteIndex(n);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_TreeBuild)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TreeWalk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TreeSort)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TreeCheckRoot)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TreeCheckedAbsoluteIndexes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
