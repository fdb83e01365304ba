// Natural comparison and sort of designators.
//
// The natural sort is defined as: the list's default sort, then an exchange pass
//   for i, for j > i: exchange entries i and j when entry i compares greater than entry j.
// That pass is a selection sort, so entries end in ascending natural order; only the order of entries
// that compare equal (U9, U09; or identical texts carrying different objects) depends on the pass.
// Following one class of equal entries (value v) through the pass: an entry of the class moves only
// when nothing of value <= v stands before it in the unplaced part, and then it jumps to the place of
// the first smaller entry after it. Entries greater than v never change how the class is ordered, and
// the values of the smaller entries do not matter, only where they stand. Reading the default-sorted
// list from the front, the class then behaves as a queue: each class member joins at the back, and
// each smaller entry met while the queue is not empty sends its front member to the back. The queue
// at the end is the class's final order. That gives the exchange pass's result exactly, in
// O(n log n) instead of O(n^2).
#include <algorithm>
#include <any>
#include <numeric>

#include "geometry/IdfStrUtils.h"

namespace {

struct NaturalKey {
    std::string_view prefix;
    std::string_view number;  // digits without leading zeros; empty for 0 or no number
    std::string_view rest;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

NaturalKey naturalKey(std::string_view s)
{
    size_t p = 0;
    while (p < s.size() && !isDigit(s[p]))
        ++p;
    // Only the first 999 characters after the prefix take part.
    s = s.substr(0, std::min(s.size(), p + 999));
    size_t q = p;
    while (q < s.size() && isDigit(s[q]))
        ++q;
    size_t firstSignificant = p;
    while (firstSignificant < q && s[firstSignificant] == '0')
        ++firstSignificant;
    return NaturalKey{s.substr(0, p), s.substr(firstSignificant, q - firstSignificant), s.substr(q)};
}

int sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// By character code: unsigned bytes, which for UTF-8 is code point order.
int compareCodes(std::string_view a, std::string_view b)
{
    return sign(a.compare(b));
}

int compareKeys(const NaturalKey& a, const NaturalKey& b)
{
    if (const int c = compareCodes(a.prefix, b.prefix); c != 0)
        return c;
    // Numbers compare by value at any length: more significant digits is greater.
    if (a.number.size() != b.number.size())
        return a.number.size() < b.number.size() ? -1 : 1;
    if (const int c = compareCodes(a.number, b.number); c != 0)
        return c;
    return compareCodes(a.rest, b.rest);
}

// Counts marked slots; finds the k-th free slot.
class Fenwick {
public:
    explicit Fenwick(size_t n) : tree_(n + 1, 0) {}

    void add(size_t index, int delta)
    {
        for (size_t i = index + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }

    // Sum over [0, end).
    int prefix(size_t end) const
    {
        int sum = 0;
        for (size_t i = end; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }

    int range(size_t first, size_t last) const  // [first, last)
    {
        return last > first ? prefix(last) - prefix(first) : 0;
    }

    // Smallest index whose prefix sum through it reaches k (k from 1).
    size_t findKth(int k) const
    {
        size_t pos = 0;
        size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] < k) {
                pos += step;
                k -= tree_[pos];
            }
        }
        return pos;
    }

private:
    std::vector<int> tree_;
};

// Final order of one class of equal entries. members: their positions in ascending order; smallerAfter[t]:
// how many smaller entries stand after members[t] and before the next member (or the end).
std::vector<int> orderOfEqualEntries(const std::vector<int>& members, const std::vector<int>& smallerAfter)
{
    // The queue is kept as a circular sequence with a front index: joining at the back is inserting just
    // before the front, and sending r front members to the back moves the front on by r.
    const size_t count = members.size();
    std::vector<size_t> insertedAt(count);
    size_t front = 0;
    for (size_t t = 0; t < count; ++t) {
        insertedAt[t] = t == 0 ? 0 : front;
        if (t > 0)
            ++front;
        front = (front + static_cast<size_t>(smallerAfter[t])) % (t + 1);
    }
    // Replay the insertions backwards: the one made at index p takes the (p+1)-th slot still free.
    Fenwick freeSlots(count);
    for (size_t i = 0; i < count; ++i)
        freeSlots.add(i, 1);
    std::vector<int> circle(count);
    for (size_t t = count; t-- > 0;) {
        const size_t slot = freeSlots.findKth(static_cast<int>(insertedAt[t]) + 1);
        circle[slot] = members[t];
        freeSlots.add(slot, -1);
    }
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = circle[(front + i) % count];
    return order;
}

}  // namespace

int CompareAlphaNumeric(std::string_view a, std::string_view b)
{
    return compareKeys(naturalKey(a), naturalKey(b));
}

void SortAlphaNumeric(rtl::TStringList& list)
{
    list.SetSorted(false);
    list.Sort();
    const int n = list.Count();
    if (n < 2)
        return;

    std::vector<NaturalKey> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys.push_back(naturalKey(list[i]));
    std::vector<int> byKey(static_cast<size_t>(n));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        return compareKeys(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]) < 0;
    });

    std::vector<int> order;
    order.reserve(static_cast<size_t>(n));
    Fenwick placed(static_cast<size_t>(n));  // positions of entries smaller than the current class
    for (size_t first = 0; first < byKey.size();) {
        size_t last = first + 1;
        while (last < byKey.size() &&
               compareKeys(keys[static_cast<size_t>(byKey[first])], keys[static_cast<size_t>(byKey[last])]) == 0)
            ++last;
        const std::vector<int> members(byKey.begin() + static_cast<std::ptrdiff_t>(first),
                                       byKey.begin() + static_cast<std::ptrdiff_t>(last));
        if (members.size() == 1) {
            order.push_back(members.front());
        } else {
            std::vector<int> smallerAfter(members.size());
            for (size_t t = 0; t < members.size(); ++t) {
                const size_t from = static_cast<size_t>(members[t]) + 1;
                const size_t to = t + 1 < members.size() ? static_cast<size_t>(members[t + 1]) : static_cast<size_t>(n);
                smallerAfter[t] = placed.range(from, to);
            }
            const std::vector<int> classOrder = orderOfEqualEntries(members, smallerAfter);
            order.insert(order.end(), classOrder.begin(), classOrder.end());
        }
        for (const int m : members)
            placed.add(static_cast<size_t>(m), 1);
        first = last;
    }

    std::vector<std::string> strings;
    std::vector<std::any> objects;
    strings.reserve(order.size());
    objects.reserve(order.size());
    for (const int from : order) {
        strings.push_back(list[from]);
        objects.push_back(std::move(list.Objects(from)));
    }
    for (int i = 0; i < n; ++i) {
        list.Put(i, strings[static_cast<size_t>(i)]);
        list.PutObject(i, std::move(objects[static_cast<size_t>(i)]));
    }
}
