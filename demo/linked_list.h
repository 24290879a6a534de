// A doubly linked list with head, tail and count: the demos' search log and the stealth
// demo's route lists.
#pragma once

#include "fatal_error.h"

#include <cstdint>
#include <new>

template <typename T>
struct ListNode {
    T value;
    ListNode* next;
    ListNode* prev;
};

// Owns its nodes. Invariants: count is the number of nodes; an empty list has head = tail =
// null; head->prev and tail->next are null.
template <typename T>
class LinkedList {
public:
    using Node = ListNode<T>;

    LinkedList() = default;
    ~LinkedList() {
        Node* node = head;
        while (node != nullptr) {
            Node* next = node->next;
            delete node;
            node = next;
        }
    }
    // The list owns its nodes; a copy would free them twice.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    void pushBack(const T& value) {
        if (head == nullptr) {
            head = tail = newNode(value);
        } else {
            tail = insertAfter(tail, value);
        }
        ++count;
    }

    // Links a new node holding value directly behind node. head, tail and count are the
    // caller's to keep right.
    Node* insertAfter(Node* node, const T& value) {
        Node* inserted = newNode(value);
        inserted->prev = node;
        inserted->next = node->next;
        if (node->next != nullptr) {
            node->next->prev = inserted;
        }
        node->next = inserted;
        return inserted;
    }

    // Removes the head and gives its value; on an empty list nothing changes and a
    // value-initialised T comes back. Callers test count first.
    T popFront() {
        if (head == nullptr) {
            return T{};
        }
        T value = head->value;
        Node* next = head->next;
        delete head;
        head = next;
        if (head == nullptr) {
            tail = nullptr;
        } else {
            head->prev = nullptr;
        }
        --count;
        return value;
    }

    // Removes the tail; nothing happens on an empty list.
    void popBack() {
        if (tail == nullptr) {
            return;
        }
        Node* prev = tail->prev;
        delete tail;
        tail = prev;
        if (tail == nullptr) {
            head = nullptr;
        } else {
            tail->next = nullptr;
        }
        --count;
    }

    Node* head = nullptr;
    Node* tail = nullptr;
    std::int32_t count = 0;

private:
    static Node* newNode(const T& value) {
        Node* node = new (std::nothrow) Node{value, nullptr, nullptr};
        if (node == nullptr) {
            fatalOutOfMemory("a list node");
        }
        return node;
    }
};
