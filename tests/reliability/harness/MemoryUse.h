#pragma once

#include <QObject>
#include <cstddef>

// The objects an object owns, itself included.
long long objectCount(const QObject& root);

// Bytes the allocator has handed out and not yet had back: from the sanitizer's allocator
// when it replaces malloc, otherwise from glibc's.
std::size_t heapInUse();
