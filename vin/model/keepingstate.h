#pragma once

#include <QtGlobal>

/// Where a bottle stands in its keeping period; the values are bits of a KeepingStateMask.
enum KeepingState {
    ToBeConsumed = 1,
    Optimized = 2,
    ToBeKept = 4,
};

using KeepingStateMask = uint;
constexpr KeepingStateMask AllKeepingStates = ToBeConsumed | Optimized | ToBeKept;
