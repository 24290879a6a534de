// The list's links, tail and count after every operation.
#include "linked_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using IntList = LinkedList<int>;

// Checks every invariant of the list and gives its values from head to tail.
std::vector<int> checkedValues(const IntList& list) {
    std::vector<int> forward;
    std::vector<int> backward;
    // One null end is enough to enter, so a list that lost only its head or only its tail fails
    // here instead of being dereferenced below.
    if (list.head == nullptr || list.tail == nullptr) {
        EXPECT_EQ(list.head, nullptr);
        EXPECT_EQ(list.tail, nullptr);
        EXPECT_EQ(list.count, 0);
        return forward;
    }
    EXPECT_EQ(list.head->prev, nullptr);
    EXPECT_EQ(list.tail->next, nullptr);
    for (const ListNode<int>* node = list.head; node != nullptr; node = node->next) {
        if (node->next != nullptr) {
            // Together with the null ends checked above, this shows that each prev mirrors the
            // next that leads to it.
            EXPECT_EQ(node->next->prev, node);
        }
        forward.push_back(node->value);
    }
    for (const ListNode<int>* node = list.tail; node != nullptr; node = node->prev) {
        // Inserting at the front turns the walk from the tail back into head-to-tail order, so the
        // two vectors can be compared directly.
        backward.insert(backward.begin(), node->value);
    }
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.count);
    return forward;
}

TEST(LinkedList, PushBackLinksHeadAndTail) {
    IntList list;
    EXPECT_EQ(checkedValues(list), std::vector<int>{});
    list.pushBack(1);
    // A single node is both ends at once.
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.count, 1);
    list.pushBack(2);
    EXPECT_EQ(list.head->next, list.tail);
    EXPECT_EQ(list.tail->prev, list.head);
    list.pushBack(3);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1, 2, 3}));
}

TEST(LinkedList, PopFrontGivesValuesInPushOrder) {
    IntList list;
    for (int v : {4, 5, 6}) {
        list.pushBack(v);
    }
    EXPECT_EQ(list.popFront(), 4);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{5, 6}));
    EXPECT_EQ(list.popFront(), 5);
    EXPECT_EQ(list.popFront(), 6);
    EXPECT_EQ(checkedValues(list), std::vector<int>{});
}

TEST(LinkedList, PopBackRemovesTheTail) {
    IntList list;
    for (int v : {4, 5, 6}) {
        list.pushBack(v);
    }
    list.popBack();
    EXPECT_EQ(checkedValues(list), (std::vector<int>{4, 5}));
    list.popBack();
    // Removing the last node has to clear head as well as tail, which the check for an empty list
    // then confirms.
    list.popBack();
    EXPECT_EQ(checkedValues(list), std::vector<int>{});
}

TEST(LinkedList, PoppingAnEmptyListChangesNothing) {
    IntList list;
    list.popBack();
    // The returned value is ignored, as an empty list has none to give; only the unchanged state
    // counts.
    list.popFront();
    EXPECT_EQ(checkedValues(list), std::vector<int>{});
    // A push afterwards shows that the two pops left head, tail and count fit for use.
    list.pushBack(8);
    EXPECT_EQ(checkedValues(list), std::vector<int>{8});
}

TEST(LinkedList, InsertAfterMiddleNodeLeavesTailAndCountToTheCaller) {
    IntList list;
    for (int v : {1, 3}) {
        list.pushBack(v);
    }
    ListNode<int>* const oldTail = list.tail;
    ListNode<int>* const inserted = list.insertAfter(list.head, 2);
    EXPECT_EQ(inserted->prev, list.head);
    EXPECT_EQ(inserted->next, oldTail);
    EXPECT_EQ(oldTail->prev, inserted);
    EXPECT_EQ(list.tail, oldTail);
    EXPECT_EQ(list.count, 2) << "insertAfter does not count";
    // The caller's part of the bargain: without it checkedValues() would find three nodes against
    // a count of 2. The tail needs no change, because the new node went in before it.
    list.count = 3;
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1, 2, 3}));
}

TEST(LinkedList, MixedOperationsKeepTheInvariants) {
    IntList list;
    std::vector<int> model;
    for (int round = 0; round < 60; ++round) {
        // Five rounds push three values and remove two. The first five push 0 and 1, drop 0 from
        // the front, push 3 and drop it from the back, which leaves 1. Sixty rounds thus end with
        // twelve values.
        switch (round % 5) {
            case 0:
            case 1:
            case 3:
                list.pushBack(round);
                model.push_back(round);
                break;
            case 2:
                if (!model.empty()) {
                    EXPECT_EQ(list.popFront(), model.front());
                    model.erase(model.begin());
                }
                break;
            default:
                list.popBack();
                if (!model.empty()) {
                    model.pop_back();
                }
        }
        // Stops at the first round that differs, since later rounds would only carry the same
        // damage on.
        ASSERT_EQ(checkedValues(list), model) << "after round " << round;
    }
}

}  // namespace
